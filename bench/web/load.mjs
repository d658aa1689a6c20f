// The page's load as a phone on a mobile network sees it, measured through the DevTools protocol in
// headless Chromium (the metrics a Lighthouse mobile run reports): the network throttled to a slow
// 4G link (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up) and the processor slowed four times.
// For each run, in a fresh browser context with nothing cached:
//  - bytes: every byte the server sent for the site (the page, the game, its packages and the
//    service worker's own fetches once it installs), and what the page had received when the menu
//    showed;
//  - first paint, and the time to the menu (the game's trace line of the change to it);
//  - the longest main-thread task from the page's start to the menu, and the main thread's work
//    in all over that time (the renderer's tasks in a performance trace).
//
//   node load.mjs --page DIR [--runs N] [--settle SECONDS]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import crypto from "node:crypto";

import puppeteer from "../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const PAGE = path.resolve(args.page);
const RUNS = Number(args.runs ?? 2);
// How long after the menu the page is left to fetch the rest and install its worker.
const SETTLE = Number(args.settle ?? 40);
const MENU = "[scene] replace Main_screen";

// A static host as the README asks for: text and the game gzip-compressed, revalidation by ETag
// (the worker's install then costs a 304 for what the page already has), sw.js never cached.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".txt": "text/plain",
                ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json" };
const compressible = new Set([".html", ".js", ".wasm", ".txt", ".webmanifest", ".data"]);
const files = new Map();
let sent = 0;
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://x");
  const file = path.join(PAGE, url.pathname === "/" ? "index.html" : url.pathname.slice(1));
  if (!file.startsWith(PAGE) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  if (!files.has(file)) {
    const bytes = fs.readFileSync(file);
    const ext = path.extname(file);
    const gz = compressible.has(ext) ? zlib.gzipSync(bytes, { level: 6 }) : null;
    files.set(file, { body: gz && gz.length < bytes.length ? gz : bytes, gzip: !!gz && gz.length < bytes.length,
                      etag: `"${crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 16)}"` });
  }
  const f = files.get(file);
  const headers = { "Content-Type": types[path.extname(file)] ?? "application/octet-stream", ETag: f.etag,
                    "Cache-Control": file.endsWith("sw.js") ? "no-store" : "no-cache" };
  if (req.headers["if-none-match"] === f.etag) {
    res.writeHead(304, headers);
    res.end();
    return;
  }
  if (f.gzip) headers["Content-Encoding"] = "gzip";
  res.writeHead(200, headers);
  sent += f.body.length;
  if (args.verbose) console.log(`    sent ${url.pathname} ${f.body.length} (${req.headers["if-none-match"] ? "changed" : "fresh"})`);
  res.end(f.body);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const ORIGIN = `http://localhost:${server.address().port}`;  // localhost: a secure context, so the worker installs

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});

async function run() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  // What the page itself has received (the worker's fetches are not its): bytes on the wire.
  let received = 0;
  cdp.on("Network.loadingFinished", (e) => { received += e.encodedDataLength; });
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  // The page's own clock for the menu's trace line.
  await page.evaluateOnNewDocument((menu) => {
    const log = console.log.bind(console);
    console.log = (...a) => {
      if (window.pomeluneMenuAt === undefined && String(a[0]).startsWith(menu)) window.pomeluneMenuAt = performance.now();
      log(...a);
    };
  }, MENU);
  await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
  sent = 0;
  await page.goto(`${ORIGIN}/?trace=1`);
  await page.waitForFunction(() => window.pomeluneMenuAt !== undefined, { timeout: 180000, polling: 50 });
  const beforeMenu = received;
  const traceText = Buffer.from(await page.tracing.stop()).toString("utf8");
  if (args["trace-out"]) fs.writeFileSync(args["trace-out"], traceText);
  const trace = JSON.parse(traceText);
  const t = await page.evaluate(() => ({
    menu: window.pomeluneMenuAt,
    paint: (performance.getEntriesByType("paint").find((e) => e.name === "first-paint") || {}).startTime,
  }));
  // The renderer's main thread: its tasks from navigation to the menu.
  const events = trace.traceEvents;
  const mainThreads = new Set(events.filter((e) => e.name === "thread_name" && e.args?.name === "CrRendererMain")
                                .map((e) => `${e.pid}:${e.tid}`));
  const start = events.find((e) => e.name === "navigationStart" || e.name === "TracingStartedInBrowser")?.ts ?? 0;
  // Several renderers run (the page's, the worker's, spares): the page's is the busiest.
  const byThread = new Map();
  for (const e of events) {
    if (e.ph !== "X" || e.name !== "RunTask" || !e.dur || e.ts < start) continue;
    const key = `${e.pid}:${e.tid}`;
    if (!mainThreads.has(key)) continue;
    const t = byThread.get(key) ?? { longest: 0, work: 0 };
    t.longest = Math.max(t.longest, e.dur / 1000);
    t.work += e.dur / 1000;
    byThread.set(key, t);
  }
  const { longest, work } = [...byThread.values()].sort((a, b) => b.work - a.work)[0] ?? { longest: 0, work: 0 };
  // The rest of the assets and the worker's install, with the network still throttled.
  await new Promise((r) => setTimeout(r, SETTLE * 1000));
  const all = sent;
  const worker = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active ? "active" : r && (r.installing || r.waiting) ? "installing" : "none";
  });
  await context.close();
  return { beforeMenu, all, paint: t.paint, menu: t.menu, longest, work, worker };
}

const MiB = (n) => (n / 1048576).toFixed(2) + " MiB";
console.log(`page load, slow 4G and a 4x slower processor (headless Chromium through DevTools), ${RUNS} run(s):`);
for (let i = 0; i < RUNS; i++) {
  const r = await run();
  console.log(`  run ${i + 1}: sent ${MiB(r.all)} in all (${MiB(r.beforeMenu)} in when the menu showed), first paint ` +
              `${r.paint?.toFixed(0)} ms, menu at ${r.menu.toFixed(0)} ms, longest main-thread task ` +
              `${r.longest.toFixed(0)} ms, main-thread work ${(r.work / 1000).toFixed(2)} s (to the menu), worker ${r.worker}`);
}
await browser.close();
server.close();
