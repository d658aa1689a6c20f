#!/usr/bin/python3
"""The browser game in WebKitGTK, the engine of the iPad's Safari: a replay of the front screens
plays in the page, changes scenes and ends in the state as the desktop program does with the same
script, and the pictures the replay shoots are within the browser tests' bounds of the desktop's.

  webkit_smoke.py --page DIR --native PROGRAM --assets DIR --work DIR [--against DIR]

--against names Chromium's work folder of the browser test (e2e.mjs): the shots must then also be
within half a percent of Chromium's pixels.

Needs a display (run it under xvfb-run), Debian's gir1.2-webkit2-4.1 and python3-gi. WebKitGTK's
compositor crashes in Mesa's software GL, so it is switched off (WEBKIT_DISABLE_COMPOSITING_MODE).
Prints "webkit: N passed, M failed" last; exits 0 when all passed, 77 when WebKitGTK is missing.
"""
import argparse
import base64
import functools
import http.server
import os
import subprocess
import sys
import threading
import time

os.environ.setdefault("WEBKIT_DISABLE_COMPOSITING_MODE", "1")
try:
    import gi

    gi.require_version("Gtk", "3.0")
    gi.require_version("WebKit2", "4.1")
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf, GLib, Gtk, WebKit2
except (ImportError, ValueError) as e:
    print(f"webkit: WebKitGTK is not there ({e}): skipped")
    sys.exit(77)

# The browser tests' bounds: mean channel difference and share of pixels far off.
MEAN, FAR_SHARE, FAR = 4.0, 0.03, 64
# Two engines drawing one WebGL picture: at most this share of pixels far off.
ENGINE_SHARE = 0.005
SCRIPT = "front_tour.txt"

ap = argparse.ArgumentParser()
ap.add_argument("--page", required=True)
ap.add_argument("--native", required=True)
ap.add_argument("--assets", required=True)
ap.add_argument("--work", required=True)
ap.add_argument("--against")
a = ap.parse_args()
for k in ("page", "native", "assets", "work") + (("against",) if a.against else ()):
    setattr(a, k, os.path.abspath(getattr(a, k)))
os.makedirs(a.work, exist_ok=True)
here = os.path.dirname(os.path.abspath(__file__))
replays = os.path.join(here, "..", "..", "scripts", "replays")

passed = failed = 0


def check(ok, what, detail=""):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
    print(f"{'ok  ' if ok else 'FAIL'} {what}{': ' + detail if detail else ''}", flush=True)
    return ok


def comparable(lines):
    return [l for l in lines if l and not l.startswith(("pomelune:", "D/main:", "engine: the browser holds"))]


def scenes(lines):
    return [l for l in lines if l.startswith("[scene] ")]


def last_state(lines):
    at = max((i for i, l in enumerate(lines) if l.startswith("whichLevel ")), default=-1)
    return lines[at:at + 23] if at >= 0 else []


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=a.page))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = f"http://127.0.0.1:{server.server_address[1]}/?replay={SCRIPT}&pace=8"

