#!/usr/bin/env python3
"""The page as a player meets it, in a real headless Chromium: the loading
screen and every failure of the start named, the game held while the page
is hidden or without the focus, the browser's own keys, the volume and the
mute, a gamepad, and a whole game on a phone by touch alone.

Usage: player_test.py SITE_DIR TEST_SITE_DIR NATIVE_PROGRAM  (as page_test.py)
"""

import gzip
import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser
import page_test

SITE = None
FIRST_FRAME = 'window.torveld && torveld.firstFrameAt() >= 0'


def copy_site(test, change):
    """A copy of the page in a folder of its own, `change(folder)` done to it."""
    site = tempfile.mkdtemp(prefix='torveld3-site-')
    test.addCleanup(shutil.rmtree, site, True)
    shutil.copytree(SITE, site, dirs_exist_ok=True)
    change(site)
    return site


def remove(name):
    return lambda site: os.remove(os.path.join(site, name))


def overwrite(name, content):
    """The file and its compressed copy, which the server sends in its place."""
    def change(site):
        with open(os.path.join(site, name), 'wb') as f:
            f.write(content)
        with open(os.path.join(site, name + '.gz'), 'wb') as f:
            f.write(gzip.compress(content))
    return change


class LoadingTest(page_test.PageTest):
    def test_the_loading_screen_shows_the_bytes_coming_in_then_the_first_frame(self):
        with browser.serve(SITE) as address:
            # About 1.5 Mbit/s.
            self.driver.execute_cdp_cmd('Network.enable', {})
            self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
                'offline': False, 'latency': 20, 'downloadThroughput': 190000, 'uploadThroughput': 190000})
            self.driver.get(address + 'index.html')
            loading = self.driver.find_element(By.ID, 'loading')
            self.assertTrue(loading.is_displayed())
            self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, '#loading .title').text, 'TORVELD III')
            text = browser.wait_for(self.driver, "(() => { const t = document.getElementById('progress').innerText;"
                                    " return /torveld3\\.wasm\\s+[1-9]\\d* KB of \\d+ KB/.test(t) && t; })()",
                                    timeout=5, what='the module coming in')
            self.assertIn('torveld3.data', text)
            browser.wait_for(self.driver, FIRST_FRAME, timeout=60, what='the first frame')
            self.assertFalse(loading.is_displayed(), 'the first frame takes the loading screen\'s place')

    # What failed -> what the page says. Each case breaks one thing.
    NO_WEBASSEMBLY = 'delete window.WebAssembly;'
    NO_STORAGE = "Object.defineProperty(window, 'indexedDB', { get: () => undefined });"
    FAILURES = [
        ('the module missing', remove('torveld3.wasm'), None,
         'Could not load torveld3.wasm: the server answered 404'),
        ('the data file missing', remove('torveld3.data'), None,
         'Could not load torveld3.data: the server answered 404'),
        ('the module\'s script missing', remove('torveld3.js'), None, 'Could not load torveld3.js'),
        ('the page script missing', remove('page.js'), None, 'Could not load page.js'),
        ('a broken script', overwrite('torveld3.js', b'this is not (a script'), None,
         'script torveld3.js is broken'),
        ('a module that is no module', overwrite('torveld3.wasm', b'\0asm\1\0\0\0 broken'), None,
         'The browser refused the module torveld3.wasm'),
        ('a browser without WebAssembly', lambda site: None, NO_WEBASSEMBLY, 'cannot run WebAssembly'),
        ('no storage', lambda site: None, NO_STORAGE, 'storage is not available'),
    ]

    def test_each_failure_says_what_failed_and_offers_to_try_again(self):
        for what, change, script, message in self.FAILURES:
            with self.subTest(failure=what):
                site = copy_site(self, change)
                injected = None
                if script:
                    injected = self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                                           {'source': script})['identifier']
                try:
                    with browser.serve(site) as address:
                        self.driver.get(address + 'index.html')
                        failure = self.driver.find_element(By.ID, 'failure')
                        browser.wait_for(self.driver, "!document.getElementById('failure').hidden", timeout=10,
                                         what='the failure shown')
                        self.assertIn(message, self.driver.find_element(By.ID, 'reason').text)
                        self.assertTrue(failure.is_displayed())
                        retry = self.driver.find_element(By.ID, 'retry')
                        self.assertEqual(self.driver.switch_to.active_element, retry)
                        self.assertTrue(any(entry['level'] == 'SEVERE' for entry in self.driver.get_log('browser')),
                                        'the console has the details')
                        self.driver.execute_script('window.beforeRetry = true')
                        retry.send_keys(Keys.ENTER)  # by the keyboard, as any control of the page
                        browser.wait_for(self.driver, 'window.beforeRetry === undefined', what='a new try')
                finally:
                    if injected:
                        self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                                    {'identifier': injected})


