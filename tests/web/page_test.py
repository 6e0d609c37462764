#!/usr/bin/env python3
"""The game's page in a real headless Chromium: start-up, the configuration
dialog by keys and by mouse, a game with pause and Ctrl+R, the name entry
kept in IndexedDB over a reload, F1 in the page, the help viewer by mouse,
the self-check of the module, the page's pictures against the headless
game's screenshots, and a shot's trail, which only a window or a page shows.

Usage: page_test.py SITE_DIR TEST_SITE_DIR NATIVE_PROGRAM
  SITE_DIR        the page as `bash scripts/web.sh build DIR TEST_DIR` leaves it in DIR
  TEST_SITE_DIR   and the tests' page, with the script hook, in TEST_DIR
  NATIVE_PROGRAM  the native game in its game folder (build-ci/game/torveld3); the
                  build's tests/scaled_screenshot beside it compares the page's picture with
                  the native scaler's
"""

import base64
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

SITE = TEST_SITE = NATIVE = SCALED_SCREENSHOT = None
TEXT_COLUMNS, TEXT_ROWS = 80, 25
# The configuration dialog's clock in the bottom rows runs on the host's
# time: pictures of the dialog are compared above this pixel row.
CLOCK_ROWS = 23 * 16

# See PageTest.fewest_differing.
FEWEST_DIFFERING = """
const [expected, width, height, rows, ms, done] = arguments;
const want = atob(expected);
const end = performance.now() + ms;
let fewest = width * height;
(function look() {
  const picture = torveld.grab();
  if (picture.width === width && picture.height === height) {
    const have = atob(picture.rgba);
    let count = 0;
    for (let i = 0; i < width * rows * 4; i += 4) {
      if (have[i] !== want[i] || have[i + 1] !== want[i + 1] || have[i + 2] !== want[i + 2]) count++;
    }
    fewest = Math.min(fewest, count);
  }
  if (fewest === 0 || performance.now() > end) done(fewest);
  else setTimeout(look, 10);
})();
"""

# Keeps every picture the program presents while the shot "before.png" is
# taken and "after.png" is not yet (installed before the page's own script).
KEEP_PRESENTED = """
let page;
window.presented = [];
Object.defineProperty(window, 'torveld', {
  configurable: true,
  get: () => page,
  set: (p) => {
    page = p;
    const present = p.present;
    p.present = (...args) => {
      present(...args);
      if ('before.png' in p.shots && !('after.png' in p.shots)) window.presented.push(p.grab());
    };
  },
});
"""


class PageTest(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix='torveld3-profile-')
        self.driver = browser.start_browser(self.profile)
        self.addCleanup(shutil.rmtree, self.profile, True)
        self.addCleanup(self.driver.quit)

    def open(self, address, query=''):
        self.driver.get(address + 'index.html' + query)
        browser.wait_for(self.driver, 'window.torveld && torveld.firstFrameAt() >= 0', what='the first frame')
        self.screen = self.driver.find_element(By.ID, 'screen')

    def open_help(self, address):
        """The page at the configuration dialog's help viewer (F1)."""
        self.open(address)
        self.keys('n')
        time.sleep(1)
        self.keys(Keys.F1)
        time.sleep(1)

    def keys(self, *keys, pause=0.15):
        for key in keys:
            self.screen.send_keys(key)
            time.sleep(pause)

    def grab(self):
        return browser.decode_grab(self.driver.execute_script('return torveld.grab()'))

    def fewest_differing(self, expected, skip_rows_from, seconds=1.0):
        """The fewest pixels in which the canvas differs from the picture
        `expected` over `seconds`, as browser.differing_pixels counts them.
        The text cursor blinks on the host's clock, so the page shows either
        phase: the page itself looks every few milliseconds (a grab through
        the driver takes as long as a blink)."""
        width, height, rgba = expected
        self.driver.set_script_timeout(seconds + 10)
        return self.driver.execute_async_script(FEWEST_DIFFERING, base64.b64encode(rgba).decode('ascii'),
                                                width, height, min(height, skip_rows_from), seconds * 1000)

    def wait_for_picture(self, width, what):
        browser.wait_for(self.driver, 'torveld.grab().width === %d' % width, what=what)

    def saved(self, name):
        """The bytes of a file in the page's save folder, or None."""
        data = self.driver.execute_script(
            "try { return Array.from(FS.readFile('/save/%s')); } catch (e) { return null; }" % name)
        return None if data is None else bytes(data)

    def click_cell(self, column, row):
        """A left click in the middle of a text cell (counted from 1) of the
        picture, where the page placed it on the canvas."""
        view, canvas = self.driver.execute_script(
            'const s = document.getElementById("screen"); return [torveld.view(), [s.width, s.height]]')
        size = self.screen.size
        x = (view['x'] + (column - 0.5) / TEXT_COLUMNS * view['w']) * size['width'] / canvas[0] - size['width'] / 2
        y = (view['y'] + (row - 0.5) / TEXT_ROWS * view['h']) * size['height'] / canvas[1] - size['height'] / 2
        ActionChains(self.driver).move_to_element_with_offset(self.screen, int(x), int(y)).click().perform()

    def console(self):
        return [entry['message'] for entry in self.driver.get_log('browser')]


