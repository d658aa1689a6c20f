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
// With --tasks N, the N longest of those tasks are broken down: the trace's events inside each
// (a script's evaluation, a timer, a paint, a download's handler) and the functions the sampling
// profiler saw most in it (a build linked with --profiling-funcs names the game's own).
//
//   node load.mjs --page DIR [--runs N] [--settle SECONDS] [--tasks N] [--trace-out FILE]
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
  const categories = ["devtools.timeline", "disabled-by-default-devtools.timeline"];
  if (args.tasks) categories.push("disabled-by-default-v8.cpu_profiler");
  await page.tracing.start({ categories });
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
    const t = byThread.get(key) ?? { longest: 0, work: 0, tasks: [], key };
    t.longest = Math.max(t.longest, e.dur / 1000);
    t.work += e.dur / 1000;
    t.tasks.push(e);
    byThread.set(key, t);
  }
  const busiest = [...byThread.values()].sort((a, b) => b.work - a.work)[0] ?? { longest: 0, work: 0, tasks: [] };
  const { longest, work } = busiest;
  if (args.tasks) breakDown(events, busiest, start, Number(args.tasks));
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

// The longest tasks of one thread, each with the trace events inside it (over 2 ms) and the
// functions most sampled in it (self time, from the V8 profiler's chunks in the trace).
function breakDown(events, thread, start, n) {
  const [pid, tid] = thread.key.split(":").map(Number);
  const mine = events.filter((e) => e.pid === pid && e.tid === tid);
  // The profiler's samples: node ids with time deltas, nodes with their call frames.
  const nodes = new Map(), samples = [];
  // The thread's own profile (a worker of the page has another, in the same process).
  const profiles = new Set(events.filter((e) => e.name === "Profile" && e.pid === pid && e.tid === tid).map((e) => e.id));
  for (const e of events) {
    if (e.name !== "ProfileChunk" || e.pid !== pid || !profiles.has(e.id)) continue;
    const c = e.args?.data?.cpuProfile ?? {};
    for (const node of c.nodes ?? []) nodes.set(`${e.id}:${node.id}`, { ...node.callFrame, parent: node.parent && `${e.id}:${node.parent}` });
    let ts = samples.profileTs?.[e.id] ?? 0;
    const deltas = e.args.data.timeDeltas ?? [];
    (c.samples ?? []).forEach((id, i) => { ts += deltas[i] ?? 0; samples.push({ ts, key: `${e.id}:${id}` }); });
    samples.profileTs = { ...(samples.profileTs ?? {}), [e.id]: ts };
  }
  // A profile's timestamps count from its "Profile" event's.
  const origin = new Map(events.filter((e) => e.name === "Profile" && e.pid === pid).map((e) => [e.id, e.args?.data?.startTime ?? e.ts]));
  for (const s of samples) s.ts += origin.get(s.key.split(":")[0]) ?? 0;
  for (const t of [...thread.tasks].sort((a, b) => b.dur - a.dur).slice(0, n)) {
    console.log(`    task ${(t.dur / 1000).toFixed(0)} ms at ${((t.ts - start) / 1000).toFixed(0)} ms:`);
    for (const e of mine) {
      if (e === t || e.ph !== "X" || (e.dur ?? 0) < 2000 || e.ts < t.ts || e.ts + e.dur > t.ts + t.dur) continue;
      const d = e.args?.data ?? e.args?.beginData ?? {};
      console.log(`      +${((e.ts - t.ts) / 1000).toFixed(0)} ms ${(e.dur / 1000).toFixed(0)} ms ${e.name} ${d.url ?? d.functionName ?? d.type ?? ""}`);
    }
    const self = new Map();
    let seen = 0;
    for (let i = 0; i < samples.length; i++) {
      const s = samples[i];
      if (s.ts < t.ts || s.ts > t.ts + t.dur) continue;
      const next = samples[i + 1] && samples[i + 1].ts <= t.ts + t.dur ? samples[i + 1].ts : s.ts;
      // A function by its short name, with the caller it was sampled under most (its parent frame).
      const short = (f) => (f ? (f.functionName || "(anonymous)").replace(/\(.*$/, "").replace(/std::__2::/g, "") : "?");
      const f = nodes.get(s.key);
      const name = `${short(f)} < ${short(f && nodes.get(f.parent))}`;
      self.set(name, (self.get(name) ?? 0) + (next - s.ts));
      seen += next - s.ts;
    }
    const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, 8);
    if (seen > 0) console.log("      sampled: " + top.map(([f, us]) => `${f} ${(us / 1000).toFixed(0)}`).join(", "));
  }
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
