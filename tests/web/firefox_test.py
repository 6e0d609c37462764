#!/usr/bin/env python3
"""The game's page in a second engine, a headless Firefox ESR driven over
Marionette (marionette.py): the diskette question, the configuration
dialog by keys, the title and a game to its first landing, each picture
the same as the native headless game's.

Usage: firefox_test.py SITE_DIR TEST_SITE_DIR NATIVE_PROGRAM  (as page_test.py)
"""

import base64
import os
import shutil
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.keys import Keys

import browser
import marionette
import page_test

SITE = TEST_SITE = NATIVE = None


class FirefoxTest(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix='torveld3-firefox-')
        self.addCleanup(shutil.rmtree, self.profile, True)
        self.firefox = marionette.Firefox(self.profile)
        self.addCleanup(self.firefox.quit)

    def wait_for(self, script, timeout=20.0, what='the page'):
        end = time.monotonic() + timeout
        while True:
            value = self.firefox.execute('return ' + script)
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError('timed out waiting for %s (%s)' % (what, script))
            time.sleep(0.05)

    def open(self, address, query=''):
        self.firefox.get(address + 'index.html' + query)
        self.wait_for('window.torveld && torveld.firstFrameAt() >= 0', what='the first frame')
        self.screen = self.firefox.find('#screen')

    def keys(self, *keys, pause=0.15):
        for key in keys:
            self.firefox.send_keys(self.screen, key)
            time.sleep(pause)

    def fewest_differing(self, expected, skip_rows_from, seconds=1.0):
        """As PageTest.fewest_differing, in Firefox."""
        width, height, rgba = expected
        return self.firefox.execute_async(page_test.FEWEST_DIFFERING, base64.b64encode(rgba).decode('ascii'),
                                          width, height, min(height, skip_rows_from), seconds * 1000,
                                          timeout=seconds + 10)

    def saved(self, name):
        data = self.firefox.execute(
            "try { return Array.from(FS.readFile('/save/%s')); } catch (e) { return null; }" % name)
        return None if data is None else bytes(data)


class ScriptedTest(FirefoxTest):
    SCRIPT = '\n'.join([
        'wait 1', 'shot question.png',
        'key n', 'wait 1', 'shot dialog.png',
        'key Down', 'key Down', 'key Enter', 'wait 2', 'shot title.png',
        'key x', 'key Space', 'wait 1', 'key Right', 'wait 3', 'shot landed.png', ''])

    def test_the_page_shows_what_the_headless_game_shows_to_the_first_landing(self):
        native = browser.run_native(NATIVE, self.SCRIPT)
        with browser.serve(TEST_SITE) as address:
            self.open(address, '?script=' + urllib.parse.quote(self.SCRIPT))
            self.wait_for('torveld.endedWith !== undefined', timeout=120, what='the script')
            self.assertEqual(self.firefox.execute('return torveld.endedWith'), 0)
            shots = self.firefox.execute('return torveld.shots')
        names = [line.split()[1] for line in self.SCRIPT.splitlines() if line.startswith('shot ')]
        self.assertEqual(sorted(shots), sorted(names))
        for name in names:
            with self.subTest(shot=name):
                expected = browser.read_png(os.path.join(native, name))
                self.assertEqual(browser.differing_pixels(browser.decode_grab(shots[name]), expected), 0)


class PlayTest(FirefoxTest):
    def test_a_player_answers_the_question_chooses_by_keys_and_plays(self):
        native = browser.run_native(NATIVE, 'wait 1\nshot question.png\n')
        question = browser.read_png(os.path.join(native, 'question.png'))
        with browser.serve(SITE) as address:
            self.open(address)
            self.assertEqual(self.fewest_differing(question, page_test.CLOCK_ROWS), 0, 'the diskette question')
            self.keys('n')
            time.sleep(1)
            self.keys(Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.DOWN, Keys.ENTER)
            self.wait_for('torveld.syncs >= 1', what='the configuration kept')
            config = self.saved('TORVELD3.CFG')
            self.assertEqual(config, b'VGA SPEAKER\r\n')
            self.wait_for('torveld.grab().width === 320', what='the title screen')
            native = browser.run_native(NATIVE, 'key n\nwait 3\nshot title.png\n', {'TORVELD3.CFG': config})
            title = browser.read_png(os.path.join(native, 'title.png'))
            self.assertEqual(self.fewest_differing(title, page_test.CLOCK_ROWS, seconds=3), 0, 'the title')
            self.keys('x', Keys.SPACE)
            time.sleep(1)
            self.keys(Keys.RIGHT)
            time.sleep(2)
            playing = browser.decode_grab(self.firefox.execute('return torveld.grab()'))
            self.assertGreater(browser.differing_pixels(title, playing), 0, 'a game is on')
            self.assertIsNone(self.firefox.execute('return torveld.endedWith'))


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE, TEST_SITE, NATIVE = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