def find_text(dump, text):
    """(column, row) of `text` on a headless text dump, counted from 1."""
    for row, line in enumerate(dump.splitlines()[:TEXT_ROWS], start=1):
        column = line.find(text)
        if column >= 0:
            return column + 1, row
    raise AssertionError('%r is not on the screen' % text)


class PlayTest(PageTest):
    def test_a_player_configures_plays_and_keeps_the_high_score_over_a_reload(self):
        native = browser.run_native(NATIVE, 'key n\nwait 1\ntext dialog.txt\n')
        with open(os.path.join(native, 'dialog.txt'), encoding='utf-8') as f:
            speaker = find_text(f.read(), 'SPEAKER')
        with browser.serve(SITE) as address:
            self.open(address)
            self.keys('n')
            time.sleep(1)
            # VGA by keys, the speaker by a click, OK by Enter.
            self.keys(Keys.DOWN, Keys.DOWN, Keys.TAB)
            self.click_cell(*speaker)
            time.sleep(0.3)
            self.keys(Keys.ENTER)
            browser.wait_for(self.driver, 'torveld.syncs >= 1', what='the configuration kept')
            self.assertEqual(self.saved('TORVELD3.CFG'), b'VGA SPEAKER\r\n')

            self.wait_for_picture(320, 'the title screen')
            time.sleep(1)
            self.driver.execute_script('window.samePage = true')
            self.keys('x', Keys.SPACE)
            time.sleep(1)
            for _ in range(6):
                self.keys(Keys.RIGHT, pause=0.4)
            self.assertGreater(self.driver.execute_script('return torveld.audioBlocks'), 0,
                               'the speaker sounds through Web Audio')
            self.keys('p')
            time.sleep(0.5)
            paused = self.grab()
            time.sleep(1)
            self.assertEqual(browser.differing_pixels(paused, self.grab()), 0, 'the pause holds the game')
            self.keys('a')
            time.sleep(0.5)
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('r').key_up(Keys.CONTROL).perform()
            time.sleep(1.5)
            self.assertTrue(self.driver.execute_script('return window.samePage === true'),
                            'Ctrl+R went to the game, not to the browser')
            syncs = self.driver.execute_script('return torveld.syncs')
            self.keys(*'Webby', Keys.ENTER, pause=0.25)
            browser.wait_for(self.driver, 'torveld.syncs > %d' % syncs, what='the high scores kept')
            scores = self.saved('TORVELD3.HSC')
            self.assertIsNotNone(scores)
            self.assertEqual(scores.split(b'\r\n')[0], b'Webby')

            # A new visit finds the table as it was left.
            self.driver.refresh()
            browser.wait_for(self.driver, 'window.torveld && torveld.firstFrameAt() >= 0', what='the reload')
            self.screen = self.driver.find_element(By.ID, 'screen')
            self.assertEqual(self.saved('TORVELD3.HSC'), scores)
            self.keys('n')
            self.wait_for_picture(320, 'the title screen after the reload')
            time.sleep(2)
            page = self.grab()
        native = browser.run_native(NATIVE, 'key n\nwait 3\nshot title.png\n', {
            'TORVELD3.CFG': b'VGA SPEAKER\r\n', 'TORVELD3.HSC': scores})
        self.assertEqual(browser.differing_pixels(page, browser.read_png(os.path.join(native, 'title.png'))), 0,
                         'the title screen shows the table with the new name')

    def test_f1_opens_the_help_viewer_in_the_page(self):
        native = browser.run_native(NATIVE, 'key n\nwait 1\nshot dialog.png\nkey F1\nwait 1\nshot help.png\n')
        help_shot = browser.read_png(os.path.join(native, 'help.png'))
        dialog_shot = browser.read_png(os.path.join(native, 'dialog.png'))
        with browser.serve(SITE) as address:
            self.open_help(address)
            page = self.grab()
            self.assertEqual(len(self.driver.window_handles), 1)
            self.assertTrue(self.driver.current_url.startswith(address))
        self.assertLess(browser.differing_pixels(page, help_shot, CLOCK_ROWS), 100)
        self.assertGreater(browser.differing_pixels(page, dialog_shot, CLOCK_ROWS), 1000)


