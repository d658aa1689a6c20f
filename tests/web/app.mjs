// The browser game as an app on a tablet: installable (the manifest, its icons, the page's metas),
// kept by its service worker for play without a network, updated only between launches, and not
// left broken by a failed update or a damaged stored file. The site is served from a sub-path, as
// a host may put it anywhere; "the network is cut" is the server dropping every connection.
//
//   node app.mjs --page DIR --work DIR [--browser chromium|firefox]
//
// PAGE is the built site (build-web/web, with site-files.txt). Exits 0 when every check passes and
// prints "app: N passed, M failed" last. Firefox runs headful (under Xvfb) and skips the checks
// that only Chromium's DevTools protocol can make (installability, touch taps).
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch } from "./browsers.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const PAGE = path.resolve(args.page ?? path.join(here, "../../build-web/web"));
const WORK = path.resolve(args.work ?? "/tmp/pomelune-web-app");
const BROWSER = args.browser ?? "chromium";
const CHROMIUM_ONLY = BROWSER === "chromium";
const PRECACHE = path.join(here, "../../web/precache.cmake");
const TEMPLATE = path.join(here, "../../web/sw.js.in");
const SUB = "/games/pomelune/";
fs.rmSync(WORK, { recursive: true, force: true });
fs.mkdirSync(WORK, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
}
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// --- builds of the site: the one built, and later ones made from it ----------------------------
const siteFiles = fs.readFileSync(path.join(PAGE, "site-files.txt"), "utf8").split("\n").filter(Boolean);
// What the worker keeps: the files its list names (the site's replays and copyright file are not).
const listed = [...fs.readFileSync(path.join(PAGE, "sw.js"), "utf8").matchAll(/^\s*\["([^"]+)", "[0-9a-f]{64}", \d+\],?$/gm)]
  .map((m) => m[1]);
function copySite(name) {
  const dir = path.join(WORK, name);
  for (const f of siteFiles) {
    fs.mkdirSync(path.dirname(path.join(dir, f)), { recursive: true });
    fs.copyFileSync(path.join(PAGE, f), path.join(dir, f));
  }
  return dir;
}
// A later build: the page marked, and its worker written again by the build's own step.
function laterBuild(name, version, mark) {
  const dir = copySite(name);
  const index = path.join(dir, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("</body>", `<!-- ${mark} -->\n</body>`));
  const r = spawnSync("cmake", [`-DDIR=${dir}`, `-DVERSION=${version}`, `-DTEMPLATE=${TEMPLATE}`,
                                `-DOUT=${path.join(dir, "sw.js")}`, `-DFILES=${listed.join(";")}`, "-P", PRECACHE],
                      { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`the worker of ${name} could not be written: ${r.stderr}`);
  return dir;
}

// --- the server: the site at SUB, a blank page outside it, a switch for the network -----------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json", ".data": "application/octet-stream" };
const net = { up: true, root: copySite("first"), missing: new Set(), asked: [] };
const server = http.createServer((req, res) => {
  if (!net.up) {
    req.socket.destroy();  // as a network that is not there
    return;
  }
  const url = new URL(req.url, "http://x");
  net.asked.push(url.pathname);
  if (url.pathname === "/blank") {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end("<!doctype html><title>blank</title>");
    return;
  }
  const rest = url.pathname.startsWith(SUB) ? url.pathname.slice(SUB.length) || "index.html" : null;
  const file = rest === null ? null : path.join(net.root, rest);
  if (!file || !file.startsWith(net.root) || net.missing.has(rest) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                       "Cache-Control": rest === "sw.js" ? "no-cache, no-store" : "no-cache" });
  res.end(fs.readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const ORIGIN = `http://127.0.0.1:${server.address().port}`;
const SITE = ORIGIN + SUB;

const browser = await launch(BROWSER);

async function openGame(query = "?trace=1") {
  const page = await browser.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  const game = { page, lines: [], errors: [] };
  page.on("console", (m) => {
    for (const line of m.text().split("\n")) game.lines.push(line);
    if (m.type() === "error") game.errors.push(m.text());
  });
  page.on("pageerror", (e) => game.errors.push("page error: " + e.message));
  await page.goto(SITE + query);
  return game;
}
async function waitFor(game, test, what, seconds = 60, from = 0) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const i = game.lines.findIndex((l, at) => at >= from && test(l));
    if (i >= 0) return game.lines[i];
    if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s`);
    await sleep(0.05);
  }
}
const menu = (game, from = 0, seconds = 60) =>
  waitFor(game, (l) => l.startsWith("[scene] replace Main_screen"), "main menu", seconds, from);
async function reload(game) {
  const from = game.lines.length;
  await game.page.reload();
  return from;
}
// The worker's answer: its version and store.
const workerVersion = (game) => game.page.evaluate(() => new Promise((done) => {
  const c = navigator.serviceWorker.controller;
  if (!c) return done(null);
  navigator.serviceWorker.addEventListener("message", (e) => { if (e.data.pomelune === "version") done(e.data); });
  c.postMessage("version");
  setTimeout(() => done(null), 5000);
}));
const stores = (game) => game.page.evaluate(() => caches.keys());
// Waits until the registration's worker in `slot` (installing, waiting, active) is or is not there.
async function workerSlots(game) {
  return game.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r ? { installing: !!r.installing, waiting: !!r.waiting, active: r.active ? r.active.state : null } : null;
  });
}
async function until(test, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${seconds} s`);
    await sleep(0.1);
  }
}

// Plays from the menu to the spa as a child does: play, girl two, the spa.
async function playToTheSpa(game, from) {
  await sleep(2.6);  // the menu takes touches 2 s after it shows
  for (const [picture, next] of [["MS_play.png", "Charecter_Selection"], ["Ch_2.png", "Level_screen"],
                                 ["LS_Level1.png", "SpaView"]]) {
    const box = await game.page.evaluate((p) => window.pomelune.where(p), picture);
    if (!box) throw new Error(`${picture} is not drawn`);
    const at = game.lines.length;
    await game.page.mouse.click(box.x, box.y);
    if (picture === "MS_play.png") {
      // The first touch starts the sound, and its own click is heard, in every engine: the effect
      // waits the moment the browser takes to start the sound.
      const heard = await until(() => game.page.evaluate(() => window.Module.pomeluneAudio.played), "the play button's click", 5)
        .catch(() => 0);
      check(heard >= 1, "the first touch's own sound is heard", `${heard} effects played`);
    }
    await waitFor(game, (l) => l.startsWith(`[scene] replace ${next}`), next, 20, at);
    await sleep(2.4);
  }
  return game.lines.slice(from).filter((l) => l.startsWith("[scene] replace ")).map((l) => l.split(" ")[2]);
}

// --- 1. installable: the manifest, the icons, the metas ---------------------------------------
async function installable(game) {
  const manifest = await game.page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return { href: link && link.href, body: link ? await (await fetch(link.href)).json() : null };
  });
  const m = manifest.body || {};
  const at = (u) => new URL(u, manifest.href).href;
  const fields = [
    ["name", m.name === "Pomelune"], ["short_name", m.short_name === "Pomelune"], ["description", !!m.description],
    ["start_url in the site's folder", at(m.start_url ?? "/") === SITE], ["scope the site's folder", at(m.scope ?? "/") === SITE],
    ["display", m.display === "fullscreen"],
    ["display_override", JSON.stringify(m.display_override) === JSON.stringify(["fullscreen", "standalone"])],
    ["orientation", m.orientation === "portrait"],
    ["colours", /^#[0-9a-f]{6}$/i.test(m.background_color) && /^#[0-9a-f]{6}$/i.test(m.theme_color)],
  ];
  const wrong = fields.filter(([, ok]) => !ok).map(([f]) => f);
  check(wrong.length === 0, "the manifest's fields", wrong.length ? "wrong: " + wrong.join(", ") : manifest.href);
  const metas = await game.page.evaluate(() => ({
    theme: document.querySelector('meta[name="theme-color"]')?.content,
    apple: document.querySelector('meta[name="apple-mobile-web-app-capable"]')?.content,
    touch: document.querySelector('link[rel="apple-touch-icon"]')?.href,
    icon: document.querySelector('link[rel="icon"]')?.href,
  }));
  check(metas.theme === m.theme_color && metas.apple === "yes" && !!metas.touch && !!metas.icon,
        "the theme colour and what a home screen reads", JSON.stringify(metas));

  // Every icon has the size it says; the maskable one is whole to its corners and keeps its
  // picture inside the middle circle that every mask leaves (outside it, each row is one colour).
  const icons = [...(m.icons ?? []).map((i) => ({ ...i, src: at(i.src) })),
                 { src: metas.touch, sizes: "180x180", purpose: "apple" }, { src: metas.icon, sizes: "32x32", purpose: "tab" }];
  const looked = await game.page.evaluate(async (icons) => {
    const out = [];
    for (const icon of icons) {
      const img = new Image();
      img.src = icon.src;
      try { await img.decode(); } catch (e) { out.push({ ...icon, error: "does not load" }); continue; }
      const c = document.createElement("canvas");
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const n = c.width, r = 0.4 * n;
      let corners = 255, outside = 0;
      for (const [x, y] of [[0, 0], [n - 1, 0], [0, n - 1], [n - 1, n - 1]]) corners = Math.min(corners, d[(y * n + x) * 4 + 3]);
      for (let y = 0; y < n; y++)
        for (let x = 0; x < n; x++) {
          if ((x - n / 2 + 0.5) ** 2 + (y - n / 2 + 0.5) ** 2 <= r * r) continue;
          const i = (y * n + x) * 4, j = y * n * 4;
          if (Math.max(Math.abs(d[i] - d[j]), Math.abs(d[i + 1] - d[j + 1]), Math.abs(d[i + 2] - d[j + 2])) > 3) outside++;
        }
      out.push({ ...icon, size: `${img.naturalWidth}x${img.naturalHeight}`, corners, outside });
    }
    return out;
  }, icons);
  for (const icon of looked) {
    const name = `${icon.purpose} icon ${icon.sizes}`;
    if (!check(!icon.error && icon.size === icon.sizes, `${name} has its size`, icon.error ?? icon.size)) continue;
    if (icon.purpose === "maskable" || icon.purpose === "apple")
      check(icon.corners === 255 && (icon.purpose !== "maskable" || icon.outside === 0),
            `${name}: opaque to its corners${icon.purpose === "maskable" ? ", its picture in the safe zone" : ""}`,
            `corner alpha ${icon.corners}, ${icon.outside} pixels drawn outside the safe zone`);
  }
  const purposes = (m.icons ?? []).map((i) => `${i.sizes} ${i.purpose ?? "any"}`).sort();
  check(JSON.stringify(purposes) === JSON.stringify(["192x192 any", "512x512 any", "512x512 maskable"]),
        "icons of 192 and 512 for any shape and 512 maskable", purposes.join(", "));

  if (CHROMIUM_ONLY) {
    const cdp = await game.page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "Chromium finds nothing against installing it",
          installabilityErrors.map((e) => e.errorId).join(", "));
    await cdp.detach();
  }
}

