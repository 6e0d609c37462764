#!/usr/bin/env python3
"""The browser page's figures, in a headless Chromium on this machine:
what the browser downloads (gzip of each file), the time from navigation
to the first drawn frame (localhost), and the CPU of the browser's
processes while the title screen waits and while a game is played.

Usage: web_measure.py SITE_DIR [SECONDS_PER_CPU_PHASE]
  SITE_DIR  the page as `bash scripts/web.sh build DIR` leaves it
"""

import gzip
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

CLOCK_TICKS = os.sysconf('SC_CLK_TCK')

# Up and Down in turn, every half second, to the canvas.
PRESS_KEYS = """
const screen = document.getElementById('screen');
let up = true;
setInterval(() => {
  const key = up ? 'ArrowUp' : 'ArrowDown';
  up = !up;
  screen.dispatchEvent(new KeyboardEvent('keydown', {key: key, code: key, bubbles: true}));
}, 500);
"""


def descendants(root):
    """The process ids under `root` (the browser's processes under chromedriver)."""
    children = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % entry) as f:
                fields = f.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open('/proc/%d/stat' % pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / CLOCK_TICKS


def cpu_share(driver, seconds, keys=None):
    """CPU of the browser's processes over `seconds`, as a share of one core."""
    pids = descendants(driver.service.process.pid)
    start_cpu, start = cpu_seconds(pids), time.monotonic()
    end = start + seconds
    while time.monotonic() < end:
        if keys:
            keys()
        time.sleep(0.5)
    return (cpu_seconds(pids) - start_cpu) / (time.monotonic() - start)


def sound_blocks(driver):
    """The blocks of sound the page has queued so far."""
    return driver.execute_script('return torveld.audioBlocks')


def sound_since(driver, blocks):
    """How much sound a phase queued: a sounding game keeps Web Audio running."""
    return '(%d blocks of sound)' % (sound_blocks(driver) - blocks)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    phase = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0

    total = 0
    print('download (gzip -9 of each file):')
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print('  %-16s %8d bytes, %7d compressed' % (name, len(data), packed))
    print('  total            %d KB compressed (goal <= 600 KB)' % round(total / 1024))

    with browser.serve(site) as address:
        firsts = []
        for _ in range(5):
            profile = tempfile.mkdtemp(prefix='torveld3-bench-')
            driver = browser.start_browser(profile)
            try:
                driver.get(address + 'index.html')
                firsts.append(browser.wait_for(driver, 'window.torveld && torveld.firstFrameAt() >= 0 && '
                                               'torveld.firstFrameAt()'))
            finally:
                driver.quit()
                shutil.rmtree(profile, True)
        print('first frame after navigation, fresh profile each: %s ms (median %.0f, goal <= 300)' %
              (', '.join('%.0f' % f for f in firsts), sorted(firsts)[len(firsts) // 2]))

        profile = tempfile.mkdtemp(prefix='torveld3-bench-')
        driver = browser.start_browser(profile)
        try:
            driver.get(address + 'index.html')
            browser.wait_for(driver, 'window.torveld && torveld.firstFrameAt() >= 0')
            screen = driver.find_element(By.ID, 'screen')
            for key in ['n', Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.DOWN, Keys.ENTER]:  # VGA, speaker
                screen.send_keys(key)
                time.sleep(0.3)
            browser.wait_for(driver, 'torveld.grab().width === 320', what='the title screen')
            time.sleep(2)
            blocks = sound_blocks(driver)
            print('CPU while the title screen waits: %.2f %% of a core (goal <= 1 %%)' %
                  (100 * cpu_share(driver, phase)), sound_since(driver, blocks))
            screen.send_keys('x')
            time.sleep(0.3)
            screen.send_keys(Keys.SPACE)
            time.sleep(1)
            blocks = sound_blocks(driver)
            print('CPU while playing, no keys: %.2f %% of a core' % (100 * cpu_share(driver, phase)),
                  sound_since(driver, blocks))
            # The keys come from inside the page: each key sent by the driver
            # costs the browser more than the game's whole work (8 % of a
            # core on a blank page at two keys a second).
            driver.execute_script(PRESS_KEYS)
            blocks = sound_blocks(driver)
            print('CPU while playing, a key every half second: %.2f %% of a core (goal <= 5 %%)' %
                  (100 * cpu_share(driver, phase)), sound_since(driver, blocks))
        finally:
            driver.quit()
            shutil.rmtree(profile, True)


if __name__ == '__main__':
    main()