class HelpMouseTest(PageTest):
    """The mouse in the help viewer of the configuration dialog: each step's
    clicks go to the canvas, and the page must then show what the headless
    game shows after the same clicks."""
    OPEN = ['key n', 'wait 1', 'key F1', 'wait 1']

    @staticmethod
    def steps(dump):
        """(name, cells clicked) in order, found on the viewer's first screen."""
        down = find_text(dump, '\u2193')  # the vertical bar's down arrow
        link = find_text(dump, '\u25c4Sound')
        return [
            ('the down arrow, twice', [down, down]),
            ('the last cell of the vertical track', [(down[0], down[1] - 2)]),
            ('the middle of the horizontal track', [(down[0] - 22, down[1])]),
            ('a link in the text', [(link[0] + 1, link[1])]),
            ('outside the box, on a blank cell of the dialog', [(down[0] + 8, down[1] - 8)]),
        ]

    def test_clicks_on_the_bars_a_link_and_outside_do_what_they_do_in_the_headless_game(self):
        native = browser.run_native(NATIVE, '\n'.join(self.OPEN + ['text help.txt', '']))
        with open(os.path.join(native, 'help.txt'), encoding='utf-8') as f:
            steps = self.steps(f.read())
        script = self.OPEN + ['shot 0.png']
        for number, (_, cells) in enumerate(steps, start=1):
            for cell in cells:
                script += ['click %d %d' % cell, 'wait 0.5']
            script.append('shot %d.png' % number)
        native = browser.run_native(NATIVE, '\n'.join(script + ['']))
        shots = [browser.read_png(os.path.join(native, '%d.png' % n)) for n in range(len(steps) + 1)]
        with browser.serve(SITE) as address:
            self.open_help(address)
            self.assertEqual(self.fewest_differing(shots[0], CLOCK_ROWS), 0, 'the viewer opened')
            for number, (name, cells) in enumerate(steps, start=1):
                with self.subTest(step=name):
                    self.assertGreater(browser.differing_pixels(shots[number - 1], shots[number], CLOCK_ROWS), 0,
                                       'the click changes the headless screen')
                    for cell in cells:
                        self.click_cell(*cell)
                        time.sleep(0.3)  # one click at a time: each is a press and a release
                    self.assertEqual(self.fewest_differing(shots[number], CLOCK_ROWS), 0)