try {
  // First visit: the game plays from the network, and the worker keeps every file.
  const game = await openGame();
  await menu(game);
  await installable(game);
  // The screen stays on while the game shows; hidden, the lock goes and the game is still; back in
  // front, the lock is taken again and the game goes on.
  {
    const awake = () => game.page.evaluate(() => window.pomelune.awake());
    const clock = () => game.page.evaluate(() => window.pomelune.time());
    const shown = await until(awake, "the wake lock", 10).catch(() => false);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(0.5);
    const [hiddenAwake, t0] = [await awake(), await clock()];
    await sleep(0.5);
    const still = (await clock()) === t0;
    await game.page.bringToFront();
    const back = await until(awake, "the wake lock again", 10).catch(() => false);
    await other.close();
    check(shown && !hiddenAwake && still && back, "the screen kept awake while the game shows, taken again on return",
          `shown ${shown}, hidden ${hiddenAwake} (game clock still: ${still}), back ${back}`);
  }
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  const kept = await until(async () => {
    const names = await stores(game);
    if (names.length !== 1) return null;
    const n = await game.page.evaluate(async (s) => (await (await caches.open(s)).keys()).length, names[0]);
    return n === listed.length ? names[0] : null;
  }, "keeping the site's files");
  check(kept.includes(SUB) && kept.includes(fs.readFileSync(path.join(PAGE, "sw.js"), "utf8").match(/VERSION = "([^"]+)"/)[1]),
        "one store, named by the site's folder and the build's version", kept);
  let from = await reload(game);
  await menu(game, from);
  const first = await workerVersion(game);
  check(first !== null && first.store === kept, "after a reload the worker controls the page", JSON.stringify(first));
  // Firefox asks the person first: its answer may wait for them.
  const persisted = await game.page.evaluate(() => window.pomelunePersisted === undefined ? "never asked"
    : Promise.race([window.pomelunePersisted, new Promise((r) => setTimeout(() => r("the person is asked"), 3000))]));
  check(persisted === "the person is asked" ||
        (typeof persisted === "boolean" && game.lines.some((l) => /^pomelune: the browser (keeps|may clear) the settings/.test(l))),
        "persistent storage is asked for, and the answer said", `granted: ${persisted}`);

  // The network cut: a reload reaches the menu and plays to the spa.
  net.up = false;
  from = await reload(game);
  await menu(game, from);
  const scenes = await playToTheSpa(game, from);
  check(JSON.stringify(scenes) === JSON.stringify(["Main_screen", "Charecter_Selection", "Level_screen", "SpaView"]),
        "with the network cut, a reload plays to the spa", scenes.join(" "));
  check(game.errors.length === 0, "no console error offline", game.errors.join(" | "));
  net.up = true;

  // A stored file gone bad (cut short): the version is dropped, fetched again, and plays offline.
  await game.page.evaluate(async (store, url) => {
    const c = await caches.open(store);
    const bytes = await (await c.match(url)).arrayBuffer();
    await c.put(url, new Response(bytes.slice(0, bytes.byteLength >> 1), { headers: { "Content-Type": "application/octet-stream" } }));
  }, kept, SITE + "pomelune-assets.data");
  await game.page.close();
  const healed = await openGame();
  await menu(healed);
  await waitFor(healed, (l) => /^pomelune: the kept copy of pomelune-assets\.data is damaged/.test(l), "the damage said", 20);
  await until(() => healed.page.evaluate(async (url, size) => {
    const r = await caches.match(url);
    return r && (await r.arrayBuffer()).byteLength === size;
  }, SITE + "pomelune-assets.data", fs.statSync(path.join(PAGE, "pomelune-assets.data")).size), "storing it again");
  net.up = false;
  from = await reload(healed);
  await menu(healed, from);
  await healed.page.waitForFunction(() => window.Module.pomeluneAssetsIn === true, { timeout: 30000 });
  check(true, "a damaged stored file is fetched again, and the game plays offline after");
  net.up = true;

  // A new version served beside a playing page: found, stored, and not a reload.
  net.root = laterBuild("second", "0.1.1", "the second build");
  await healed.page.evaluate(() => { window.stillTheSamePage = true; });
  const clockBefore = await healed.page.evaluate(() => window.pomelune.time());
  await healed.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await until(async () => (await workerSlots(healed))?.waiting, "the new version waiting", 60);
  await sleep(1);
  const same = await healed.page.evaluate(() => window.stillTheSamePage === true);
  const clockAfter = await healed.page.evaluate(() => window.pomelune.time());
  check(same && clockAfter > clockBefore && (await workerVersion(healed))?.version === first.version,
        "a new version waits: the playing page is not reloaded and keeps the old one",
        `same page: ${same}, game clock ${clockBefore.toFixed(1)} -> ${clockAfter.toFixed(1)}`);
  await healed.page.close();
  // Closed and opened again (offline, even): the new version plays, and the old store is gone.
  await sleep(1);
  net.up = false;
  const second = await openGame();
  await menu(second);
  const v2 = await workerVersion(second);
  const marked = await second.page.evaluate(() => document.documentElement.innerHTML.includes("the second build"));
  const after = await stores(second);
  check(marked && v2?.version === "0.1.1" && after.length === 1 && after[0] === v2.store,
        "opened again, the new version plays and the old one's store is gone", `${JSON.stringify(v2)}, stores ${after.join(", ")}`);
  net.up = true;

  // A version with a file that answers 404: it is not taken, one console line says so, and the
  // version kept before plays on, offline too.
  net.root = laterBuild("third", "0.1.2", "the third build");
  net.missing.add("index.html");  // changed in this version, so it must come from the network
  from = second.lines.length;
  await second.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
  const said = await waitFor(second, (l) => /could not be kept for offline play/.test(l), "the failed update said", 60, from);
  await sleep(1);
  const slots = await workerSlots(second);
  check(second.lines.slice(from).filter((l) => /could not be kept/.test(l)).length === 1 && !slots.waiting && !slots.installing,
        "a version with a missing file is not taken, in one console line", said);
  await second.page.close();
  await sleep(1);
  net.up = false;
  const still = await openGame();
  await menu(still);
  const v = await workerVersion(still);
  const marks = await still.page.evaluate(() => document.documentElement.innerHTML.includes("the second build"));
  check(marks && v?.version === "0.1.1" && (await stores(still)).length === 1, "the version kept before plays on",
        JSON.stringify(v));
  await still.page.close();
  net.up = true;
  // Storage full on the first visit: the game plays from the network, one line says it is not
  // kept, and no half store stays behind.
  if (CHROMIUM_ONLY) {
    net.missing.clear();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin: ORIGIN, quotaSize: 1 << 20 });
    const full = { page, lines: [], errors: [] };
    page.on("console", (m) => full.lines.push(...m.text().split("\n")));
    await page.goto(SITE + "?trace=1");
    await menu(full);
    const line = await waitFor(full, (l) => /could not be kept for offline play/.test(l), "the full storage said", 60);
    await sleep(0.5);
    const left = await page.evaluate(() => caches.keys());
    check(/storage is full/.test(line) && /plays from the network/.test(line) && left.length === 0 &&
          full.lines.filter((l) => /could not be kept/.test(l)).length === 1,
          "storage full: played from the network, said in one line, nothing half kept", `${line}; stores: ${left.length}`);
    await context.close();
  }
} catch (e) {
  check(false, "the run", e.stack);
} finally {
  await browser.close();
  server.close();
}
console.log(`app: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