class HoldTest(page_test.PageTest):
    # Notes what the page has given the program when the tab hides and
    # shows again: before the page itself hears of it (the program then
    # goes on with what it had to do before the hold).
    WATCH = """
    window.seen = [];
    window.addEventListener('visibilitychange', () =>
      seen.push([document.visibilityState, torveld.ticks, torveld.audioBlocks, torveld.grab().rgba]), true);
    """

    def start_game(self):
        """The page at a game in play, with the default configuration."""
        self.keys('n')
        time.sleep(1)
        self.keys(Keys.ENTER)
        self.wait_for_picture(320, 'the title screen')
        time.sleep(0.5)
        self.keys(Keys.ENTER, Keys.ENTER)
        time.sleep(1)

    def test_no_tick_reaches_the_program_while_the_page_is_hidden(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.start_game()
            self.driver.execute_script(self.WATCH)
            game = self.driver.current_window_handle
            self.driver.switch_to.new_window('tab')
            time.sleep(3)
            self.driver.switch_to.window(game)
            browser.wait_for(self.driver, 'seen.length >= 2', what='the page hidden and shown')
            ticks_before = self.driver.execute_script('return torveld.ticks')
            time.sleep(1)
            hidden, shown = self.driver.execute_script('return seen')[:2]
            self.assertEqual([hidden[0], shown[0]], ['hidden', 'visible'])
            self.assertEqual(shown[1], hidden[1], 'no tick while hidden')
            self.assertEqual(shown[2], hidden[2], 'no sound while hidden')
            self.assertEqual(shown[3], hidden[3], 'the game stood where it was')
            self.assertGreater(self.driver.execute_script('return torveld.ticks'), ticks_before + 10,
                               'it goes on when the page shows again')
            self.assertFalse(self.driver.find_element(By.ID, 'overlay').is_displayed())

    def test_without_the_focus_the_game_holds_and_a_click_or_a_key_gives_it_back(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.start_game()
            overlay = self.driver.find_element(By.ID, 'overlay')
            for give_back in ['a click on the overlay', 'a key']:
                with self.subTest(give_back=give_back):
                    # A click beside the game: on the bar's empty part.
                    bar = self.driver.find_element(By.ID, 'bar')
                    ActionChains(self.driver).move_to_element_with_offset(bar, -bar.size['width'] // 2 + 200, 0) \
                        .click().perform()
                    browser.wait_for(self.driver, 'torveld.paused()', what='the hold')
                    self.assertTrue(overlay.is_displayed())
                    self.assertIn('Click or press a key to play', overlay.text)
                    ticks = self.driver.execute_script('return torveld.ticks')
                    time.sleep(1)
                    self.assertEqual(self.driver.execute_script('return torveld.ticks'), ticks)
                    if give_back == 'a key':
                        ActionChains(self.driver).send_keys('q').perform()
                    else:
                        overlay.click()
                    browser.wait_for(self.driver, '!torveld.paused()', what='the game going on')
                    self.assertEqual(self.driver.switch_to.active_element, self.screen)
                    self.assertFalse(overlay.is_displayed())
                    time.sleep(0.5)
                    self.assertGreater(self.driver.execute_script('return torveld.ticks'), ticks)


class KeysTest(page_test.PageTest):
    # A key -> whether the game takes it from the browser.
    KEYS = [
        ('F1', 'F1', 0, True),
        ('Tab', 'Tab', 0, True),
        ('ArrowLeft', 'ArrowLeft', 0, True),
        ('r', 'KeyR', 2, True),   # Ctrl+R abandons the game
        ('x', 'KeyX', 0, True),
        ('F5', 'F5', 0, False),   # reload
        ('f', 'KeyF', 2, False),  # find
        ('l', 'KeyL', 2, False),  # the address bar
        ('+', 'Equal', 2 | 8, False),  # zoom, Ctrl+Shift+= on a US keyboard
        ('=', 'Equal', 2, False),
        ('-', 'Minus', 2, False),
        ('0', 'Digit0', 2, False),
        ('+', 'NumpadAdd', 2, False),
    ]

    def test_the_browser_keeps_the_keys_the_game_never_reads(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.driver.execute_script("window.taken = []; window.addEventListener('keydown', "
                                       "(e) => taken.push(e.defaultPrevented));")
            for key, code, modifiers, game in self.KEYS:
                with self.subTest(key=key, code=code, modifiers=modifiers):
                    count = len(self.driver.execute_script('return taken'))
                    for kind in ['keyDown', 'keyUp']:
                        self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                            'type': kind, 'key': key, 'code': code, 'modifiers': modifiers})
                    taken = self.driver.execute_script('return taken')
                    self.assertEqual(len(taken), count + 1)
                    self.assertEqual(taken[-1], game)


class SoundTest(page_test.PageTest):
    def play_a_while(self, address):
        """A new visit to the page, a game with the speaker on, a few pieces
        dropped; what it sounded: [blocks of sound, the loudest sample]."""
        self.open(address)
        self.keys('n')
        self.wait_for_picture(320, 'the title screen')
        time.sleep(0.5)
        self.keys(Keys.ENTER, Keys.ENTER)
        time.sleep(1)
        for _ in range(4):
            self.keys(Keys.RIGHT, pause=0.5)
        time.sleep(0.5)
        return self.driver.execute_script('return [torveld.audioBlocks, torveld.audioPeak]')

    def test_the_volume_and_the_mute_shape_the_sound_and_are_kept(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.driver.execute_script("FS.writeFile('/save/TORVELD3.CFG', 'VGA SPEAKER\\r\\n'); torveld.syncSaves()")
            browser.wait_for(self.driver, 'torveld.syncs >= 1', what='the configuration kept')
            blocks, full = self.play_a_while(address)
            self.assertGreater(full, 0.1, 'the pieces sound as they land')
            # By keys, as any control of the page.
            volume = self.driver.find_element(By.ID, 'volume')
            volume.send_keys(Keys.LEFT * 5)  # 100 -> 50
            self.assertEqual(volume.get_attribute('value'), '50')
            _, half = self.play_a_while(address)
            self.assertEqual(self.driver.find_element(By.ID, 'volume').get_attribute('value'), '50',
                             'kept over a new visit')
            # The window's rule: the gain follows the volume squared (not
            # 0.5; each game's sounds differ a little).
            self.assertAlmostEqual(half / full, 0.25, delta=0.07)
            mute = self.driver.find_element(By.ID, 'mute')
            mute.send_keys(Keys.SPACE)
            self.assertEqual(mute.get_attribute('aria-pressed'), 'true')
            blocks, peak = self.play_a_while(address)
            self.assertEqual(self.driver.find_element(By.ID, 'mute').get_attribute('aria-pressed'), 'true')
            self.assertEqual([blocks, peak], [0, 0], 'muted, nothing sounds')


class TouchTest(page_test.PageTest):
    PHONE = {'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True}

    def setUp(self):
        super().setUp()
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', self.PHONE)
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def touch(self, kind, points):
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'x': x, 'y': y} for x, y in points]})

    def tap(self, name, pause=0.3):
        """A finger on the touch button named `name`, lifted again."""
        r = self.driver.execute_script(
            "const b = [...document.querySelectorAll('.keys button')].find((b) => b.ariaLabel === arguments[0]);"
            "if (!b) return null; const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];",
            name)
        self.assertIsNotNone(r, 'a button %r on the screen' % name)
        self.touch('touchStart', [r])
        time.sleep(0.05)
        self.touch('touchEnd', [])
        time.sleep(pause)

    def picture_in_css_pixels(self):
        return self.driver.execute_script(
            'const v = torveld.view(), s = document.getElementById("screen");'
            'return [v.w * s.getBoundingClientRect().width / s.width, v.h * s.getBoundingClientRect().height / s.height,'
            ' innerWidth, innerHeight]')

    def test_a_whole_game_by_touch_from_the_diskette_question_to_the_name_entry(self):
        with browser.serve(SITE) as address:
            self.open(address)
            self.tap('N', pause=1)
            self.tap('Enter', pause=1)  # the configuration as it is offered
            self.wait_for_picture(320, 'the title screen')
            self.driver.save_screenshot('/tmp/torveld3-touch-portrait.png') if os.environ.get('TORVELD_SHOTS') else None
            self.tap('Turn', pause=0.5)
            self.tap('Turn', pause=1)
            syncs = self.driver.execute_script('return torveld.syncs')
            # Every piece dropped where it comes in, until the well is full
            # (and beyond: at the end the drops do nothing).
            for _ in range(150):
                self.tap('Drop', pause=0.15)
            self.tap('Turn', pause=1)  # "press Enter"
            self.tap('Type a name', pause=0.3)
            self.assertEqual(self.driver.switch_to.active_element.get_attribute('id'), 'type-in')
            self.assertFalse(self.driver.execute_script('return torveld.paused()'), 'typing, the game goes on')
            self.driver.execute_cdp_cmd('Input.insertText', {'text': 'Touch'})
            time.sleep(0.5)
            for kind in ['keyDown', 'keyUp']:
                self.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                    'type': kind, 'key': 'Enter', 'code': 'Enter', 'windowsVirtualKeyCode': 13})
            browser.wait_for(self.driver, 'torveld.syncs > %d' % syncs, what='the high scores kept')
            self.assertEqual(self.saved('TORVELD3.HSC').split(b'\r\n')[0], b'Touch')

    def test_the_picture_stays_large_and_no_gesture_moves_the_page(self):
        with browser.serve(SITE) as address:
            self.open(address)
            for orientation, metrics in [('portrait', self.PHONE),
                                         ('landscape', dict(self.PHONE, width=844, height=390))]:
                with self.subTest(orientation=orientation):
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', metrics)
                    time.sleep(0.5)
                    width, height, inner_width, inner_height = self.picture_in_css_pixels()
                    if orientation == 'portrait':
                        self.assertGreater(width, 0.97 * inner_width)
                    else:
                        self.assertGreater(height, 0.75 * inner_height)
                        self.assertGreater(width, 0.5 * inner_width)
                    if os.environ.get('TORVELD_SHOTS'):
                        self.driver.save_screenshot('/tmp/torveld3-touch-%s.png' % orientation)
                    # A swipe across the picture, as across the well.
                    history = self.driver.execute_script('return history.length')
                    y = inner_height * 0.3
                    self.touch('touchStart', [(inner_width * 0.1, y)])
                    for step in range(1, 9):
                        self.touch('touchMove', [(inner_width * (0.1 + step * 0.1), y + step * 10)])
                    self.touch('touchEnd', [])
                    time.sleep(0.3)
                    self.assertEqual(self.driver.execute_script('return [scrollX, scrollY, history.length]'),
                                     [0, 0, history])
                    self.assertTrue(self.driver.current_url.startswith(address))