class ViewTest(PageTest):
    # The canvas's size and the picture's place on it, in device pixels.
    CANVAS = ('const s = document.getElementById("screen"); const r = s.getBoundingClientRect();'
              'return [s.width, s.height, r.left, r.top, r.width, r.height, torveld.view()]')

    def scaled_differs_in(self, shot_file, picture, view, left, top):
        """Pixels of the screenshot's picture other than the native scaler's."""
        width, height, rgba = picture
        with tempfile.NamedTemporaryFile(suffix='.rgba') as f:
            f.write(rgba)
            f.flush()
            result = subprocess.run([SCALED_SCREENSHOT, f.name, str(width), str(height), shot_file,
                                     str(left + view['x']), str(top + view['y']), str(view['w']), str(view['h'])],
                                    capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return int(result.stdout)

    def test_the_screen_shows_the_native_scalers_picture_at_each_pixel_ratio(self):
        work = tempfile.mkdtemp(prefix='torveld3-shots-')
        self.addCleanup(shutil.rmtree, work, True)
        with browser.serve(SITE) as address:
            self.open(address)
            # The ratio changes while the page is open, as with a zoom or
            # another display.
            for ratio in [1, 2, 3]:
                with self.subTest(ratio=ratio):
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': 1024, 'height': 800, 'deviceScaleFactor': ratio, 'mobile': False})
                    browser.wait_for(self.driver, 'document.getElementById("screen").width === Math.round('
                                     'document.getElementById("screen").getBoundingClientRect().width * %d)' % ratio,
                                     what='the canvas at ratio %d' % ratio)
                    time.sleep(0.3)
                    # The cursor blinks: a screenshot between two equal grabs.
                    for _ in range(5):
                        before = self.grab()
                        shot = self.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})
                        canvas = self.driver.execute_script(self.CANVAS)
                        if self.grab() == before:
                            break
                    shot_file = os.path.join(work, '%d.png' % ratio)
                    with open(shot_file, 'wb') as f:
                        f.write(base64.b64decode(shot['data']))
                    view = canvas[6]
                    self.assertEqual(canvas[:2], [round(canvas[4] * ratio), round(canvas[5] * ratio)],
                                     'one canvas pixel to a pixel of the display')
                    self.assertGreater(view['w'], 720 * ratio * 0.75)
                    self.assertEqual(self.scaled_differs_in(shot_file, before, view, round(canvas[2] * ratio),
                                                            round(canvas[3] * ratio)), 0)

    def test_the_picture_fills_the_window_at_4_to_3_and_goes_fullscreen(self):
        with browser.serve(SITE) as address:
            self.open(address)
            for window in [(1024, 800), (700, 900), (1600, 700)]:
                with self.subTest(window=window):
                    self.driver.set_window_size(*window)
                    time.sleep(0.3)
                    width, height, _, _, css_width, css_height, view = self.driver.execute_script(self.CANVAS)
                    self.assertEqual([width, height], [round(css_width), round(css_height)])
                    # As large as the canvas allows, in the middle of it.
                    self.assertAlmostEqual(view['w'] / view['h'], 4 / 3, delta=0.01)
                    self.assertTrue(view['w'] == width or view['h'] == height, (width, height, view))
                    self.assertLessEqual(abs(2 * view['x'] + view['w'] - width), 1)
                    self.assertLessEqual(abs(2 * view['y'] + view['h'] - height), 1)
            self.driver.find_element(By.ID, 'fullscreen').click()
            browser.wait_for(self.driver, 'document.fullscreenElement !== null', what='fullscreen')
            self.assertEqual(self.driver.switch_to.active_element, self.screen, 'the keys still go to the game')


class PictureTest(PageTest):
    SCRIPT = '\n'.join([
        'key n', 'wait 1', 'shot dialog.png',
        'key Down', 'key Down', 'key Tab', 'click %d %d', 'wait 0.5', 'shot chosen.png',
        'key Enter', 'wait 2', 'shot title.png',
        'key x', 'key Space', 'wait 3', 'shot play.png',
        'key p', 'wait 1', 'shot pause.png',
        'key a', 'wait 1', 'key Right', 'wait 1', 'shot later.png', ''])

    def test_the_page_shows_what_the_headless_game_shows_on_the_same_clock(self):
        native = browser.run_native(NATIVE, 'key n\nwait 1\ntext dialog.txt\n')
        with open(os.path.join(native, 'dialog.txt'), encoding='utf-8') as f:
            script = self.SCRIPT % find_text(f.read(), 'SPEAKER')
        native = browser.run_native(NATIVE, script)
        with browser.serve(TEST_SITE) as address:
            self.open(address, '?script=' + urllib.parse.quote(script))
            browser.wait_for(self.driver, "torveld.endedWith !== undefined", timeout=120, what='the script')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 0)
            shots = self.driver.execute_script('return torveld.shots')
        names = [line.split()[1] for line in script.splitlines() if line.startswith('shot ')]
        self.assertEqual(sorted(shots), sorted(names))
        for name in names:
            with self.subTest(shot=name):
                expected = browser.read_png(os.path.join(native, name))
                self.assertEqual(browser.differing_pixels(browser.decode_grab(shots[name]), expected), 0)

    def test_a_script_that_breaks_while_it_runs_ends_with_its_status(self):
        # A value the registry refuses is found only when the poke runs.
        script = 'key n\nwait 1\npoke ToolkitState.CursorStyle 1e9\nwait 1\n'
        browser.run_native(NATIVE, script, status=2)
        with browser.serve(TEST_SITE) as address:
            self.open(address, '?script=' + urllib.parse.quote(script))
            browser.wait_for(self.driver, 'torveld.endedWith !== undefined', timeout=30, what='the script')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 2, 'as the headless game')


