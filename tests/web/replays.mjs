// Replay scripts for the page, which shows no ads.
// The desktop's scripts were written with its simulated banner squeezing the picture to 0.9 and a
// full-screen ad closed by a tap; the page shows no ads. The same play without them: every touch
// where the unsqueezed picture has that place, and no tap for the ad.
export function withoutAds(text) {
  const out = [];
  const unsqueeze = (y) => (1024 - (1024 - Number(y)) / 0.9).toFixed(2);
  let skipTap = false;
  for (const line of text.split("\n")) {
    const w = line.trim().split(/\s+/);
    if (line.startsWith("#") && /full-screen ad/.test(line)) skipTap = true;
    if (skipTap && w[0] === "tap") {
      skipTap = false;
      out.push("# (no ad to close)");
      continue;
    }
    if (w[0] === "tap") out.push(`tap ${w[1]} ${unsqueeze(w[2])}`);
    else if (w[0] === "drag") out.push(`drag ${w[1]} ${unsqueeze(w[2])} ${w[3]} ${unsqueeze(w[4])}${w[5] ? " " + w[5] : ""}`);
    else if (["down", "move", "up", "cancel"].includes(w[0])) out.push(`${w[0]} ${w[1]} ${w[2]} ${unsqueeze(w[3])}`);
    else if (w[0] === "scale-up" || w[0] === "scale-down") out.push("# (no banner)");
    else out.push(line);
  }
  return out.join("\n");
}