class AccessibilityTest(page_test.PageTest):
    def test_the_page_names_its_parts_and_its_controls_work_by_keys(self):
        with browser.serve(SITE) as address:
            self.open(address)
            tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
            named = {(n.get('role', {}).get('value'), n.get('name', {}).get('value')) for n in tree
                     if not n.get('ignored')}
            screen = "Torveld III, the game's screen (its keys: Keys, in the bar)"
            for role, name in [('image', screen), ('button', 'Mute'),
                               ('slider', 'Volume'), ('button', 'Fullscreen'), ('DisclosureTriangle', 'Keys')]:
                self.assertIn((role, name), named)
            # Tab goes through the bar's controls to the game (from the
            # address bar, or round from the page's end).
            self.driver.execute_script('document.activeElement.blur()')
            order = []
            for _ in range(6):
                ActionChains(self.driver).send_keys(Keys.TAB).perform()
                order.append(self.driver.execute_script('const e = document.activeElement; return e.id || e.tagName'))
            self.assertIn('SUMMARY', order)
            self.assertEqual(order[order.index('SUMMARY'):][:5], ['SUMMARY', 'mute', 'volume', 'fullscreen', 'screen'])
            self.driver.find_element(By.CSS_SELECTOR, '#help summary').send_keys(Keys.ENTER)
            keys = self.driver.find_element(By.ID, 'keys-text')
            self.assertTrue(keys.is_displayed(), 'Enter opens the keys')
            self.assertIn('Up and Down move the piece', keys.text)
            self.driver.find_element(By.ID, 'fullscreen').send_keys(Keys.ENTER)
            browser.wait_for(self.driver, 'document.fullscreenElement !== null', what='fullscreen by a key')