class TrailTest(PageTest):
    # A game with the bug spray in hand and the piece held still: the shot
    # crosses the well and leaves nothing behind, so the pictures before and
    # after it are the same and only the trail comes between them.
    SCRIPT = '\n'.join([
        'key n', 'wait 1', 'key Enter', 'wait 2', 'key x', 'key Space', 'wait 1',
        'poke FallInterval 1000', 'poke GunKind 109', 'wait 1', 'shot before.png',
        'key f', 'wait 2', 'shot after.png', ''])

    def test_the_shots_trail_is_shown_for_a_frame_though_the_program_wipes_it_at_once(self):
        native = browser.run_native(NATIVE, self.SCRIPT)
        before = browser.read_png(os.path.join(native, 'before.png'))
        self.assertEqual(browser.differing_pixels(before, browser.read_png(os.path.join(native, 'after.png'))), 0,
                         'the headless game never shows the trail')
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': KEEP_PRESENTED})
        with browser.serve(TEST_SITE) as address:
            self.open(address, '?script=' + urllib.parse.quote(self.SCRIPT))
            browser.wait_for(self.driver, 'torveld.endedWith !== undefined', timeout=60, what='the script')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 0)
            shots = self.driver.execute_script('return torveld.shots')
            presented = [browser.decode_grab(p) for p in self.driver.execute_script('return window.presented')]
            last = browser.decode_grab(self.driver.execute_script('return torveld.grab()'))
        for name in ['before.png', 'after.png']:
            self.assertEqual(browser.differing_pixels(browser.decode_grab(shots[name]), before), 0, name)
        trails = [p for p in presented if browser.differing_pixels(p, before) > 0]
        self.assertTrue(trails, 'no picture between the shots showed the trail')
        width, height, _ = before
        rows = {i // 4 // width for i in range(0, width * height * 4, 4)
                if trails[0][2][i:i + 3] != before[2][i:i + 3]}
        self.assertLessEqual(max(rows) - min(rows), height // 10, 'the trail is one row of the well')
        self.assertEqual(browser.differing_pixels(last, before), 0, 'the trail is gone again')


class SelfCheckTest(PageTest):
    def test_a_changed_module_is_refused(self):
        site = tempfile.mkdtemp(prefix='torveld3-site-')
        self.addCleanup(shutil.rmtree, site, True)
        shutil.copytree(SITE, site, dirs_exist_ok=True)
        module = os.path.join(site, 'torveld3.wasm')
        with open(module, 'rb') as f:
            data = bytearray(f.read())
        text = data.find(b'Please install a fresh copy')
        self.assertGreater(text, 0)
        data[text] = ord('p')  # still a valid module, with other bytes
        with open(module, 'wb') as f:
            f.write(data)
        with open(module + '.gz', 'wb') as f:
            f.write(gzip.compress(data))
        with browser.serve(site) as address:
            self.open(address)
            time.sleep(0.5)
            console = self.console()
            self.assertTrue(any('STOP in RefuseToRun' in m for m in console), f'the self-check stopped it: {console}')
            self.keys('n')
            browser.wait_for(self.driver, 'torveld.endedWith !== undefined', what='the end page')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 1)
            self.assertTrue(self.driver.find_element(By.ID, 'ended').is_displayed())
            self.assertFalse(self.driver.find_element(By.ID, 'screen').is_displayed())

    # The module's type as the server sends it: the page compiles it while it
    # downloads, or (another type) from its bytes once they are in.
    MODULE_TYPES = ['application/wasm', 'application/octet-stream']

    def test_the_module_as_built_passes_and_the_program_ends_to_the_end_page(self):
        for module_type in self.MODULE_TYPES:
            with self.subTest(module_type=module_type), browser.serve(SITE, {'.wasm': module_type}) as address:
                self.open(address)
                self.keys(Keys.ESCAPE)  # at the diskette question: the program's end
                browser.wait_for(self.driver, 'torveld.endedWith !== undefined', what='the end page')
                self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 0)
                again = self.driver.find_element(By.ID, 'again')
                self.assertTrue(again.is_displayed())
                again.click()
                browser.wait_for(self.driver, 'window.torveld && torveld.firstFrameAt() >= 0', what='a new start')
                self.assertIsNone(self.driver.execute_script('return torveld.endedWith'))


# What the server says each kind of file is.
CONTENT_TYPES = {
    '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
}


def fetch(address, name, headers):
    """(status, headers, body) of a request to the page's server."""
    request = urllib.request.Request(address + name, headers=headers)
    try:
        with urllib.request.urlopen(request) as response:
            return response.status, response.headers, response.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers, e.read()


