// The page's picture decoder (web/pictures.js, the worker that decodes pictures off the page's
// main thread) gives the very pixels the game's own decoder (stb_image) gives: every picture of
// the asset folder, and small pictures of the kinds the folder lacks, compared by two sums of
// their bytes. What it leaves to the game (16-bit samples, interlaced rows) it says so, and a damaged
// file is refused.
//
//   node pictures.mjs --assets DIR --work DIR
//
// Needs emscripten's em++ (the browser build's compiler) for the game's decoder, built for Node.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []),
);
const ASSETS = path.resolve(args.assets ?? path.join(here, "../../build/assets"));
const WORK = path.resolve(args.work ?? "/tmp/pomelune-web-pictures");
fs.mkdirSync(WORK, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  ok ? passed++ : failed++;
}

// The decoder as the worker has it (outside a worker it only defines the function).
new Function(fs.readFileSync(path.join(here, "../../web/pictures.js"), "utf8"))();
const decode = globalThis.pomeluneDecodePng;

// A PNG file from rows of samples (filter bytes chosen per row, to go through every filter).
function crc32(buf) {
  let c = ~0;
  for (const b of buf) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
function chunk(name, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(name, 4, "latin1");
  Buffer.from(body).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}
function png({ width, height, depth, type, interlace = 0, palette, trns, row }) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([depth, type, 0, 0, interlace], 8);
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const stride = Math.ceil((width * channels * depth) / 8), bpp = Math.max(1, (channels * depth) >> 3);
  const raw = [];
  let above = new Uint8Array(stride);
  for (let y = 0; y < height; y++) {
    const line = Uint8Array.from({ length: stride }, (_, x) => row(x, y) & 255), filter = y % 5;
    raw.push(filter);
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? line[x - bpp] : 0, b = above[x], c = x >= bpp ? above[x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      raw.push((line[x] - predicted) & 255);
    }
    above = line;
  }
  const parts = [Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr)];
  if (palette) parts.push(chunk("PLTE", palette));
  if (trns) parts.push(chunk("tRNS", trns));
  const z = zlib.deflateSync(Buffer.from(raw));
  // Split in two image data chunks, as some encoders write them.
  parts.push(chunk("IDAT", z.subarray(0, z.length >> 1)), chunk("IDAT", z.subarray(z.length >> 1)), chunk("IEND", []));
  return Buffer.concat(parts);
}
const noise = (x, y) => (x * 37 + y * 91 + ((x * y) % 13) * 17) & 255;
const made = {
  "grey 1 bit": { width: 13, height: 5, depth: 1, type: 0, row: noise },
  "grey 2 bits": { width: 11, height: 6, depth: 2, type: 0, row: noise },
  "grey 4 bits, a see-through grey": { width: 9, height: 7, depth: 4, type: 0, trns: [0, 7], row: noise },
  "grey 8 bits, a see-through grey": { width: 17, height: 9, depth: 8, type: 0, trns: [0, 91], row: (x, y) => (x * 91 + y) % 7 === 0 ? 91 : noise(x, y) },
  "grey with alpha": { width: 15, height: 8, depth: 8, type: 4, row: noise },
  "RGB, a see-through colour": { width: 5, height: 6, depth: 8, type: 2, trns: [0, 10, 0, 20, 0, 30],
                                 row: (x, y) => ((x / 3) | 0) % 2 === y % 2 ? [10, 20, 30][x % 3] : noise(x, y) },
  "palette 2 bits, part see-through": { width: 10, height: 4, depth: 2, type: 3, palette: [255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9],
                                        trns: [0, 128], row: noise },
  "RGBA, every filter": { width: 21, height: 10, depth: 8, type: 6, row: noise },
};
const leftToTheGame = {
  "16-bit samples": { width: 4, height: 4, depth: 16, type: 2, row: noise },
  "interlaced rows": { width: 8, height: 8, depth: 8, type: 6, interlace: 1, row: noise },
};
const files = fs.readdirSync(ASSETS).filter((f) => f.endsWith(".png")).sort().map((f) => path.join(ASSETS, f));
for (const [name, spec] of Object.entries(made)) {
  const file = path.join(WORK, name.replace(/[^a-z0-9]+/gi, "_") + ".png");
  fs.writeFileSync(file, png(spec));
  files.push(file);
}

// The game's decoder, built for Node from the same header the browser build uses.
const stbJs = path.join(WORK, "stb_pixels.js");
const built = spawnSync("em++", ["-O2", "-std=c++20", "-I/usr/include/stb", path.join(here, "stb_pixels.cpp"), "-o", stbJs,
                                 "-sENVIRONMENT=node", "-sNODERAWFS=1", "-sALLOW_MEMORY_GROWTH=1",
                                 "-sWASM_ASYNC_COMPILATION=0"],
                        { encoding: "utf8", env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });
if (built.status !== 0) {
  console.log(built.stderr);
  check(false, "the game's decoder builds for Node");
  process.exit(1);
}
const listed = spawnSync("node", [stbJs, ...files], { encoding: "utf8", maxBuffer: 64 << 20 });
const reference = new Map(listed.stdout.trim().split("\n").map((l) => { const [f, rest] = l.split("\t"); return [f, rest]; }));

// Two 32-bit sums of the pixels, as stb_pixels.cpp makes them: FNV-1a, and one weighted by place.
function hash(pixels) {
  let fnv = 0x811c9dc5, placed = 0;
  for (let i = 0; i < pixels.length; i++) {
    fnv = Math.imul(fnv ^ pixels[i], 0x01000193) >>> 0;
    placed = (placed + Math.imul(pixels[i] + 1, (i % 65521) + 1)) >>> 0;
  }
  return fnv.toString(16).padStart(8, "0") + placed.toString(16).padStart(8, "0");
}

let same = 0;
const differ = [];
for (const f of files) {
  const want = reference.get(f);
  let got;
  try {
    const p = await decode(fs.readFileSync(f));
    got = `${p.width} ${p.height} ${hash(p.pixels)}`;
  } catch (e) {
    got = `refused (${e.message})`;
  }
  if (got === want) same++;
  else differ.push(`${path.basename(f)}: ${got} against ${want}`);
}
check(differ.length === 0 && same === files.length,
      `${same} of ${files.length} pictures (${files.length - Object.keys(made).length} of the game's, ` +
      `${Object.keys(made).length} of other kinds) decoded to the game's decoder's very pixels` +
      (differ.length ? ":\n    " + differ.slice(0, 10).join("\n    ") : ""));

for (const [name, spec] of Object.entries(leftToTheGame)) {
  let why = "";
  try {
    await decode(png(spec));
  } catch (e) {
    why = e.constructor.name === "NotHere" ? e.message : `refused as damaged (${e.message})`;
  }
  check(why && !why.startsWith("refused"), `${name}: left to the game's decoder (${why || "decoded"})`);
}
const damaged = Buffer.from(png(made["RGBA, every filter"]));
damaged.fill(0x55, damaged.length - 40, damaged.length - 14);  // the image data's end
let refused = "";
try {
  await decode(damaged);
} catch (e) {
  refused = e.message;
}
check(refused !== "", `a damaged picture is refused (${refused || "decoded"})`);

console.log(`pictures: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
