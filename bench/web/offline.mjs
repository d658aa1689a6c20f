// The browser game as an installed app, in headless Chromium: how long a first launch takes to
// the main menu (nothing stored, everything from the network), how long a launch takes once the
// worker has kept the site and the network is gone, and how many bytes it keeps. Each run in a
// fresh browser context; medians over the runs.
//
//   node offline.mjs --page DIR [--runs N]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

import { launch } from "../../tests/web/browsers.mjs";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const PAGE = path.resolve(args.page);
const RUNS = Number(args.runs ?? 5);

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
const net = { up: true };
const server = http.createServer((req, res) => {
  if (!net.up) return req.socket.destroy();
  const rest = new URL(req.url, "http://x").pathname.slice(1) || "index.html";
  const file = path.join(PAGE, rest);
  if (!file.startsWith(PAGE) || !fs.existsSync(file)) {
    res.writeHead(404);
    return res.end();
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache" });
  res.end(fs.readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const SITE = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch("chromium");
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Milliseconds from navigation to the splash's first frame and to the main menu's scene change, on
// the page's own clock.
async function toMenu(page) {
  await page.evaluateOnNewDocument(() => {
    const real = console.log;
    console.log = function (...a) {
      if (window.menuAt === undefined && String(a[0]).includes("[scene] replace Main_screen")) window.menuAt = performance.now();
      return real.apply(console, a);
    };
  });
  await page.goto(SITE + "?trace=1");
  await page.waitForFunction(() => window.menuAt !== undefined, { timeout: 60000, polling: 10 });
  return page.evaluate(() => [window.pomeluneFirstFrameAt, window.menuAt]);
}

const first = [], offline = [];
let kept = 0, files = 0;
for (let i = 0; i < RUNS; i++) {
  const context = await browser.createBrowserContext();
  net.up = true;
  const page = await context.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  first.push(await toMenu(page));
  // The worker keeps the site once the game is in; wait for every file.
  // The files the worker's list names (the site's replays and copyright file are not kept).
  const expected = [...fs.readFileSync(path.join(PAGE, "sw.js"), "utf8").matchAll(/^\s*\["([^"]+)", "[0-9a-f]{64}", \d+\],?$/gm)].length;
  await page.waitForFunction(async (n) => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
  }, { timeout: 60000, polling: 100 }, expected);
  [kept, files] = await page.evaluate(async () => {
    const store = await caches.open((await caches.keys())[0]);
    let bytes = 0;
    const keys = await store.keys();
    for (const k of keys) bytes += (await (await store.match(k)).arrayBuffer()).byteLength;
    return [bytes, keys.length];
  });
  await page.close();
  net.up = false;
  const again = await context.newPage();
  await again.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  offline.push(await toMenu(again));
  await context.close();
}
await browser.close();
server.close();

const ms = (xs) => `median ${median(xs).toFixed(0)} ms (${xs.map((x) => x.toFixed(0)).join(", ")})`;
console.log(`launch, ${RUNS} runs each: to the splash's first frame; to the main menu (the splash shows 3.0 s of it)`);
console.log(`  first launch, from the network:  splash ${ms(first.map((t) => t[0]))}; menu ${ms(first.map((t) => t[1]))}`);
console.log(`  offline launch, from the worker: splash ${ms(offline.map((t) => t[0]))}; menu ${ms(offline.map((t) => t[1]))}`);
console.log(`kept for offline play: ${files} files, ${(kept / 1024 / 1024).toFixed(2)} MiB (${kept} bytes)`);