class ServeTest(unittest.TestCase):
    """The page as scripts/web.sh serves it, asked without a browser."""

    def test_each_file_comes_compressed_with_its_type_and_is_checked_again_each_time(self):
        with browser.serve(SITE) as address:
            for name in sorted(n for n in os.listdir(SITE) if not n.endswith('.gz')):
                with self.subTest(file=name):
                    with open(os.path.join(SITE, name), 'rb') as f:
                        data = f.read()
                    kind = CONTENT_TYPES[os.path.splitext(name)[1]]
                    packed = not name.endswith('.png')  # pictures are compressed already
                    self.assertEqual(os.path.exists(os.path.join(SITE, name + '.gz')), packed)
                    status, headers, body = fetch(address, name, {'Accept-Encoding': 'gzip, deflate, br'})
                    self.assertEqual(status, 200)
                    self.assertEqual(headers['Content-Type'].split(';')[0], kind)
                    self.assertEqual(headers.get('Content-Encoding'), 'gzip' if packed else None)
                    self.assertEqual(gzip.decompress(body) if packed else body, data)
                    self.assertEqual(headers['Cache-Control'], 'no-cache')
                    for asked in [{'If-None-Match': headers['ETag']}, {'If-Modified-Since': headers['Last-Modified']}]:
                        status, _, _ = fetch(address, name, {'Accept-Encoding': 'gzip', **asked})
                        self.assertEqual(status, 304, 'an unchanged file is not sent again')
                    # A client without gzip gets the file itself.
                    status, headers, body = fetch(address, name, {'Accept-Encoding': 'gzip;q=0'})
                    self.assertEqual((status, headers.get('Content-Encoding'), body), (200, None, data))


class TestHookTest(PageTest):
    # A link that would choose EGA in the configuration dialog and save it.
    LINK = 'key n\nwait 1\nkey Down\nkey Enter\nwait 1\n'

    def test_only_the_tests_page_runs_a_script_from_its_address(self):
        native = browser.run_native(NATIVE, 'wait 1\nshot first.png\n')
        first = browser.read_png(os.path.join(native, 'first.png'))
        for site, runs in [(SITE, False), (TEST_SITE, True)]:
            with self.subTest(site=os.path.basename(site)), browser.serve(site) as address:
                self.open(address, '?script=' + urllib.parse.quote(self.LINK))
                if runs:
                    browser.wait_for(self.driver, 'torveld.endedWith !== undefined', what='the script')
                    self.assertEqual(self.saved('TORVELD3.CFG'), b'EGA NONE\r\n')
                    continue
                time.sleep(2)
                self.assertIsNone(self.driver.execute_script('return torveld.endedWith'))
                self.assertIsNone(self.saved('TORVELD3.CFG'))
                self.assertEqual(self.fewest_differing(first, CLOCK_ROWS), 0, 'the game waits for the player')


class SaveStoreTest(PageTest):
    """Files put in the page's save folder by anything but the program."""
    DAMAGED_TABLE = b'AAA\r\n12\r\n'
    # name, files planted in the browser's save folder, the same run's
    # files in the native game's folder, and its exit status after a key.
    CASES = [
        ('data files', {'SHAPES.DAT': b'not shapes\r\n', 'VGA.DAT': b'\0' * 10, 'TORVELD3.DOC': b''}, {}, 0),
        ('a damaged high-score table', {'TORVELD3.HSC': DAMAGED_TABLE}, {'TORVELD3.HSC': DAMAGED_TABLE}, 1),
    ]
    SCRIPT = 'key n\nwait 1\nkey Enter\nwait 3\nshot after.png\n'

    def plant(self, files):
        error = self.driver.execute_async_script("""
            const [files, done] = arguments;
            for (const [name, bytes] of Object.entries(files)) FS.writeFile('/save/' + name, new Uint8Array(bytes));
            FS.syncfs(false, (error) => done(error ? String(error) : ''));
            """, {name: list(data) for name, data in files.items()})
        self.assertEqual(error, '')

    def test_only_the_programs_own_files_come_back_and_a_damaged_one_is_met_as_on_the_desktop(self):
        for name, planted, native_files, status in self.CASES:
            with self.subTest(files=name):
                native = browser.run_native(NATIVE, self.SCRIPT + 'key Space\nwait 1\n', native_files, status)
                after = browser.read_png(os.path.join(native, 'after.png'))
                with browser.serve(SITE) as address:
                    self.open(address)
                    self.plant(planted)
                    self.open(address)
                    self.keys('n')
                    time.sleep(1)
                    self.keys(Keys.ENTER)
                    self.assertEqual(self.fewest_differing(after, CLOCK_ROWS, seconds=4), 0)
                    self.keys(Keys.SPACE)
                    if status:
                        browser.wait_for(self.driver, 'torveld.endedWith !== undefined', what='the end')
                    time.sleep(0.5)
                    self.assertEqual(self.driver.execute_script('return torveld.endedWith'), status or None)


