// The page's picture decoder, run in a worker so that no picture holds the page: a PNG file's
// bytes in, its pixels out as the game's own decoder gives them (8-bit RGBA, straight alpha, rows
// from the top), byte for byte. It reads what the game's pictures are made of: grey, RGB, palette,
// grey with alpha and RGBA, 1 to 8 bits a sample, with their transparency; anything else (16-bit
// samples, interlaced rows) it sends back unread, and the game decodes that one itself.
//
// As a worker: a message { ticket, bytes } is answered by { ticket, width, height, pixels } or
// { ticket, why }. Loaded otherwise (a test), it only defines pomeluneDecodePng(bytes).
"use strict";

// Thrown for what this decoder leaves to the game's (not a damaged file: the game says that).
class NotHere extends Error {}

async function inflate(data) {
  const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream("deflate"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The scale that makes a sample of fewer than 8 bits span 0 to 255, as the game's decoder does for
// grey (a palette index is not scaled).
const SCALE = { 1: 0xff, 2: 0x55, 4: 0x11, 8: 1 };
const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

async function pomeluneDecodePng(bytes) {
  const u8 = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const view = new DataView(u8.buffer, u8.byteOffset, u8.byteLength);
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (u8.length < 8 || signature.some((b, i) => u8[i] !== b)) throw new Error("not a PNG file");
  let width = 0, height = 0, depth = 0, type = -1, palette = null, trns = null;
  const idat = [];
  for (let at = 8; at + 8 <= u8.length;) {
    const length = view.getUint32(at);
    const name = String.fromCharCode(u8[at + 4], u8[at + 5], u8[at + 6], u8[at + 7]);
    const body = u8.subarray(at + 8, at + 8 + length);
    if (body.length !== length) throw new Error("a chunk runs past the end");
    if (name === "IHDR") {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      depth = u8[at + 16];
      type = u8[at + 17];
      if (u8[at + 20] !== 0) throw new NotHere("interlaced");
    } else if (name === "PLTE") palette = body;
    else if (name === "tRNS") trns = body;
    else if (name === "IDAT") idat.push(body);
    else if (name === "IEND") break;
    at += 12 + length;
  }
  const channels = CHANNELS[type];
  if (!channels || !SCALE[depth] || (type !== 0 && type !== 3 && depth !== 8)) throw new NotHere(`type ${type}, ${depth} bits`);
  if (!width || !height || !idat.length || (type === 3 && !palette)) throw new Error("incomplete");
  let joined = idat[0];
  if (idat.length > 1) {
    joined = new Uint8Array(idat.reduce((n, c) => n + c.length, 0));
    let o = 0;
    for (const c of idat) {
      joined.set(c, o);
      o += c.length;
    }
  }
  const raw = await inflate(joined);
  const stride = Math.ceil((width * channels * depth) / 8), bpp = Math.max(1, (channels * depth) >> 3);
  if (raw.length < (stride + 1) * height) throw new Error("not enough pixel data");

  // Rows unfiltered in place, each against the one above.
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], src = y * (stride + 1) + 1, row = y * stride, up = row - stride;
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? rows[row + x - bpp] : 0, b = y > 0 ? rows[up + x] : 0, c = x >= bpp && y > 0 ? rows[up + x - bpp] : 0;
      let v = raw[src + x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) v += paeth(a, b, c);
      else if (filter !== 0) throw new Error("unknown row filter");
      rows[row + x] = v;
    }
  }

  const out = new Uint8Array(width * height * 4);
  if (type === 6) {
    out.set(rows.subarray(0, out.length));
  } else if (type === 2) {
    // A colour key in the transparency chunk: that colour is see-through.
    const key = trns && trns.length >= 6 ? [trns[1], trns[3], trns[5]] : null;
    for (let i = 0, o = 0; i < width * height * 3; i += 3, o += 4) {
      out[o] = rows[i];
      out[o + 1] = rows[i + 1];
      out[o + 2] = rows[i + 2];
      out[o + 3] = key && rows[i] === key[0] && rows[i + 1] === key[1] && rows[i + 2] === key[2] ? 0 : 255;
    }
  } else if (type === 4) {
    for (let i = 0, o = 0; i < width * height * 2; i += 2, o += 4) {
      out[o] = out[o + 1] = out[o + 2] = rows[i];
      out[o + 3] = rows[i + 1];
    }
  } else {
    // Grey or a palette, packed 1 to 8 bits a sample, rows starting on a byte.
    const colours = new Uint8Array(256 * 4);
    if (type === 3) {
      for (let i = 0; i < 256; i++) colours[i * 4 + 3] = 255;
      for (let i = 0; i * 3 + 2 < palette.length && i < 256; i++) colours.set(palette.subarray(i * 3, i * 3 + 3), i * 4);
      if (trns) for (let i = 0; i < trns.length && i < 256; i++) colours[i * 4 + 3] = trns[i];
    } else {
      const scale = SCALE[depth], key = trns && trns.length >= 2 ? (trns[1] * scale) & 255 : -1;
      for (let i = 0; i < 1 << depth; i++) {
        const g = (i * scale) & 255;
        colours.set([g, g, g, g === key ? 0 : 255], i * 4);
      }
    }
    const mask = (1 << depth) - 1, perByte = 8 / depth;
    for (let y = 0, o = 0; y < height; y++) {
      const row = y * stride;
      for (let x = 0; x < width; x++, o += 4) {
        const byte = rows[row + ((x / perByte) | 0)], shift = 8 - depth * ((x % perByte) + 1);
        const c = ((byte >> shift) & mask) * 4;
        out[o] = colours[c];
        out[o + 1] = colours[c + 1];
        out[o + 2] = colours[c + 2];
        out[o + 3] = colours[c + 3];
      }
    }
  }
  return { width, height, pixels: out };
}

if (typeof WorkerGlobalScope !== "undefined" && self instanceof WorkerGlobalScope) {
  self.onmessage = async (e) => {
    const { ticket, bytes } = e.data;
    try {
      const p = await pomeluneDecodePng(bytes);
      self.postMessage({ ticket, width: p.width, height: p.height, pixels: p.pixels.buffer }, [p.pixels.buffer]);
    } catch (error) {
      // The game decodes it itself, and says what is wrong with a damaged one.
      self.postMessage({ ticket, why: String(error.message || error) });
    }
  };
} else {
  globalThis.pomeluneDecodePng = pomeluneDecodePng;
}
