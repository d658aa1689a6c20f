// The browser build, end to end, in headless Chromium: a player's way to the spa by real mouse
// and touch events at the places the pictures are drawn, the shampoo finished by a drag, the scene
// changes and the state read from the console, no console error, and the page's pictures at three
// moments against the desktop's headless shots at the same game times; the menu playing before the
// levels' package is in, and a level waiting for it; looks from the camera are on
// the photo wall after a reload, and a grown-up's delete through the corner stays deleted. Then
// replay scripts play in the browser and on the desktop, and must change scenes, dump the trees and
// end in the state alike.
//
//   node e2e.mjs --page DIR --native PROGRAM --assets DIR --work DIR [--browser chromium|firefox]
//                [--against DIR]
//
// PAGE is the built page (index.html, pomelune.js, .wasm, .data); PROGRAM the native pomelune.
// Firefox runs headful (under Xvfb, for its WebGL) and skips the two checks that need Chromium's
// DevTools protocol (the download folder of a shared picture, two fingers at once). --against
// names another engine's work folder (Chromium's): the replays' shots must then be within half a
// percent of its pixels too.
// Exits 0 when every check passes; prints "browser: N passed, M failed" last.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch } from "./browsers.mjs";
import { withoutAds } from "./replays.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const PAGE = path.resolve(args.page ?? path.join(here, "../../build-web/web"));
const NATIVE = path.resolve(args.native ?? path.join(here, "../../build/host/pomelune"));
const ASSETS = path.resolve(args.assets ?? path.join(here, "../../build/assets"));
const WORK = path.resolve(args.work ?? "/tmp/pomelune-web-e2e");
const REPLAYS = path.join(here, "../../scripts/replays");
const BROWSER = args.browser ?? "chromium";
const CDP = BROWSER === "chromium";
const AGAINST = args.against ? path.resolve(args.against) : null;
// Two engines drawing one WebGL picture: at most this share of pixels far off.
const ENGINE_BOUND = { meanChannel: 4.0, farPixels: 0.005 };
fs.rmSync(WORK, { recursive: true, force: true });
fs.mkdirSync(WORK, { recursive: true });

// How far the browser's pictures may be from the desktop's: the mean difference of a colour
// channel over the screen (0..255), and the share of pixels off by more than a quarter of the
// range in some channel. The two draw through different renderers (WebGL against SDL's software
// renderer), so edges, filtering and particles differ a little; a missing or misplaced picture
// costs far more than this.
export const BOUND = { meanChannel: 4.0, farPixels: 0.03 };
// A moment that a burst of particles fills (the celebration's confetti): the confetti lies
// elsewhere in the browser than on the desktop (measured 11.0 to 11.5 mean, 11 to 13% far-off), so
// only the rest of the picture must still agree.
export const BURST_BOUND = { meanChannel: 12.0, farPixels: 0.14 };
const BURSTS = new Set(["spa_after.png", "whole_spa_done.png", "whole_makeup_success.png"]);
const FAR = 64;
// A change of theme: its lowest 50 ms of music at most this far under the second before (measured
// 4.9 dB; a fade out and in again leaves 25 dB and more).
const HOLE_DB = 9;

let passed = 0, failed = 0;
function check(ok, what, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}

// --- a static server for the page, the work folder at /work/ -----------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".txt": "text/plain", ".data": "application/octet-stream" };
let heldBack = null;  // the asks for the levels' package waiting to be answered, or null
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://x");
  if (url.pathname === "/blank") {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end("<!doctype html><title>pictures</title>");
    return;
  }
  let file = url.pathname.startsWith("/work/") ? path.join(WORK, url.pathname.slice(6)) : path.join(PAGE, url.pathname);
  if (url.pathname === "/") file = path.join(PAGE, "index.html");
  if (!file.startsWith(PAGE) && !file.startsWith(WORK)) file = "/nonexistent";
  // While the levels' package is held back, asks for it wait here until it is let go.
  if (url.pathname === "/pomelune-assets.data" && heldBack) {
    heldBack.push(() => server.emit("request", req, res));
    return;
  }
  fs.readFile(file, (err, data) => {
    if (err) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
    res.end(data);
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const ORIGIN = `http://127.0.0.1:${server.address().port}`;

const browser = await launch(BROWSER);

// The seed both the browser and the desktop play with, so their chance goes alike.
const SEED = "2027";

// A page of the game with its console kept: every line, and the errors apart.
async function openGame(query, size = { width: 768, height: 1024 }) {
  const page = await browser.newPage();
  await page.setViewport({ ...size, deviceScaleFactor: 1 });
  const game = { page, lines: [], errors: [] };
  page.on("console", (m) => {
    for (const line of m.text().split("\n")) game.lines.push(line);
    if (m.type() === "error") game.errors.push(m.text());
  });
  page.on("pageerror", (e) => game.errors.push("page error: " + e.message));
  page.on("requestfailed", (r) => game.errors.push("request failed: " + r.url()));
  // The same chance on both sides: every page plays with the desktop's seed.
  const seeded = /[?&]seed=/.test(query) ? query : query + (query.includes("?") ? "&" : "?") + "seed=" + SEED;
  await page.goto(`${ORIGIN}/${seeded}`);
  return game;
}

// The first console line from line `from` on that passes the test, once it comes.
async function waitFor(game, test, what, seconds = 60, from = 0) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const i = game.lines.findIndex((l, at) => at >= from && test(l));
    if (i >= 0) return game.lines[i];
    if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));
const gameTime = (game) => game.page.evaluate(() => window.pomelune.time());
const where = (game, picture) => game.page.evaluate((p) => window.pomelune.where(p), picture);

// The state block the last `state` printed: "name value" lines from whichLevel on.
function lastState(lines) {
  const at = lines.lastIndexOf(lines.filter((l) => l.startsWith("whichLevel ")).pop());
  return at < 0 ? [] : lines.slice(at, at + 23);
}
const sceneLines = (lines) => lines.filter((l) => l.startsWith("[scene] "));

// Mean channel difference and share of far-off pixels between two PNGs of one size, measured in
// a page of the test's own origin; within a box of them ({x, y, w, h} in pixels) when given.
async function difference(a, b, box = null) {
  const page = await browser.newPage();
  await page.goto(`${ORIGIN}/blank`);
  const d = await page.evaluate(async (a, b, far_, box) => {
    const load = (src) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = () => bad(new Error("cannot load " + src));
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { error: `sizes differ: ${ia.width}x${ia.height} against ${ib.width}x${ib.height}` };
    const r = box || { x: 0, y: 0, w: ia.width, h: ia.height };
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(r.x, r.y, r.w, r.h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const v = Math.abs(pa[i + c] - pb[i + c]);
        sum += v;
        if (v > worst) worst = v;
      }
      if (worst > far_) far++;
    }
    const n = pa.length / 4;
    return { meanChannel: sum / (n * 3), farPixels: far / n };
  }, `/work/${a}`, `/work/${b}`, FAR, box);
  await page.close();
  return d;
}

