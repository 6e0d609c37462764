#!/usr/bin/env python3
"""The game's page in a second engine, a headless Firefox ESR driven over
Marionette (marionette.py): the diskette question, the configuration
dialog by keys, the title and a game to its first landing, each picture
the same as the native headless game's; and of the Chromium tests those
that need nothing of Chromium's own: the page played offline after one
visit, no script from the served page's address, only the program's own
files taken back from the browser's storage, and one tab at a time with
the saves.

Usage: firefox_test.py SITE_DIR TEST_SITE_DIR NATIVE_PROGRAM  (as page_test.py)
"""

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


class FirefoxTest(page_test.PageTest):
    """The Chromium tests' helpers (page_test.PageTest) on a Firefox."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix='torveld3-firefox-')
        self.addCleanup(shutil.rmtree, self.profile, True)
        self.driver = marionette.Firefox(self.profile)
        self.addCleanup(self.driver.quit)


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
            browser.wait_for(self.driver, 'torveld.endedWith !== undefined', timeout=120, what='the script')
            self.assertEqual(self.driver.execute_script('return torveld.endedWith'), 0)
            shots = self.driver.execute_script('return torveld.shots')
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
            browser.wait_for(self.driver, 'torveld.syncs >= 1', what='the configuration kept')
            config = self.saved('TORVELD3.CFG')
            self.assertEqual(config, b'VGA SPEAKER\r\n')
            self.wait_for_picture(320, 'the title screen')
            native = browser.run_native(NATIVE, 'key n\nwait 3\nshot title.png\n', {'TORVELD3.CFG': config})
            title = browser.read_png(os.path.join(native, 'title.png'))
            self.assertEqual(self.fewest_differing(title, page_test.CLOCK_ROWS, seconds=3), 0, 'the title')
            self.keys('x', Keys.SPACE)
            time.sleep(1)
            self.keys(Keys.RIGHT)
            time.sleep(2)
            playing = self.grab()
            self.assertGreater(browser.differing_pixels(title, playing), 0, 'a game is on')
            self.assertIsNone(self.driver.execute_script('return torveld.endedWith'))


# The Chromium tests that need nothing of Chromium's own.
class OfflineTest(FirefoxTest):
    test_after_one_visit_the_page_plays_with_the_server_stopped = (
        page_test.OfflineTest.test_after_one_visit_the_page_plays_with_the_server_stopped)


class TestHookTest(FirefoxTest, page_test.TestHookTest):
    pass


class SaveStoreTest(FirefoxTest, page_test.SaveStoreTest):
    pass


class TwoTabsTest(FirefoxTest, page_test.TwoTabsTest):
    pass


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE, TEST_SITE, NATIVE = (os.path.abspath(a) for a in sys.argv[1:4])
    page_test.SITE, page_test.TEST_SITE, page_test.NATIVE = SITE, TEST_SITE, NATIVE
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
