// The browser build's benchmarks, measured side by side in one run (bench/web/run builds what
// they need and calls this):
//  - download: the .wasm, .js and asset package, raw and gzip-compressed as a web server sends them;
//  - page load to the splash's first frame in headless Chromium, against a minimal page that loads
//    a WebAssembly module and draws one picture with WebGL (runs alternate, medians compared);
//  - frame cost of the busiest spa and make-up moments in the browser against the same frames
//    natively (the software renderer into memory, as the desktop's headless view draws, and the
//    same OpenGL ES 2 code natively where the build and the machine have it).
//
//   node bench.mjs --page DIR --minimal DIR --native PROGRAM --assets DIR [--runs N]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import puppeteer from "../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";
import { withoutAds } from "../../tests/web/replays.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const PAGE = path.resolve(args.page), MINIMAL = path.resolve(args.minimal);
const NATIVE = path.resolve(args.native), ASSETS = path.resolve(args.assets);
const RUNS = Number(args.runs ?? 7);
const WORK = fs.mkdtempSync("/tmp/pomelune-web-bench-");
const REPLAYS = path.join(here, "../../scripts/replays");

// --- download ---------------------------------------------------------------------------------
const kib = (n) => (n / 1024).toFixed(1) + " KiB";
let raw = 0, packed = 0;
console.log("download (gzip -6, as a web server compresses):");
for (const f of ["pomelune.wasm", "pomelune.js", "pomelune.data", "pomelune-assets.js", "pomelune-assets.data", "index.html", "page.js"]) {
  const bytes = fs.readFileSync(path.join(PAGE, f));
  const gz = zlib.gzipSync(bytes, { level: 6 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${f.padEnd(20)} ${kib(bytes.length).padStart(11)} -> ${kib(gz).padStart(11)}`);
}
console.log(`  ${"total".padEnd(20)} ${kib(raw).padStart(11)} -> ${kib(packed).padStart(11)}`);

// --- a server for both pages, gzip-compressed as a web server would send them -----------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".txt": "text/plain",
                ".data": "application/octet-stream" };
const gzipped = new Map();
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://x");
  const [root, rest] = url.pathname.startsWith("/minimal/") ? [MINIMAL, url.pathname.slice(9)]
                     : url.pathname.startsWith("/work/") ? [WORK, url.pathname.slice(6)]
                     : [PAGE, url.pathname.slice(1)];
  const file = path.join(root, rest || "index.html");
  if (!file.startsWith(root) || !fs.existsSync(file)) {
    res.writeHead(404);
    res.end();
    return;
  }
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
  res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream", "Content-Encoding": "gzip",
                       "Cache-Control": "no-store" });
  res.end(gzipped.get(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const ORIGIN = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// --- page load to the first frame -------------------------------------------------------------
// Each load in a fresh browser context (nothing cached), the page's own clock from navigation.
async function firstFrame(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  await page.goto(url);
  await page.waitForFunction(() => window.pomeluneFirstFrameAt !== undefined, { timeout: 60000, polling: 5 });
  const t = await page.evaluate(() => window.pomeluneFirstFrameAt);
  await context.close();
  return t;
}
const game = [], minimal = [];
await firstFrame(`${ORIGIN}/`);  // warms the server's compressed copies
await firstFrame(`${ORIGIN}/minimal/minimal.html`);
for (let i = 0; i < RUNS; i++) {
  game.push(await firstFrame(`${ORIGIN}/`));
  minimal.push(await firstFrame(`${ORIGIN}/minimal/minimal.html`));
}
console.log(`page load to the first frame (median of ${RUNS}, headless Chromium, software WebGL):`);
console.log(`  game: splash ${median(game).toFixed(0)} ms  [${game.map((t) => t.toFixed(0)).join(" ")}]`);
console.log(`  minimal page, one picture ${median(minimal).toFixed(0)} ms  [${minimal.map((t) => t.toFixed(0)).join(" ")}]`);
console.log(`  ratio ${(median(game) / median(minimal)).toFixed(2)} (goal at most 1.5)`);

// --- frame cost of the busiest moments --------------------------------------------------------
// The spa's end (the celebration's confetti over the finished face) and the make-up's (the
// success burst over the complete look): the desktop's scripts without the ads, cut there.
function cut(source, marker, extra) {
  const lines = withoutAds(fs.readFileSync(path.join(REPLAYS, source), "utf8")).split("\n");
  const at = lines.findIndex((l) => l.startsWith(marker));
  return lines.slice(0, at + 1).filter((l) => !l.startsWith("shot ") && l !== "dump" && l !== "state")
    .concat(extra).join("\n") + "\n";
}
const moments = {
  spa: cut("spa_treatment.txt", "# the second pad lies 3 s on the eye", ["wait 3.4"]),
  makeup: cut("makeup_look.txt", "# the look is complete", ["wait 0.6"]),
};
const FRAMES = 120;
async function webFrames(name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  const seen = [];
  page.on("console", (m) => seen.push(m.text()));
  await page.goto(`${ORIGIN}/?replay=/work/${name}.txt&pace=16`);
  for (let i = 0; i < 1200 && !seen.some((l) => l.startsWith("pomelune: the replay is over")); i++)
    await new Promise((r) => setTimeout(r, 100));
  const ms = await page.evaluate((n) => Module.ccall("pomelune_time_frames", "number", ["number"], [n]), FRAMES);
  await new Promise((r) => setTimeout(r, 100));
  const said = seen.map((l) => /(\d+) draw calls in the last/.exec(l)).filter(Boolean).pop();
  await page.close();
  return { ms, draws: said ? said[1] : "?" };
}
console.log(`frame cost of the busiest moments (${FRAMES} frames of 1/60 s each, mean; best of 3):`);
for (const [name, script] of Object.entries(moments)) {
  const file = path.join(WORK, `${name}.txt`);
  fs.writeFileSync(file, script);
  // Each try from a fresh page that replays to the moment.
  const web = [];
  for (let t = 0; t < 3; t++) web.push(await webFrames(name));
  const native = (renderer) => {
    let best = Infinity, draws = "";
    for (let t = 0; t < 3; t++) {
      const r = spawnSync(NATIVE, [ASSETS, file, String(FRAMES), renderer],
                          { encoding: "utf8", env: { ...process.env, SDL_AUDIODRIVER: "dummy" } });
      if (/native_unavailable/.test(r.stdout)) return null;
      const m = /native_ms_per_frame ([\d.]+) draws (\d+)/.exec(r.stdout);
      if (!m) throw new Error(`native frames for ${name}: ${r.stdout} ${r.stderr}`);
      best = Math.min(best, Number(m[1]));
      draws = m[2];
    }
    return { ms: best, draws };
  };
  const w = Math.min(...web.map((x) => x.ms));
  console.log(`  ${name.padEnd(7)} browser (WebGL) ${w.toFixed(2)} ms, ${web[0].draws} draw calls a frame`);
  for (const renderer of ["software", "gles2"]) {
    const n = native(renderer);
    if (!n) {
      console.log(`          native ${renderer}: not in this build or on this machine`);
      continue;
    }
    console.log(`          native ${renderer} ${n.ms.toFixed(2)} ms, ${n.draws} draw calls; browser / native ${(w / n.ms).toFixed(2)}`);
  }
}

await browser.close();
server.close();
fs.rmSync(WORK, { recursive: true, force: true });
