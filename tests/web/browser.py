"""The pieces the browser tests and the page benchmark share: a local web
server for the page, a fresh headless Chromium, the native headless game,
and the pictures of both sides."""

import base64
import contextlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import serve_page  # noqa: E402

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'


@contextlib.contextmanager
def serve(site, content_types=None, requests=None):
    """The folder on a local server as scripts/web.sh serves it (127.0.0.1
    only); yields its address. `content_types` maps file extensions to the
    types it sends them with instead of its own; `requests`, a list, gets
    the path of every request."""
    handler = serve_page.PageHandler
    if content_types:
        handler = type('TypedHandler', (handler,), {'extensions_map': {**handler.extensions_map, **content_types}})
    if requests is not None:
        def send_head(self):
            requests.append(self.path)
            return serve_page.PageHandler.send_head(self)
        handler = type('CountingHandler', (handler,), {'send_head': send_head})
    server = serve_page.make_server(site, handler=handler, quiet=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield 'http://127.0.0.1:%d/' % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def start_browser(profile, extra_flags=()):
    """A headless Chromium with its own fresh profile folder (and any
    `extra_flags` of the caller's)."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
             '--window-size=1024,800',
             # Containers often have a small /dev/shm, which crashes the renderer.
             '--disable-dev-shm-usage']
    if os.geteuid() == 0:
        flags.append('--no-sandbox')
    for flag in flags + list(extra_flags):
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def wait_for(driver, script, timeout=20.0, what='the page'):
    """Polls a JavaScript expression until it is truthy; returns its value."""
    end = time.monotonic() + timeout
    while True:
        value = driver.execute_script('return ' + script)
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError('timed out waiting for %s (%s)' % (what, script))
        time.sleep(0.05)


def decode_grab(grab):
    return grab['width'], grab['height'], base64.b64decode(grab['rgba'])


def read_png(path):
    """An 8-bit palette PNG (as the headless game writes) as RGBA bytes."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, palette = 8, b'', b''
    width = height = 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour == 3, 'not an 8-bit palette picture: ' + path
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            up_left = previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append(row)
        previous = row
    rgba = bytearray()
    for row in rows:
        for index in row:
            rgba += palette[3 * index:3 * index + 3] + b'\xff'
    return width, height, bytes(rgba)


def differing_pixels(a, b, skip_rows_from=None):
    """How many pixels two pictures (width, height, rgba) differ in."""
    (wa, ha, pa), (wb, hb, pb) = a, b
    assert (wa, ha) == (wb, hb), 'sizes differ: %dx%d and %dx%d' % (wa, ha, wb, hb)
    last = ha if skip_rows_from is None else min(ha, skip_rows_from)
    count = 0
    for i in range(0, wa * last * 4, 4):
        if pa[i:i + 3] != pb[i:i + 3]:
            count += 1
    return count


def run_native(game, script, files=None, status=0):
    """The native game, headless, with `script` in a fresh copy of its game
    folder (without a configuration unless `files` brings one), which must
    end with `status`; returns the folder, where its shots are."""
    work = tempfile.mkdtemp(prefix='torveld3-native-')
    folder = os.path.join(work, 'game')
    shutil.copytree(os.path.dirname(game), folder)
    for name, content in (files or {}).items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(content)
    with open(os.path.join(work, 'run.script'), 'w') as f:
        f.write(script)
    program = os.path.join(folder, os.path.basename(game))
    result = subprocess.run([program, '--headless', '--script', os.path.join(work, 'run.script')],
                            cwd=folder, capture_output=True, timeout=300)
    if result.returncode != status:
        raise AssertionError('the native run ended with %d, not %d: %s' % (result.returncode, status, result.stderr))
    return folder