# The desktop plays the same script.
native = subprocess.run([a.native, "--headless", "--ads", "off", "--trace", "--assets", a.assets, "--data-dir",
                         os.path.join(a.work, "data"), "--replay", os.path.join(replays, SCRIPT)],
                        cwd=a.work, capture_output=True, text=True, env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
if native.returncode != 0:
    sys.exit(f"webkit: the desktop replay ended with {native.returncode}: {native.stderr}")
desktop = comparable(native.stdout.split("\n"))

# The page's console lines, kept in the page for the test to read.
keep = WebKit2.UserScript.new(
    "window.__lines = []; ['log', 'warn', 'error'].forEach(function (k) { var real = console[k];"
    " console[k] = function () { var t = Array.prototype.join.call(arguments, ' ');"
    " t.split('\\n').forEach(function (l) { window.__lines.push((k === 'error' ? 'ERROR ' : '') + l); });"
    " return real.apply(console, arguments); }; });"
    "window.addEventListener('error', function (e) { window.__lines.push('ERROR ' + e.message); });",
    WebKit2.UserContentInjectedFrames.TOP_FRAME, WebKit2.UserScriptInjectionTime.START, None, None)
content = WebKit2.UserContentManager()
content.add_script(keep)
view = WebKit2.WebView.new_with_user_content_manager(content)
settings = view.get_settings()
settings.set_enable_webgl(True)
settings.set_enable_write_console_messages_to_stdout(False)
settings.set_hardware_acceleration_policy(WebKit2.HardwareAccelerationPolicy.NEVER)
window = Gtk.Window()
window.set_default_size(768, 1024)
window.add(view)
window.show_all()


def run_js(code, timeout=20):
    """The value of a JavaScript expression (a string, number or boolean), or None."""
    out = {}
    loop = GLib.MainLoop()

    def done(v, result):
        try:
            out["v"] = v.evaluate_javascript_finish(result).to_string()
        except GLib.Error as e:
            out["e"] = e.message
        loop.quit()

    view.evaluate_javascript(code, -1, None, None, None, done)
    GLib.timeout_add(timeout * 1000, loop.quit)
    loop.run()
    if "e" in out:
        print(f"webkit: JavaScript failed: {out['e']}", flush=True)
    return out.get("v")


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        Gtk.main_iteration_do(False)
        time.sleep(0.01)


def lines():
    text = run_js("window.__lines ? window.__lines.join('\\n') : ''")
    return (text or "").split("\n")


view.load_uri(url)
end = time.time() + 600
while time.time() < end and not any(l.startswith("pomelune: the replay is over") for l in lines()):
    pump(0.5)
web_all = lines()
web = comparable(web_all)
check(any(l.startswith("pomelune: the replay is over") for l in web_all), "the replay plays to its end in WebKitGTK",
      f"{len(web)} lines")
check(scenes(web) == scenes(desktop), "the same scene changes as the desktop",
      " ".join(l.split(" ")[2] for l in scenes(web)))
check(len(last_state(web)) == 23 and last_state(web) == last_state(desktop), "the same final state")
first = next((i for i, (x, y) in enumerate(zip(web, desktop)) if x != y), None)
check(first is None and len(web) <= len(desktop), f"every dump, state and trace line alike ({len(web)})",
      "" if first is None else f"line {first + 1}: browser \"{web[first]}\", desktop \"{desktop[first]}\"")
errors = [l for l in web_all if l.startswith("ERROR ")]
check(not errors, "no console error", " | ".join(errors[:3]))


def pixels(path):
    p = GdkPixbuf.Pixbuf.new_from_file(path)
    if not p.get_has_alpha():
        p = p.add_alpha(False, 0, 0, 0)
    return p.get_width(), p.get_height(), p.get_rowstride(), p.get_pixels()



def compare(shot, what, mine, theirs, mean_bound, share_bound):
    try:
        w1, h1, s1, p1 = pixels(mine)
        w2, h2, s2, p2 = pixels(theirs)
    except GLib.Error as e:
        return check(False, f"{shot}: {what}", e.message)
    if (w1, h1) != (w2, h2):
        return check(False, f"{shot}: {what}", f"sizes differ: {w1}x{h1} against {w2}x{h2}")
    total = far = 0
    for y in range(h1):
        r1, r2 = p1[y * s1:y * s1 + w1 * 4], p2[y * s2:y * s2 + w2 * 4]
        for x in range(0, w1 * 4, 4):
            d = (abs(r1[x] - r2[x]), abs(r1[x + 1] - r2[x + 1]), abs(r1[x + 2] - r2[x + 2]))
            total += d[0] + d[1] + d[2]
            far += max(d) > FAR
    mean, share = total / (w1 * h1 * 3), far / (w1 * h1)
    return check(mean <= mean_bound and share <= share_bound, f"{shot}: {what}",
                 f"mean channel difference {mean:.2f} (at most {mean_bound}), far-off pixels {100 * share:.2f}% "
                 f"(at most {100 * share_bound}%)")


for shot in [l.split()[1] for l in open(os.path.join(replays, SCRIPT)) if l.startswith("shot ")]:
    b64 = run_js(f"(function () {{ var b = FS.readFile({shot!r}); var s = ''; for (var i = 0; i < b.length; i++)"
                 " s += String.fromCharCode(b[i]); return btoa(s); })()")
    mine = os.path.join(a.work, "webkit_" + shot)
    with open(mine, "wb") as f:
        f.write(base64.b64decode(b64 or ""))
    compare(shot, "WebKitGTK against desktop", mine, os.path.join(a.work, shot), MEAN, FAR_SHARE)
    if a.against:
        compare(shot, "WebKitGTK against Chromium", mine,
                os.path.join(a.against, f"browser_{SCRIPT.rsplit('.', 1)[0]}_{shot}"), MEAN, ENGINE_SHARE)

server.shutdown()
print(f"webkit: {passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