class TwoTabsTest(PageTest):
    NOTICE = 'document.getElementById("notice").hidden ? "" : document.getElementById("notice").textContent'

    def choose(self, downs):
        """Answers the diskette question, chooses a graphics mode in the
        dialog and saves it."""
        self.screen = self.driver.find_element(By.ID, 'screen')
        self.keys('n')
        time.sleep(1)
        self.keys(*[Keys.DOWN] * downs, Keys.ENTER)

    def test_a_second_tab_takes_the_saves_over_and_the_first_then_keeps_nothing(self):
        with browser.serve(SITE) as address:
            self.open(address)
            first = self.driver.current_window_handle
            self.driver.switch_to.new_window('tab')
            self.driver.get(address + 'index.html')
            notice = browser.wait_for(self.driver, self.NOTICE, what='the notice of the second tab')
            self.assertIn('open in another tab', notice)
            time.sleep(1)
            self.assertLess(self.driver.execute_script('return torveld.firstFrameAt()'), 0, 'the game waits')
            self.driver.find_element(By.CSS_SELECTOR, '#notice button').click()
            browser.wait_for(self.driver, 'torveld.firstFrameAt() >= 0', what='the game in the second tab')
            self.assertEqual(self.driver.execute_script('return ' + self.NOTICE), '')
            second = self.driver.current_window_handle
            self.choose(2)  # VGA
            browser.wait_for(self.driver, 'torveld.syncs >= 1', what='the second tab\'s save')

            self.driver.switch_to.window(first)
            self.assertIn('now played in another tab', self.driver.execute_script('return ' + self.NOTICE))
            self.choose(1)  # EGA, which must not reach the storage
            time.sleep(1.5)
            self.assertEqual(self.saved('TORVELD3.CFG'), b'EGA NONE\r\n', 'the first tab saved for itself')
            self.driver.close()

            self.driver.switch_to.window(second)
            self.open(address)
            self.assertEqual(self.saved('TORVELD3.CFG'), b'VGA NONE\r\n')


