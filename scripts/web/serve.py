#!/usr/bin/env python3
"""Serves the browser page of the game on 127.0.0.1: the page's own files and nothing else.

Usage: scripts/web/serve.py [FOLDER] [--port PORT] [--quiet]
       scripts/web/serve.py [FOLDER] --sizes      prints the served files' sizes and ends
  FOLDER  the page's build folder (default: build-web/game)
  PORT    the port to listen on (default 8000; 0 lets the system choose one)

Only the names in PAGE_FILES are served; every other path answers 404, with no directory listing. A request's
path is compared with those names and never joined onto the folder, so no path reaches another file. A file
with a ".gz" beside it (the build writes them with gzip -9 -n) is sent as that body with Content-Encoding:
gzip when the request's Accept-Encoding takes gzip, else as the plain file. Python's standard library only.
"""
import argparse
import http.server
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HOST = "127.0.0.1"

# Every file a visit loads, with its Content-Type.
PAGE_FILES = {
    "tavrel.html": "text/html; charset=utf-8",
    "tavrel.js": "text/javascript; charset=utf-8",
    "tavrel.wasm": "application/wasm",
    "tavrel.data": "application/octet-stream",
    "favicon.svg": "image/svg+xml",
    "icon.png": "image/png",
}


def accepts_gzip(header):
    """Whether an Accept-Encoding value takes gzip: named with a q above 0, or through '*' when not named."""
    named = star = None
    for item in (header or "").split(","):
        coding, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        coding = coding.strip().lower()
        if coding in ("gzip", "x-gzip"):
            named = q > 0
        elif coding == "*":
            star = q > 0
    return named if named is not None else bool(star)


def page_handler(folder, quiet=False):
    """A request handler class serving PAGE_FILES from folder."""
    folder = os.path.abspath(folder)

    class PageHandler(http.server.BaseHTTPRequestHandler):
        server_version = "TavrelPage"
        sys_version = ""
        protocol_version = "HTTP/1.1"  # connections kept between the page's requests; every answer has a length

        def do_GET(self):
            self.answer(send_body=True)

        def do_HEAD(self):
            self.answer(send_body=False)

        def answer(self, send_body):
            # The name is taken from our table, never from the request: the path only selects an entry.
            name = self.path.partition("?")[0].removeprefix("/")
            if name not in PAGE_FILES:
                return self.not_found(send_body)
            plain = os.path.join(folder, name)
            packed = plain + ".gz"
            try:
                plain_stat = os.stat(plain)
            except OSError:
                return self.not_found(send_body)
            encoding = None
            if accepts_gzip(self.headers.get("Accept-Encoding")):
                try:
                    # A .gz older than its file is left from an earlier build: the plain file is sent then.
                    if os.stat(packed).st_mtime_ns >= plain_stat.st_mtime_ns:
                        encoding = "gzip"
                except OSError:
                    pass
            try:
                with open(packed if encoding else plain, "rb") as f:
                    body = f.read()
            except OSError:
                return self.not_found(send_body)
            tag = f'"{plain_stat.st_mtime_ns:x}-{plain_stat.st_size:x}{"-gz" if encoding else ""}"'
            if tag in (t.strip() for t in self.headers.get("If-None-Match", "").split(",")):
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", PAGE_FILES[name])
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            # Kept, but asked again at every visit: a rebuilt page is taken at once.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def not_found(self, send_body):
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def log_message(self, *args):
            if not quiet:
                super().log_message(*args)

    return PageHandler


def print_sizes(folder):
    """The served files' sizes, as a visit sends them (the .gz where there is one) and unpacked."""
    sent_total = plain_total = 0
    print(f"{'file':<22}{'bytes':>12}{'sent':>12}")
    for name in PAGE_FILES:
        plain = os.path.getsize(os.path.join(folder, name))
        packed = os.path.join(folder, name + ".gz")
        sent = os.path.getsize(packed) if os.path.exists(packed) else plain
        print(f"{name:<22}{plain:>12}{sent:>12}")
        sent_total += sent
        plain_total += plain
    print(f"{'the page':<22}{plain_total:>12}{sent_total:>12}")


def make_server(folder, port=8000, quiet=False):
    """A threading HTTP server for the page in folder on 127.0.0.1:port (port 0: a free one); call serve_forever."""
    server = http.server.ThreadingHTTPServer((HOST, port), page_handler(folder, quiet))
    server.daemon_threads = True
    return server


def main():
    parser = argparse.ArgumentParser(description="Serves the game's browser page on 127.0.0.1.")
    parser.add_argument("folder", nargs="?", default=os.path.join(ROOT, "build-web", "game"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--sizes", action="store_true", help="print the served files' sizes and end")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "tavrel.html")):
        sys.exit(f"no page in {args.folder}: run scripts/web/build-game.sh first")
    if args.sizes:
        return print_sizes(args.folder)
    with make_server(args.folder, args.port, args.quiet) as server:
        print(f"== serving {os.path.abspath(args.folder)}: http://{HOST}:{server.server_address[1]}/tavrel.html "
              "(Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