function compareShot(name, browserPng, desktopPng, d, bound = BOUND) {
  if (d.error) return check(false, `${name} picture`, d.error);
  return check(d.meanChannel <= bound.meanChannel && d.farPixels <= bound.farPixels, `${name}: browser against desktop`,
               `mean channel difference ${d.meanChannel.toFixed(2)} (at most ${bound.meanChannel}), ` +
               `far-off pixels ${(100 * d.farPixels).toFixed(2)}% (at most ${100 * bound.farPixels}%)`);
}

// The desktop program playing a script headless without ads (the page shows none): its output lines.
function desktop(scriptFile, name) {
  const r = spawnSync(NATIVE, ["--headless", "--seed", SEED, "--ads", "off", "--trace", "--assets", ASSETS, "--data-dir",
                               path.join(WORK, "data-" + name), "--replay", scriptFile],
                      { cwd: WORK, encoding: "utf8", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
  if (r.status !== 0) throw new Error(`desktop replay ${name} ended with ${r.status}: ${r.stderr}`);
  return r.stdout.split("\n");
}

// The music through the page's own mix stage, rendered offline on the page's clock rate: a change
// of theme, the same theme asked again, a tap, a looping effect, the loudest effects at once, and
// the music switched off through a change, and each theme round its loop as this browser decodes
// it. The page measures; the figures come back here to be checked.
async function musicThroughTheMix(game) {
  const m = await game.page.evaluate(async () => {
    const a = window.Module.pomeluneAudio;
    const click = Object.keys(a.buffers).find((k) => k.endsWith("click_btn.mp3"));
    if (!click || !a.makeMix) return { error: "no mix stage or no decoded click" };
    const folder = click.slice(0, click.length - "click_btn.mp3".length);
    const names = { menu: "BG_sound.mp3", spa: "Music_spa.mp3", makeup: "Music_makeup.mp3", dressup: "Music_dressup.mp3",
                    tap: "click_btn.mp3", shower: "spa_shower.mp3", camera: "Camera_shutter.mp3",
                    chime: "particle sound dress.mp3", gate: "Gate_pass.mp3" };
    const b = {};
    for (const [k, n] of Object.entries(names)) {
      b[k] = await Promise.resolve(a.load(folder + n));
      if (!b[k] || b[k] === true) return { error: `${n} not decoded` };
    }
    const rate = a.ctx.sampleRate, frame = (s) => Math.round((s * rate) / 128) * 128;  // on a render quantum
    const CHANGE = frame(2) / rate, TAP = frame(5) / rate, LOOP = frame(6.5) / rate, SECONDS = 8;
    // A fresh mix on an offline context; what it renders is the music after the duck (before the
    // limiter) or the whole mix as the speaker gets it.
    const render = async (tap, seconds, plan) => {
      const off = new OfflineAudioContext(2, seconds * rate, rate);
      const mix = a.makeMix(off);
      mix.music.gain.value = 1;
      mix.effects.gain.value = 1;
      (tap === "music" ? mix.duck : mix.out).connect(off.destination);
      plan(mix);
      const r = await off.startRendering();
      return [r.getChannelData(0), r.getChannelData(1)];
    };
    const effect = (mix, buf, t, loop, key) => a.sound(mix, buf, { loop, pitch: 1, pan: 0, gain: 1 }, t, key);
    const play = (mix) => {
      a.playTheme(mix, "menu", b.menu, true, 0);
      a.playTheme(mix, "spa", b.spa, true, CHANGE);
      a.playTheme(mix, "spa", b.spa, true, CHANGE + 0.2);  // asked again: it goes on
      effect(mix, b.tap, TAP, false, 1);
      effect(mix, b.shower, LOOP, true, 2);
    };
    const music = await render("music", SECONDS, play);
    const channel = (buf, c) => buf.getChannelData(Math.min(c, buf.numberOfChannels - 1));
    // How much of each theme the music holds over 20 ms from t: least squares on the two themes'
    // own samples where they play (the menu's from 0, the spa's from the change).
    const S = Math.round(CHANGE * rate);
    const share = (t) => {
      const from = Math.round(t * rate), to = from + Math.round(0.02 * rate);
      let s11 = 0, s12 = 0, s22 = 0, s1y = 0, s2y = 0;
      for (let c = 0; c < 2; c++) {
        const m1 = channel(b.menu, c), m2 = channel(b.spa, c), y = music[c];
        for (let i = from; i < to; i++) {
          const x1 = m1[i % m1.length], x2 = i >= S ? m2[(i - S) % m2.length] : 0, v = y[i];
          s11 += x1 * x1; s12 += x1 * x2; s22 += x2 * x2; s1y += x1 * v; s2y += x2 * v;
        }
      }
      if (s22 === 0) return { at: +t.toFixed(3), menu: s1y / s11, spa: 0 };
      const det = s11 * s22 - s12 * s12;
      return { at: +t.toFixed(3), menu: (s1y * s22 - s2y * s12) / det, spa: (s2y * s11 - s1y * s12) / det };
    };
    const rmsDb = (y, from, to) => {
      let sum = 0;
      for (let c = 0; c < 2; c++) for (let i = Math.round(from * rate); i < Math.round(to * rate); i++) sum += y[c][i] * y[c][i];
      return 10 * Math.log10(sum / (2 * (Math.round(to * rate) - Math.round(from * rate))) + 1e-30);
    };
    const peakDb = (y) => {
      let p = 0;
      for (const ch of y) for (const x of ch) p = Math.max(p, Math.abs(x));
      return p > 0 ? 20 * Math.log10(p) : -200;
    };
    let lowest = 0;
    for (let t = CHANGE; t + 0.05 <= CHANGE + 1.5; t += 0.05) lowest = Math.min(lowest, rmsDb(music, t, t + 0.05));
    const mixed = await render("mix", SECONDS, (mix) => {
      play(mix);
      let key = 10;
      for (const t of [CHANGE + 0.4, TAP + 0.05])
        for (const buf of [b.camera, b.chime, b.tap, b.gate]) effect(mix, buf, t, false, key++);
    });
    const muted = await render("music", 2, (mix) => {
      mix.music.gain.value = 0;
      a.playTheme(mix, "menu", b.menu, true, 0);
      a.playTheme(mix, "spa", b.spa, true, frame(0.5) / rate);
    });
    // Each theme as this browser decodes it, round its loop: sound up to both ends, and the step
    // from its last sample to its first no larger than the large steps inside it.
    const loops = ["menu", "spa", "makeup", "dressup"].map((k) => {
      const buf = b[k], n = buf.length, edge = Math.round(0.005 * rate);
      const level = (from, to) => {
        let sum = 0;
        for (let c = 0; c < buf.numberOfChannels; c++) {
          const x = buf.getChannelData(c);
          for (let i = from; i < to; i++) sum += x[i] * x[i];
        }
        return 10 * Math.log10(sum / (buf.numberOfChannels * (to - from)) + 1e-30);
      };
      const steps = new Float32Array(buf.numberOfChannels * (n - 1));
      let seam = 0, at = 0;
      for (let c = 0; c < buf.numberOfChannels; c++) {
        const x = buf.getChannelData(c);
        for (let i = 1; i < n; i++) steps[at++] = Math.abs(x[i] - x[i - 1]);
        seam = Math.max(seam, Math.abs(x[0] - x[n - 1]));
      }
      steps.sort();
      return { theme: names[k], seconds: +buf.duration.toFixed(3), whole: level(0, n), head: level(0, edge),
               tail: level(n - edge, n), seam, usual: steps[Math.floor(steps.length * 0.999)] };
    });
    return {
      rate, change: CHANGE, tap: TAP, loop: LOOP, tapSeconds: b.tap.duration,
      before: rmsDb(music, CHANGE - 1, CHANGE), lowest,
      shares: [CHANGE - 0.5, CHANGE + 0.39, CHANGE + 1.0, CHANGE + 2.5, TAP + 0.06, LOOP + 0.3].map(share),
      mixPeakDb: peakDb(mixed), mutedPeakDb: peakDb(muted), loops,
    };
  });
  if (!check(!m.error, "the mix stage renders offline", m.error)) return;
  const db = (x) => 20 * Math.log10(Math.abs(x));
  const near = (x, want, within) => Math.abs(x - want) <= within;
  const [before, half, after, later, tap, loop] = m.shares;
  const shares = (s) => `${s.at} s: menu ${s.menu.toFixed(3)}, spa ${s.spa.toFixed(3)}`;
  check(m.lowest >= m.before - HOLE_DB, "a change of theme leaves no hole in the music",
        `${m.before.toFixed(1)} dB the second before, ${m.lowest.toFixed(1)} dB at the lowest 50 ms of the 1.5 s after`);
  check(near(before.menu, 1, 0.05) && near(before.spa, 0, 0.05) && near(half.menu, 0.5, 0.1) && near(half.spa, 0.5, 0.1) &&
        near(after.menu, 0, 0.03) && near(after.spa, 1, 0.05) && near(later.menu, 0, 0.03) && near(later.spa, 1, 0.05),
        "the themes cross-fade in 0.8 s, and a theme asked again goes on", [before, half, after, later].map(shares).join("; "));
  check(db(tap.spa) <= -3 && db(tap.spa) >= -5 && db(loop.spa) >= -0.5,
        "the music steps back 4 dB under a tap, and not under a loop",
        `${db(tap.spa).toFixed(1)} dB 60 ms into a ${m.tapSeconds.toFixed(2)} s tap, ${db(loop.spa).toFixed(1)} dB 0.3 s into the shower's loop`);
  check(m.mutedPeakDb < -90, "a muted theme stays silent through a change", `peak ${m.mutedPeakDb.toFixed(1)} dBFS`);
  check(m.mixPeakDb <= -1 && m.mixPeakDb > -30, "the mix stays under -1 dBFS through a change, a tap and the loudest effects at once",
        `peak ${m.mixPeakDb.toFixed(2)} dBFS`);
  for (const l of m.loops)
    check(l.head >= l.whole - 20 && l.tail >= l.whole - 20 && l.seam <= 2 * l.usual, `${l.theme} loops without a gap or a click`,
          `${l.seconds} s at ${m.rate} Hz: RMS ${l.whole.toFixed(1)} dB, first 5 ms ${l.head.toFixed(1)}, last 5 ms ` +
          `${l.tail.toFixed(1)}, restart step ${l.seam.toFixed(4)} (${(l.seam / l.usual).toFixed(2)} x the 99.9th percentile step)`);
}

// --- 1. a player's way to the spa ------------------------------------------------------------
async function playToTheSpa() {
  const game = await openGame("?trace=1");
  const script = ["# the browser test's own play, at the game times it happened in the browser"];
  let last = 0;
  const at = async () => {
    const t = await gameTime(game);
    script.push(`wait ${Math.max(0, t - last).toFixed(4)}`);
    last = t;
  };
  const shots = [];
  const shoot = async (name) => {
    const canvas = await game.page.$("#canvas");
    await at();
    await canvas.screenshot({ path: path.join(WORK, `browser_${name}.png`) });
    script.push(`shot desktop_${name}.png`);
    shots.push(name);
  };
  // Taps by the mouse and by a finger, in turn: both are the player's.
  const tap = async (picture, how) => {
    const box = await where(game, picture);
    if (!check(box !== null, `${picture} is on screen`)) throw new Error(`${picture} not drawn`);
    await at();
    if (how === "touch") await game.page.touchscreen.tap(box.x, box.y);
    else await game.page.mouse.click(box.x, box.y);
    script.push(`tap ${box.designX.toFixed(2)} ${box.designY.toFixed(2)}`);
  };

  await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "menu");
  await sleep(2.6);  // the menu takes touches 2 s after it shows
  await shoot("menu");
  // The splash's and the menu's pictures came from the page's decoder in its worker, not from
  // the page's own thread (the shots compare their pixels).
  const decoding = await game.page.evaluate(() => window.pomelune.decoding());
  check(game.lines.includes("pomelune: the pictures are decoded in the page's worker") && decoding.worker >= 5 &&
        !game.lines.some((l) => l.includes("picture decoder stopped")),
        "the pictures are decoded in a worker", JSON.stringify(decoding));
  // Sound: held (and said once) until the first touch, then the music and the effects play.
  const audio = () => game.page.evaluate(() => {
    const a = window.Module.pomeluneAudio;
    return { context: a.ctx ? a.ctx.state : "none", music: !!(a.mix && a.mix.current), effects: a.next - 1 };
  });
  check((await audio()).context === "none", "no sound before the first touch");
  // The grown-ups' gear asks the gate: its words are drawn alike on both (the same seed, so the
  // same ask over the same shuffle); closed, the menu goes on.
  const gateFrom = game.lines.length;
  await tap("MS_grownups.png", "mouse");
  await waitFor(game, (l) => l.startsWith("[gate] ask "), "the gate's ask", 10, gateFrom);
  await sleep(0.8);
  await shoot("gate");
  await tap("Gate_close.png", "mouse");
  await waitFor(game, (l) => l === "[gate] close", "the gate closed", 10, gateFrom);
  await sleep(0.5);
  await tap("MS_play.png", "mouse");
  await waitFor(game, (l) => l.startsWith("[scene] replace Charecter_Selection"), "girl choice");
  await sleep(2.4);
  const heard = await audio();
  check(heard.context === "running" && heard.music && heard.effects >= 1, "sound from the first touch on",
        JSON.stringify(heard));
  check(game.lines.filter((l) => l.includes("holds sound until the first touch")).length === 1,
        "one log line says the sound waits for a touch");
  // The mix stage: the loudest moment a child makes (the camera and a choice's chime on top of a
  // click, the gate's chime and the music) leaves the limiter under -1 dBFS, and not silent.
  const mix = await game.page.evaluate(async () => {
    const a = window.Module.pomeluneAudio;
    if (!a.limiter || !a.mixOut) return { stage: false };
    const click = Object.keys(a.buffers).find((k) => k.endsWith("click_btn.mp3"));
    if (!click) return { stage: true, sounds: false };
    const folder = click.slice(0, click.length - "click_btn.mp3".length);
    const names = ["Camera_shutter.mp3", "particle sound dress.mp3", "click_btn.mp3", "Gate_pass.mp3"];
    const buffers = await Promise.all(names.map((n) => Promise.resolve(a.load(folder + n))));
    const meter = a.ctx.createAnalyser();
    meter.fftSize = 2048;
    a.mixOut.connect(meter);
    const start = a.ctx.currentTime + 0.05;
    let played = 0;
    for (const b of buffers) {
      if (!b || b === true) continue;
      const s = a.ctx.createBufferSource();
      s.buffer = b;
      s.connect(a.effectsGain);
      s.start(start);
      ++played;
    }
    const data = new Float32Array(meter.fftSize);
    let peak = 0;
    for (let i = 0; i < 75; ++i) {  // 1.5 s in windows of 46 ms read every 20 ms: every sample seen
      await new Promise((r) => setTimeout(r, 20));
      meter.getFloatTimeDomainData(data);
      for (const x of data) peak = Math.max(peak, Math.abs(x));
    }
    a.mixOut.disconnect(meter);
    return { stage: true, played, peakDb: 20 * Math.log10(peak) };
  });
  check(mix.stage && mix.played === 4 && mix.peakDb <= -1 && mix.peakDb > -30,
        "overlapping effects and the music leave the mix stage under -1 dBFS", JSON.stringify(mix));
  await musicThroughTheMix(game);
  await tap("Ch_2.png", "touch");
  await waitFor(game, (l) => l.startsWith("[scene] replace Level_screen"), "level choice");
  await sleep(2.4);
  await tap("LS_Level1.png", "mouse");
  await waitFor(game, (l) => l.startsWith("[scene] replace SpaView"), "spa");
  await sleep(3);
  await shoot("spa");
  // The game's own change of theme, done by then: the spa's theme plays alone, looping, and the
  // menu's decoded theme has been let go.
  const themes = await game.page.evaluate(() => {
    const a = window.Module.pomeluneAudio;
    return { voices: a.mix.voices.map((v) => [v.file.split("/").pop(), v.source.loop, +v.to.toFixed(2)]),
             menuKept: Object.keys(a.buffers).some((k) => k.endsWith("BG_sound.mp3") && a.buffers[k]) };
  });
  check(themes.voices.length === 1 && themes.voices[0].join() === "Music_spa.mp3,true,1" && !themes.menuKept,
        "at the spa, its theme plays alone and the menu's is let go", JSON.stringify(themes));

  // The shampoo: from its place in the bar onto the head, rubbed over the top of the hair until the
  // foam is full (the game names the next task's bubble then).
  const tool = await where(game, "Spa_BottomTool1.png");
  const hair = await where(game, "Spa_Hair2.png");  // girl two's
  if (!check(tool !== null && hair !== null, "the shampoo and the hair are on screen", JSON.stringify([tool, hair])))
    throw new Error("the spa's pictures are not drawn");
  const design = (x, y) => {
    // CSS pixels of this page to design units: the canvas fills the window, the design area with it.
    const scale = 1024 / game.viewportHeight;
    return [x * scale, 1024 - y * scale];
  };
  game.viewportHeight = 1024;
  const mouse = game.page.mouse;
  await at();
  await mouse.move(tool.x, tool.y);
  await mouse.down();
  script.push(`down 0 ${design(tool.x, tool.y).map((v) => v.toFixed(2)).join(" ")}`);
  // A finished task is cheered with its sound and the next task's bubble.
  const from = game.lines.length;
  const finished = () => game.lines.slice(from).some((l) => l.startsWith("[audio] effect play particle sound"));
  // Rubbed to and fro on the crown, a little right of the hair picture's middle, where the foam grows.
  const crownX = hair.x + hair.width * 0.11, crownY = hair.y + hair.height * 0.06;
  let x = tool.x, y = tool.y;
  for (let i = 0; i < 400 && !finished(); i++) {
    // The first moves carry the shampoo up from the bar; then it rubs.
    const t = Math.min(1, (i + 1) / 10);
    x = tool.x + (crownX - tool.x) * t + (i >= 10 ? (i % 2 ? 3 : -3) : 0);
    y = tool.y + (crownY - tool.y) * t;
    await at();
    await mouse.move(x, y);
    script.push(`move 0 ${design(x, y).map((v) => v.toFixed(2)).join(" ")}`);
    await sleep(1 / 60);
  }
  await at();
  await mouse.up();
  script.push(`up 0 ${design(x, y).map((v) => v.toFixed(2)).join(" ")}`);
  check(finished(), "the shampoo is done by the drag", game.lines.slice(from).filter((l) => l.startsWith("[audio]")).slice(0, 3).join(", "));
  await sleep(1.5);
  await shoot("shampoo_done");
  await game.page.evaluate(() => window.pomelune.command("state"));
  await sleep(0.3);

  const scenes = sceneLines(game.lines).map((l) => l.split(" ")[2]);
  check(JSON.stringify(scenes) === JSON.stringify(["SplashScene", "Main_screen", "Charecter_Selection", "Level_screen", "SpaView"]),
        "scene changes to the spa", scenes.join(" "));
  const state = lastState(game.lines);
  check(state.includes("whichLevel 1") && state.includes("whichCharecter 2"), "the state names the spa and girl two",
        state.slice(0, 2).join(", "));
  check(game.errors.length === 0, "no console error on the way", game.errors.join(" | "));
  await game.page.close();

  // The desktop plays what the browser did, at the same game times, and shoots the same moments.
  const file = path.join(WORK, "pointer_play.txt");
  fs.writeFileSync(file, script.join("\n") + "\n");
  desktop(file, "pointer");
  for (const name of shots)
    compareShot(`the ${name.replace("_", " ")} picture`, `browser_${name}.png`, `desktop_${name}.png`,
                await difference(`browser_${name}.png`, `desktop_${name}.png`));
  // The gate's words, alone: the title and the ask drawn alike (the whole picture would hide them).
  compareShot("the gate's words", "browser_gate.png", "desktop_gate.png",
              await difference("browser_gate.png", "desktop_gate.png", { x: 100, y: 180, w: 568, h: 210 }));
}

// --- 2. replays on both ----------------------------------------------------------------------
// What both sides must print alike: scene changes, trees, state, the calls that leave the game.
const comparable = (lines) =>
  lines.filter((l) => l.length && !/^(pomelune:|D\/main:|engine: the browser holds)/.test(l));

async function replayOnBoth(name, source, fromUrl) {
  const text = fs.readFileSync(path.join(REPLAYS, source), "utf8");
  const script = fromUrl ? withoutAds(text) : text;
  const file = path.join(WORK, `${name}.txt`);
  fs.writeFileSync(file, script);
  const native = comparable(desktop(file, name));
  // The desktop plays each script with a fresh data folder: the page with fresh storage (the
  // page's own tests left the music switch off).
  const blank = await browser.newPage();
  await blank.goto(`${ORIGIN}/blank`);
  await blank.evaluate(() => localStorage.clear());
  await blank.close();
  const query = fromUrl ? `?replay=/work/${name}.txt&pace=8` : `?replay=${source}&pace=8`;
  const game = await openGame(query);
  await waitFor(game, (l) => l.startsWith("pomelune: the replay is over"), `end of ${name}`, 600);
  const web = comparable(game.lines);
  check(JSON.stringify(sceneLines(web)) === JSON.stringify(sceneLines(native)), `${name}: the same scene changes`,
        sceneLines(web).map((l) => l.split(" ")[2]).join(" "));
  check(JSON.stringify(lastState(web)) === JSON.stringify(lastState(native)) && lastState(web).length === 23,
        `${name}: the same final state`);
  // The desktop program ends with the script and stops the sounds still playing as it closes; the
  // page plays on. Beyond that, line for line.
  const closing = native.slice(web.length);
  let first = web.findIndex((l, i) => l !== native[i]);
  check(first < 0 && closing.every((l) => /^\[audio\] effect stop \d+$/.test(l)), `${name}: every dump, state and trace line alike (${web.length})`,
        first < 0 ? (closing.length ? `the desktop's closing lines: ${closing.join(", ")}` : "") : `line ${first + 1}: browser "${web[first]}", desktop "${native[first]}"`);
  check(game.errors.length === 0, `${name}: no console error`, game.errors.join(" | "));
  // The replay's own shots, taken by the engine at the same script times on both sides.
  const shots = script.split("\n").filter((l) => l.startsWith("shot ")).map((l) => l.slice(5).trim());
  for (const shot of shots) {
    const bytes = await game.page.evaluate((f) => Array.from(window.FS.readFile(f)), shot);
    fs.writeFileSync(path.join(WORK, `browser_${name}_${shot}`), Buffer.from(bytes));
    compareShot(`${name} ${shot}`, `browser_${name}_${shot}`, shot, await difference(`browser_${name}_${shot}`, shot),
                BURSTS.has(shot) ? BURST_BOUND : BOUND);
    const other = AGAINST && path.join(AGAINST, `browser_${name}_${shot}`);
    if (other && check(fs.existsSync(other), `${name} ${shot}: the other engine's shot is there`, other)) {
      fs.copyFileSync(other, path.join(WORK, `other_${name}_${shot}`));
      const d = await difference(`browser_${name}_${shot}`, `other_${name}_${shot}`);
      if (d.error) check(false, `${name} ${shot} against the other engine`, d.error);
      else check(d.meanChannel <= ENGINE_BOUND.meanChannel && d.farPixels <= ENGINE_BOUND.farPixels,
                 `${name} ${shot}: ${BROWSER} against the other engine`,
                 `mean channel difference ${d.meanChannel.toFixed(2)}, far-off pixels ${(100 * d.farPixels).toFixed(2)}% ` +
                 `(at most ${100 * ENGINE_BOUND.farPixels}%)`);
    }
  }
  await game.page.close();
  return game;
}

// --- 3. the page: storage across reloads, the back key, any window shape ------------------------
async function thePage() {
  const kept = "pomelune:settings.ini";
  const game = await openGame("?trace=1");
  const storage = () => game.page.evaluate((k) => localStorage.getItem(k), kept);
  const reload = async () => {
    const from = game.lines.length;
    await game.page.reload();
    await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "menu after the reload", 60, from);
    return from;
  };
  await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "menu");
  check((await storage()) === "# pomelune settings 1\nadScaleRatio=1\n", "the settings file is in the browser's storage",
        JSON.stringify(await storage()));
  // What an earlier visit kept comes back: the game reads it and writes it out again with its own.
  await game.page.evaluate((k) => localStorage.setItem(k, "# pomelune settings 1\nadScaleRatio=0.9\nkeptByTheBrowser=0.5\n"), kept);
  await reload();
  check((await storage()) === "# pomelune settings 1\nadScaleRatio=1\nkeptByTheBrowser=0.5\n", "settings survive a reload",
        JSON.stringify(await storage()));
  // A damaged line is said once and left out; the lines that read stay, and a whole file replaces it.
  await game.page.evaluate((k) => localStorage.setItem(k, "# pomelune settings 1\nkeptByTheBrowser=0.5\nadScale"), kept);
  const from = await reload();
  check(game.lines.slice(from).filter((l) => /settings file .* line 3 is not/.test(l)).length === 1,
        "a damaged line is said once");
  check((await storage()) === "# pomelune settings 1\nadScaleRatio=1\nkeptByTheBrowser=0.5\n",
        "and the file written whole again, with what read", JSON.stringify(await storage()));

  // Escape is the back key.
  await sleep(2.6);
  const play = await where(game, "MS_play.png");
  const chosen = game.lines.length;
  await game.page.touchscreen.tap(play.x, play.y);
  await waitFor(game, (l) => l.startsWith("[scene] replace Charecter_Selection"), "girl choice", 10, chosen);
  await sleep(2.4);
  const back = game.lines.length;
  await game.page.keyboard.press("Escape");
  await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "menu after Escape", 10, back);
  check(true, "Escape goes back to the menu");

  // A hidden tab is the game in the background: silent and still; shown again, it goes on.
  const hiddenFrom = game.lines.length;
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(0.3);
  const before = await gameTime(game);
  await sleep(0.5);
  const still = (await gameTime(game)) === before;
  const state = await game.page.evaluate(() => [document.visibilityState, window.Module.pomeluneAudio.ctx.state]);
  await game.page.bringToFront();
  await waitFor(game, (l) => l === "[audio] music volume 1.00", "music after the tab came back", 10, hiddenFrom);
  await sleep(0.3);
  const after = game.lines.slice(hiddenFrom);
  check(state[0] === "hidden" && still && after.includes("[audio] music volume 0.00") && state[1] === "suspended",
        "a hidden tab holds the game and its sound", `${state.join(" ")}, game clock still: ${still}`);
  check((await gameTime(game)) > before && (await game.page.evaluate(() => window.Module.pomeluneAudio.ctx.state)) === "running",
        "shown again, it plays on");
  await other.close();

  // Sharing downloads the picture (this browser has no share sheet); the store link opens a tab.
  const downloads = path.join(WORK, "downloads");
  fs.mkdirSync(downloads, { recursive: true });
  if (CDP) {
    const cdp = await game.page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  await sleep(2.2);
  // Both wait behind the grown-ups' gate: it asks for three digits in words, which the trace
  // gives in order. A long press on the first digit asked counts for nothing; then a grown-up taps
  // the three, by real pointer events where the pad shows them.
  async function passGate(from) {
    await waitFor(game, (l) => l.includes("the grown-ups' gate is shown"), "the grown-ups' gate", 10, from);
    await sleep(0.8);
    const ask = game.lines.slice(from).filter((l) => l.startsWith("[gate] ask ")).pop();
    if (!check(ask !== undefined, "the gate says its ask in the trace")) throw new Error("no ask");
    const digits = ask.split(" ").slice(2).map(Number);
    const first = await where(game, `Gate_digit_${digits[0]}.png`);
    await game.page.mouse.move(first.x, first.y);
    await game.page.mouse.down();
    await sleep(2.0);
    await game.page.mouse.up();
    await sleep(0.3);
    check(!game.lines.slice(from).some((l) => l.startsWith("[bridge] shareImage ") || l.startsWith("[url] open ") ||
                                             l.startsWith("[gate] pass")),
          "nothing leaves the game before the gate is passed: a long press counts for nothing");
    for (const d of digits) {
      const key = await where(game, `Gate_digit_${d}.png`);
      await game.page.mouse.click(key.x, key.y);
      await sleep(0.25);
    }
    await waitFor(game, (l) => l === "[gate] pass", "the gate passed", 10, from);
  }
  const shareFrom = game.lines.length;
  const share = await where(game, "MS_share.png");
  await game.page.mouse.click(share.x, share.y);
  await passGate(shareFrom);
  const shared = await waitFor(game, (l) => l.startsWith("[bridge] shareImage "), "a shared picture", 10, shareFrom);
  const name = path.basename(shared.split(" ").pop());
  if (CDP) {
    for (let i = 0; i < 50 && !fs.existsSync(path.join(downloads, name)); i++) await sleep(0.1);
    const png = fs.existsSync(path.join(downloads, name)) ? fs.readFileSync(path.join(downloads, name)) : Buffer.alloc(0);
    check(png.length > 1000 && png.subarray(1, 4).toString() === "PNG", "sharing downloads the picture as a PNG",
          `${name}, ${png.length} bytes`);
  }
  await sleep(0.5);
  const tab = !CDP ? null : browser.waitForTarget((t) => t.opener() === game.page.target() && t.type() === "page", { timeout: 10000 })
    .catch(() => browser.waitForTarget((t) => t.type() === "page" && /^https?:/.test(t.url()) && !t.url().startsWith(ORIGIN),
                                       { timeout: 10000 }))
    .catch(() => null);
  const more = await where(game, "MS_more-apps.png");
  const urlFrom = game.lines.length;
  await game.page.mouse.click(more.x, more.y);
  await passGate(urlFrom);
  const opened = await waitFor(game, (l) => l.startsWith("[url] open "), "the store link", 10, urlFrom);
  // Over WebDriver BiDi a new tab is found among the pages rather than by its target.
  const target = CDP ? await tab : await (async () => {
    for (let i = 0; i < 100; i++) {
      for (const p of await browser.pages()) {
        // With no network here Firefox shows its error page, which names the address it tried.
        const error = /^about:neterror\?.*[?&]u=([^&]*)/.exec(p.url());
        const url = error ? decodeURIComponent(error[1]) : p.url();
        if (/^https:/.test(url)) return { url: () => url, page: async () => p };
      }
      await sleep(0.1);
    }
    return null;
  })();
  check(target !== null && /^https:\/\/.*q=pub:/.test(target.url()), "the store link opens in a new tab, as the store's web page", `${opened} -> ${target ? target.url() : "no tab"}`);
  if (target) {
    const p = await target.page().catch(() => null);
    if (p) await p.close();
  }

  // The back key on the menu closes the game, as on a phone; the page offers it again.
  await game.page.bringToFront();
  await game.page.keyboard.press("Escape");
  await game.page.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none",
                                  { timeout: 10000 }).catch(() => {});
  check(/closed\. Tap here to play again/.test(await game.page.evaluate(() => document.getElementById("message").textContent)),
        "closed by the back key, the page offers it again");
  check(game.errors.length === 0, "no console error over reloads", game.errors.join(" | "));
  await game.page.close();

  // A wide window on a dense screen: sharp (the canvas has the screen's pixels), letterboxed, and
  // touches land through the box; a touch on a bar touches nothing.
  const wide = await openGame("?trace=1", { width: 1200, height: 700 });
  await wide.page.setViewport({ width: 1200, height: 700, deviceScaleFactor: 2 });
  await waitFor(wide, (l) => l.startsWith("[scene] replace Main_screen"), "menu");
  await sleep(2.6);
  const size = await wide.page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === 2400 && size[1] === 1400, "the canvas has the screen's pixels", size.join("x"));
  const button = await where(wide, "MS_play.png");
  const area = 700 * 768 / 1024;
  check(Math.abs(button.x - 600) < area / 2 && button.designX > 0, "the design area is in the middle", JSON.stringify(button));
  await wide.page.mouse.click(20, button.y);  // on the left bar, level with the button
  await sleep(1);
  check(!wide.lines.some((l) => l.startsWith("[scene] replace Charecter_Selection")), "a touch on a bar touches nothing");
  // Two fingers at once, through the letterbox: one on the sound switch, one on play. Each is
  // its own touch: the music goes quiet and the game goes on to the girls.
  const sound = await where(wide, "MS_sound-on.png");
  if (CDP) {
    const fingers = await wide.page.createCDPSession();
    const twoFrom = wide.lines.length;
    await fingers.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [
      { x: button.x, y: button.y, id: 1 }, { x: sound.x, y: sound.y, id: 2 }] });
    await sleep(0.1);
    await fingers.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitFor(wide, (l) => l.startsWith("[scene] replace Charecter_Selection"), "girl choice", 10, twoFrom);
    check(wide.lines.slice(twoFrom).includes("[audio] music volume 0.00"), "two fingers at once are two touches, through the letterbox");
  }
  const scroll = await wide.page.evaluate(() => [document.documentElement.scrollHeight <= innerHeight,
                                                 getComputedStyle(document.body).userSelect,
                                                 getComputedStyle(canvas).touchAction]);
  check(scroll[0] && scroll[1] === "none" && scroll[2] === "none", "no scrolling, selecting or zooming", scroll.join(" "));
  const chrome = await wide.page.evaluate(() => [getComputedStyle(document.getElementById("loading")).display,
                                                 getComputedStyle(document.getElementById("fullscreen")).display]);
  check(chrome[0] === "none" && chrome[1] === "block", "the loading bar has gone, the full-screen button shows", chrome.join(" "));
  check(wide.errors.length === 0, "no console error in the wide window", wide.errors.join(" | "));
  await wide.page.close();

  // Browsers that cannot run the game say so instead of showing a blank page.
  const cases = [
    ["no WebAssembly", () => { delete window.WebAssembly; }, /needs WebAssembly/],
    ["no WebGL at all", () => { delete window.WebGLRenderingContext; }, /needs WebGL/],
    ["WebGL that will not start", () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    }, /WebGL could not be started/],
  ];
  // A replay the package does not hold, or a bad line, is said on the page and on the console.
  for (const [query, said] of [["?replay=no_such_script.txt", /cannot read the replay script/],
                               ["?replay=/work/bad_script.txt", /bad_script\.txt:2: /]]) {
    fs.writeFileSync(path.join(WORK, "bad_script.txt"), "wait 1\nhop 3 4\n");
    const bad = await openGame(query);
    await bad.page.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none",
                                   { timeout: 20000 }).catch(() => {});
    const text = await bad.page.evaluate(() => document.getElementById("message").textContent);
    check(said.test(text) && bad.lines.some((l) => said.test(l)), `${query}: the page and the console say why`, text);
    await bad.page.close();
  }
  for (const [what, breakIt, said] of cases) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(breakIt);
    await page.goto(`${ORIGIN}/`);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none",
                               { timeout: 20000 }).catch(() => {});
    const text = await page.evaluate(() => document.getElementById("message").textContent);
    check(said.test(text), `${what}: the page says so`, text);
    await page.close();
  }
}