class StorageTest(PageTest):
    """Saves and the browser's storage: kept for good if the browser agrees,
    kept after all when the site's data was cleared under the page, shown to
    the player when the storage refuses them."""

    def save_the_configuration(self):
        self.keys('n')
        time.sleep(1)
        self.keys(Keys.DOWN, Keys.ENTER)
        browser.wait_for(self.driver, 'torveld.syncs >= 1', what='the save')

    def notice(self):
        return self.driver.execute_script(
            'const n = document.getElementById("notice"); return n.hidden ? "" : n.textContent')

    def test_the_first_save_asks_the_browser_to_keep_the_storage_for_good(self):
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            window.persistAsked = 0;
            const persist = navigator.storage.persist.bind(navigator.storage);
            navigator.storage.persist = () => { window.persistAsked++; return persist(); };"""})
        with browser.serve(SITE) as address:
            self.open(address)
            self.assertEqual(self.driver.execute_script('return persistAsked'), 0, 'not before there is a save')
            self.save_the_configuration()
            self.assertEqual(self.driver.execute_script('return persistAsked'), 1)

    def test_a_save_after_the_sites_data_was_cleared_is_kept(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.driver.execute_cdp_cmd('Storage.clearDataForOrigin',
                                        {'origin': address.rstrip('/'), 'storageTypes': 'indexeddb'})
            self.save_the_configuration()
            self.assertEqual(self.notice(), '')
            self.driver.refresh()
            self.open(address)
            self.assertEqual(self.saved('TORVELD3.CFG'), b'EGA NONE\r\n')

    def test_a_save_the_storage_refuses_is_shown_in_the_page(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin',
                                        {'origin': address.rstrip('/'), 'quotaSize': 1})
            self.save_the_configuration()
            self.assertIn('could not save TORVELD3.CFG', self.notice())


class OfflineTest(PageTest):
    def test_after_one_visit_the_page_plays_with_the_server_stopped(self):
        with browser.serve(SITE) as address:
            self.open(address)
            browser.wait_for(self.driver, 'navigator.serviceWorker.controller !== null', what='the service worker')
        self.open(address)
        self.keys('n')
        time.sleep(1)
        self.keys(Keys.ENTER)
        self.wait_for_picture(320, 'the title screen, offline')
        time.sleep(1)
        self.keys('x', Keys.SPACE)
        time.sleep(1)
        playing = self.grab()
        time.sleep(2)
        self.assertGreater(browser.differing_pixels(playing, self.grab()), 0, 'the game runs')

    def test_the_page_can_be_installed_with_the_desktops_icons(self):
        with browser.serve(SITE) as address:
            self.open(address)
            browser.wait_for(self.driver, 'navigator.serviceWorker.controller !== null', what='the service worker')
            manifest = self.driver.execute_cdp_cmd('Page.getAppManifest', {})
            self.assertEqual(manifest.get('errors'), [])
            self.assertEqual(self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors'],
                             [])
        icons = os.path.join(os.path.dirname(NATIVE), '..', 'icons')
        for size in [32, 192, 512]:
            with self.subTest(size=size):
                with open(os.path.join(SITE, 'icon-%d.png' % size), 'rb') as f:
                    page_icon = f.read()
                with open(os.path.join(icons, '%dx%d' % (size, size), 'torveld3.png'), 'rb') as f:
                    self.assertEqual(page_icon, f.read(), 'drawn as the desktop icon')

    def test_a_new_build_brings_only_its_changed_files_and_replaces_the_old(self):
        site = tempfile.mkdtemp(prefix='torveld3-site-')
        self.addCleanup(shutil.rmtree, site, True)
        shutil.copytree(SITE, site, dirs_exist_ok=True, copy_function=shutil.copy2)
        requests = []
        with browser.serve(site, requests=requests) as address:
            self.open(address)
            browser.wait_for(self.driver, 'navigator.serviceWorker.controller !== null', what='the service worker')
            old_title = self.driver.title
            new_build(site, 'index.html', lambda text: text.replace(b'<title>Torveld III', b'<title>Torveld III 2'))
            del requests[:]
            self.driver.refresh()
            self.open(address)
            self.assertEqual(self.driver.title, old_title, 'the visit goes on with the build it started')
            # The new build's worker takes over once the page has started,
            # and drops the old build's copies.
            self.driver.set_script_timeout(20)
            caches = self.driver.execute_async_script("""
                const [build, done] = arguments;
                (async function look() {
                  const keys = await caches.keys();
                  const registration = await navigator.serviceWorker.getRegistration();
                  const active = registration.active;
                  if (active && active.state === 'activated' && !registration.installing && !registration.waiting &&
                      keys.includes(build)) {
                    done(keys);
                  } else {
                    setTimeout(look, 100);
                  }
                })();""", build_of(site))
            self.assertEqual(caches, [build_of(site)], "the old build's copies are gone")
            self.driver.refresh()
            self.open(address)
            self.assertEqual(self.driver.title, old_title.replace('Torveld III', 'Torveld III 2'))
        fetched = {path for path in requests if path != '/sw.js'}
        self.assertEqual(fetched, {'/index.html'}, 'only the changed file came over the network')


def build_of(site):
    """The name of the cache of the page's service worker."""
    with open(os.path.join(site, 'sw.js'), encoding='utf-8') as f:
        return re.search(r"'(torveld3-[0-9a-f]+)'", f.read()).group(1)


def new_build(site, name, change):
    """Changes a file of the page copied to `site` as a new build would,
    with its compressed copy and its service worker."""
    path = os.path.join(site, name)
    with open(path, 'rb') as f:
        old = f.read()
    new = change(old)
    assert new != old
    with open(path, 'wb') as f:
        f.write(new)
    with open(os.path.join(site, 'sw.js'), 'rb') as f:
        worker = f.read()
    worker = worker.replace(hashlib.sha256(old).hexdigest().encode(), hashlib.sha256(new).hexdigest().encode())
    worker = re.sub(rb"'torveld3-[0-9a-f]+'", b"'torveld3-%s'" % hashlib.sha256(worker).hexdigest()[:16].encode(),
                    worker)
    for file, data in [(name, new), ('sw.js', worker)]:
        with open(os.path.join(site, file), 'wb') as f:
            f.write(data)
        with open(os.path.join(site, file + '.gz'), 'wb') as f:
            f.write(gzip.compress(data))



if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE, TEST_SITE, NATIVE = (os.path.abspath(a) for a in sys.argv[1:4])
    SCALED_SCREENSHOT = os.path.join(os.path.dirname(os.path.dirname(NATIVE)), 'tests', 'scaled_screenshot')
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
