#!/usr/bin/env python3
"""Serves the web page (build/web/site) on this machine's loopback address.

Usage: tools/web/serve.py [DIR] [--port N] [--host ADDR] [--quiet]
Port 0 picks a free one. Prints "serving DIR at URL" once it listens, then
serves until stopped. Files go out with the types browsers insist on
(application/wasm for streaming compiles) and "no-cache", so a rebuilt page
is picked up at once while an unchanged file costs only a 304.
"""

import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".css": "text/css",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if not self.quiet:
            super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(here, "..", "..", "build", "web", "site")
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("dir", nargs="?", default=default_dir)
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--quiet", action="store_true")
    a = p.parse_args()
    site = os.path.abspath(a.dir)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no index.html in {site} (build it: scripts/build web)")
    Handler.quiet = a.quiet
    handler = functools.partial(Handler, directory=site)
    with http.server.ThreadingHTTPServer((a.host, a.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serving {site} at http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
