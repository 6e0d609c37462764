#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 as a web server should: each file's
precompressed copy (FILE.gz, made by the build) to a browser that takes
gzip, with the file's own content type and its length as it is
(X-Uncompressed-Length, for the page's loading screen: the body's own
length is the compressed one), and headers that make the browser ask again
each time (a file it has is then answered "not modified", 304): the names
are not versioned, so a file may change under the same name.

Usage: serve_page.py [--port N] SITE_DIR     (scripts/web.sh starts it)
"""

import argparse
import email.utils
import functools
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.json': 'application/json',
    '.gz': 'application/gzip',
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {'': 'application/octet-stream', **TYPES}

    def log_message(self, *args):
        if not getattr(self.server, 'quiet', False):
            super().log_message(*args)

    def end_headers(self):
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            self.send_error(404, 'File not found')
            return None
        packed = path + '.gz'
        gzip = os.path.isfile(packed) and self.takes_gzip()
        served = packed if gzip else path
        stat = os.stat(served)
        tag = '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)
        if self.not_modified(tag, stat):
            self.send_response(304)
            self.common_headers(tag, stat, gzip)
            self.end_headers()
            return None
        f = open(served, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Length', str(stat.st_size))
        if gzip:
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('X-Uncompressed-Length', str(os.path.getsize(path)))
        self.common_headers(tag, stat, gzip)
        self.end_headers()
        return f

    def not_modified(self, tag, stat):
        """Whether the browser's copy is the file as it is (its tag, else its
        time, which only counts whole seconds)."""
        if 'If-None-Match' in self.headers:
            return tag in [t.strip() for t in self.headers['If-None-Match'].split(',')]
        try:
            since = email.utils.parsedate_to_datetime(self.headers.get('If-Modified-Since', ''))
        except (TypeError, ValueError):
            return False
        return since is not None and int(stat.st_mtime) <= since.timestamp()

    def common_headers(self, tag, stat, gzip):
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')

    def takes_gzip(self):
        for part in self.headers.get('Accept-Encoding', '').split(','):
            name, _, params = part.strip().partition(';')
            if name.strip().lower() in ('gzip', '*'):
                return params.replace(' ', '') not in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000')
        return False


class PageServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of a file (a closed tab)
        # is nothing to report.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def make_server(site, port=0, handler=PageHandler, quiet=False):
    """A threading server for `site` on 127.0.0.1 (`port` 0: any free one)."""
    server = PageServer(('127.0.0.1', port), functools.partial(handler, directory=site))
    server.quiet = quiet
    return server


def main():
    parser = argparse.ArgumentParser(description='Serves the built page on 127.0.0.1.')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('site')
    args = parser.parse_args()
    server = make_server(os.path.abspath(args.site), args.port)
    print('Serving the game at http://127.0.0.1:%d/ (Ctrl+C stops)' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
