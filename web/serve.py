#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 (the browser build of Pomelune), .wasm as application/wasm, the web
app's manifest as application/manifest+json, and the service worker never from a cache.

serve.py --dir DIR [--port N]: without --port, 8080 or the next free port. Prints the address once
it listens ("pomelune: open http://127.0.0.1:PORT/").
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".txt": "text/plain; charset=utf-8",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
    }

    def end_headers(self):
        # A rebuilt game shows on the next reload; the worker's script is looked at afresh every
        # time, so a new version is always found (the worker keeps the rest for offline play).
        worker = self.path.split("?", 1)[0].endswith("/sw.js")
        self.send_header("Cache-Control", "no-cache, no-store, max-age=0" if worker else "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--port", type=int)
    a = ap.parse_args()
    handler = functools.partial(Handler, directory=a.dir)
    ports = [a.port] if a.port else range(8080, 8180)
    for port in ports:
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError:
            continue
    else:
        sys.exit("pomelune: no free port to serve on")
    print(f"pomelune: open http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