// --- 4. the words in the browser's language ----------------------------------------------------
// A French browser gets the French strings; one the game has no words for gets English.
async function theBrowsersLanguage() {
  for (const [language, expected] of [["fr-FR", "fr"], ["ja-JP", "en"]]) {
    const page = await browser.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(...m.text().split("\n")));
    await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", { get: () => l }), language);
    await page.goto(`${ORIGIN}/?seed=${SEED}`);
    for (let i = 0; i < 100 && !lines.some((l) => l.includes("the words are in")); i++) await sleep(0.1);
    check(lines.some((l) => l.includes(`the words are in ${expected} (the system asks for "${language}")`)),
          `a browser in ${language} gets the words in ${expected}`, lines.filter((l) => l.includes("words")).join(" | "));
    await page.close();
  }
}

// --- the photo wall: the camera's looks, kept by the browser, are on the wall after a reload -----
async function thePhotoWall() {
  // To the make-up, two looks from the camera (its place from the level's dump: 560, 1031 in the
  // squeezed layer), then on a new page the menu's wall button.
  fs.writeFileSync(path.join(WORK, "take_looks.txt"),
                   ["wait 5.4", "tap 392 432", "wait 3.4", "tap 223.3 609.9", "wait 2.7", "tap 549.7 536.3", "wait 3",
                    "tap 560 953", "wait 1.2", "tap 560 953", "wait 1.2", ""].join("\n"));
  fs.writeFileSync(path.join(WORK, "see_looks.txt"), ["wait 5.4", "tap 70 506", "wait 1", "dump", ""].join("\n"));
  const game = await openGame("?replay=/work/take_looks.txt&pace=8");
  await waitFor(game, (l) => l.startsWith("pomelune: the replay is over"), "the looks taken", 120);
  const saved = game.lines.map((l) => /^pomelune: look saved to ".*\/(Pomelune-\d{8}-\d{6}(-\d+)?\.png)"$/.exec(l))
    .filter(Boolean).map((m) => m[1]);
  check(saved.length === 2, "the camera keeps two looks in the page", saved.join(", "));
  await sleep(0.5);  // the store's writes land
  const from = game.lines.length;
  await game.page.goto(`${ORIGIN}/?replay=/work/see_looks.txt&pace=8`);
  await waitFor(game, (l) => l.startsWith("pomelune: the replay is over"), "the wall after a reload", 120, from);
  const shown = game.lines.slice(from).map((l) => /^\s+sprite Gallery_photo_(Pomelune-[^ ]+\.png) /.exec(l))
    .filter(Boolean).map((m) => m[1]);
  check(shown.length === 2 && shown[0] === saved[1] && shown[1] === saved[0],
        "after a reload the looks are on the wall, newest first", shown.join(", "));

  // A grown-up deletes the newest look: the gear, the gate (its ask read from the trace, tapped by
  // real pointer events), the corner's "delete a photo", the look, its bin and the yes. After a
  // reload only the other look is on the wall: the browser's storage let it go too.
  const click = async (picture, what) => {
    let at = null;
    for (let i = 0; i < 40 && !at; i++) {
      at = await where(game, picture);
      if (!at) await sleep(0.1);
    }
    if (!at) throw new Error(`no ${what} (${picture}) on the page`);
    await game.page.mouse.click(at.x, at.y);
  };
  const deleteFrom = game.lines.length;
  await game.page.goto(`${ORIGIN}/?trace=1&seed=${SEED}`);
  await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "the menu", 60, deleteFrom);
  await sleep(2.5);
  await click("MS_grownups.png", "the grown-ups' gear");
  await waitFor(game, (l) => l.startsWith("[gate] ask "), "the gate's ask", 10, deleteFrom);
  await sleep(0.8);
  const ask = game.lines.slice(deleteFrom).filter((l) => l.startsWith("[gate] ask ")).pop();
  for (const d of ask.split(" ").slice(2).map(Number)) {
    await click(`Gate_digit_${d}.png`, `the gate's ${d}`);
    await sleep(0.25);
  }
  await waitFor(game, (l) => l === "[gate] pass", "the gate passed", 10, deleteFrom);
  await waitFor(game, (l) => l.startsWith("[scene] replace GrownUps"), "the grown-ups' corner", 10, deleteFrom);
  await sleep(0.8);
  await click("Gallery_yes.png", "the corner's \"delete a photo\"");  // the first of the row's two
  await waitFor(game, (l) => l.startsWith("[scene] replace Gallery"), "the grown-up's wall", 10, deleteFrom);
  await sleep(1.0);
  await click("Gallery_card.png", "the newest look's card");
  await sleep(0.8);
  await click("Gallery_delete.png", "the bin on the look shown large");
  await sleep(0.4);
  await click("Gallery_yes.png", "the card's yes");
  const deleted = await waitFor(game, (l) => l.startsWith("pomelune: the photo wall deleted "), "the delete", 10,
                                deleteFrom);
  check(deleted === `pomelune: the photo wall deleted "${saved[1]}"`, "a grown-up deletes the newest look", deleted);
  await sleep(0.5);  // the store's delete lands
  const again = game.lines.length;
  await game.page.goto(`${ORIGIN}/?replay=/work/see_looks.txt&pace=8`);
  await waitFor(game, (l) => l.startsWith("pomelune: the replay is over"), "the wall after the delete", 120, again);
  const left = game.lines.slice(again).map((l) => /^\s+sprite Gallery_photo_(Pomelune-[^ ]+\.png) /.exec(l))
    .filter(Boolean).map((m) => m[1]);
  check(left.length === 1 && left[0] === saved[0], "after a reload the deleted look stays gone", left.join(", "));
  check(game.errors.length === 0, "the photo wall: no console error", game.errors.join(" | "));
  await game.page.close();
}

