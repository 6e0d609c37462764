#!/usr/bin/env python3
"""The game's page in a real headless Chromium: start-up, the configuration
dialog by keys and by mouse, a game with pause and Ctrl+R, the name entry
kept in IndexedDB over a reload, F1 in the page, the help viewer by mouse,
the self-check of the module, and the page's pictures against the headless
game's screenshots.

Usage: page_test.py SITE_DIR NATIVE_PROGRAM
  SITE_DIR        the page as `bash scripts/web.sh build DIR` leaves it
  NATIVE_PROGRAM  the native game in its game folder (build-ci/game/torveld3); the
                  build's tests/scaled_screenshot beside it compares the page's picture with
                  the native scaler's
"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser

SITE = NATIVE = SCALED_SCREENSHOT = None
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
        with browser.serve(SITE) as address:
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
        with browser.serve(SITE) as address:
            self.open(address, '?script=' + urllib.parse.quote(script))
            browser.wait_for(self.driver, 'torveld.endedWith !== undefined', timeout=30, what='the script')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 2, 'as the headless game')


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


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    SCALED_SCREENSHOT = os.path.join(os.path.dirname(os.path.dirname(NATIVE)), 'tests', 'scaled_screenshot')
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