class GamepadTest(page_test.PageTest):
    # A pad of the standard layout whose buttons the test presses; the
    # browser tells of it (again and again, as of each button pressed before
    # the page sees the pad).
    PAD = """
    window.pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                   buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.padReads = 0;
    navigator.getGamepads = () => { window.padReads++; return [window.pad]; };
    setInterval(() => window.dispatchEvent(new Event('gamepadconnected')), 200);
    """

    def press(self, button):
        self.driver.execute_script('pad.buttons[%d].pressed = true' % button)
        time.sleep(0.15)
        self.driver.execute_script('pad.buttons[%d].pressed = false' % button)
        time.sleep(0.3)

    def test_the_pad_answers_and_configures_as_in_the_window(self):
        native = browser.run_native(page_test.NATIVE, 'key n\nwait 1\nkey Down\nwait 0.5\nshot dialog.png\n'
                                    'key Esc\nwait 1\nshot cancelled.png\n')
        with browser.serve(SITE) as address:
            self.open(address)
            self.keys('n')  # the pad knows no N: the keyboard answers
            # Plugged in once the page's first second of listening is over:
            # it listens again a second in every ten.
            time.sleep(1)
            self.driver.execute_script(self.PAD)
            browser.wait_for(self.driver, 'window.padReads > 0', timeout=10, what='the pad noticed')
            self.press(13)  # the d-pad down
            self.assertEqual(self.fewest_differing(browser.read_png(os.path.join(native, 'dialog.png')),
                                                   page_test.CLOCK_ROWS), 0)
            self.press(1)  # B: Esc on the text screens
            self.assertEqual(self.fewest_differing(browser.read_png(os.path.join(native, 'cancelled.png')),
                                                   page_test.CLOCK_ROWS), 0)


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    SITE, page_test.TEST_SITE, page_test.NATIVE = (os.path.abspath(a) for a in sys.argv[1:4])
    page_test.SITE = SITE
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