// The levels' pictures come in the background: with their package held back the menu comes and
// plays, drawn whole; a tap on play then holds the game (its clock too) with the bar over it until
// the package is let go, and the girls' choice follows with every asset in.
async function theRestComesLater() {
  heldBack = [];
  // A context of its own: no worker or cache of the other pages answers for the server.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  const game = { page, lines: [], errors: [] };
  page.on("console", (m) => {
    for (const line of m.text().split("\n")) game.lines.push(line);
    if (m.type() === "error") game.errors.push(m.text());
  });
  await page.goto(`${ORIGIN}/?trace=1&seed=${SEED}`);
  try {
    await waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "the menu with the levels held back", 60);
    await sleep(2.6);  // the menu takes touches 2 s after it shows
    const asked = heldBack.length;
    const bad = () => game.lines.filter((l) => /cannot load picture|asset\(s\) missing|waits for the rest/.test(l));
    check(asked === 1 && !(await page.evaluate(() => window.Module.pomeluneAssetsIn)) && bad().length === 0,
          "the menu shows whole before the levels' package is in", `${asked} held, ${bad().join(" | ")}`);
    // The menu plays: the sound switch answers at once.
    const soundFrom = game.lines.length;
    const sound = await where(game, "MS_sound-on.png");
    await page.mouse.click(sound.x, sound.y);
    await waitFor(game, (l) => l.startsWith("[audio] music volume 0"), "the music switched off", 10, soundFrom);
    await page.mouse.click(sound.x, sound.y);
    await waitFor(game, (l) => /^\[audio\] music volume (1|0\.[1-9])/.test(l), "the music switched on", 10, soundFrom);
    const playFrom = game.lines.length;
    const play = await where(game, "MS_play.png");
    await page.mouse.click(play.x, play.y);
    await waitFor(game, (l) => l.startsWith("pomelune: the next screen waits for the rest"), "the wait", 10, playFrom);
    const t0 = await gameTime(game);
    await sleep(1.5);  // the menu would have gone 1 s after the tap
    const t1 = await gameTime(game);
    const bar = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display);
    check(t1 === t0 && bar === "block" && !sceneLines(game.lines.slice(playFrom)).length,
          "a level's way waits for its pictures: the game stands, the bar shows", `${t0} -> ${t1}, bar ${bar}`);
    // Let go: the choice of girls comes, and nothing is missing.
    const waiting = heldBack;
    heldBack = null;
    for (const answer of waiting) answer();
    await waitFor(game, (l) => l.startsWith("[scene] replace Charecter_Selection"), "the girls' choice after the wait", 30,
                  playFrom);
    await sleep(0.5);
    const after = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display);
    check(after === "none" && bad().filter((l) => !/waits for the rest/.test(l)).length === 0 && game.errors.length === 0,
          "once the package is in the game goes on, every asset there", `bar ${after}, ${bad().join(" | ")} ${game.errors.join(" | ")}`);
  } finally {
    heldBack = null;
    await context.close();
  }
}

try {
  if (CDP) await theRestComesLater();
  await playToTheSpa();
  await thePage();
  await theBrowsersLanguage();
  await thePhotoWall();
  // The front tour as the package holds it; the spa treatment fetched from this site.
  await replayOnBoth("front_tour", "front_tour.txt", false);
  await replayOnBoth("spa_treatment", "spa_treatment.txt", true);
  // And the whole game, launch to the dressed-up girl, through all three activities.
  await replayOnBoth("whole_game", "whole_game.txt", true);
} catch (e) {
  check(false, "the run", e.stack);
} finally {
  await browser.close();
  server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
