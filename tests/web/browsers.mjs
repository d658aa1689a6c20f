// The browsers the page is tried in, started the same way by every browser test and benchmark:
// Debian's Chromium headless (over the DevTools protocol) and Debian's Firefox ESR (over WebDriver
// BiDi; headful, so that it has WebGL: run it under Xvfb, e.g. xvfb-run).
import puppeteer from "puppeteer-core";

export const CHROMIUM = process.env.CHROMIUM ?? "/usr/bin/chromium";
export const FIREFOX = process.env.FIREFOX ?? "/usr/bin/firefox-esr";

// `name` is "chromium" or "firefox".
export async function launch(name, extraArgs = []) {
  if (name === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: FIREFOX,
      headless: false,
      protocol: "webDriverBiDi",
      extraPrefsFirefox: {
        // The page starts its sound at the first touch, as a tablet's browser asks.
        "media.autoplay.default": 1,
        "media.autoplay.blocking_policy": 0,
        "dom.serviceWorkers.enabled": true,
        "dom.screenwakelock.enabled": true,
        // No sound card here: a stand-in output that runs as a device does, a little slow to start.
        "media.cubeb.force_mock_context": true,
        "media.cubeb.slow_stream_init_ms": 200,
      },
      args: extraArgs,
    });
  }
  // The sandbox needs a user namespace that root does not get here.
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [...(root ? ["--no-sandbox"] : []), "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=user-gesture-required", ...extraArgs],
  });
}
