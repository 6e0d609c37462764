#!/usr/bin/env python3
"""The browser page's figures, in a headless Chromium on this machine:
what the browser gets from the page's server (scripts/serve_page.py) on a
first visit, on a reload and on a reload after a new build that changed
one file, the time from navigation to the loading screen's first paint and
to the first drawn frame (localhost; in a headless Firefox ESR as well,
through tests/web/marionette.py), and the CPU of the page's processes
(in all, and by kind of process) while the title screen waits and while a
game is played, beside the same figures for a blank page in the same
browser set-up (the floor: what the browser costs by itself). The page's
processes are all of the browser's but the renderers of its own user
interface (the address bar's pop-ups), which are reported apart. The
game is also measured with its tab hidden behind a blank tab, beside the
blank page hidden likewise. A game
is also played in a browser that mutes the page's sound, which spares the
browser's window redrawing its tab's sound indicator. The CPU phases run
RUNS times, blank page and games in turn, and the medians are reported.

Usage: web_measure.py SITE_DIR [SECONDS_PER_CPU_PHASE [RUNS]]
  SITE_DIR  the page as `bash scripts/web.sh build DIR` leaves it
  SECONDS_PER_CPU_PHASE  0 measures no CPU
"""

import os
import statistics
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import browser  # noqa: E402
import marionette  # noqa: E402
import page_test  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

CLOCK_TICKS = os.sysconf('SC_CLK_TCK')

# The floor: a page with a canvas to take the keys and nothing else.
BLANK_PAGE = '<!doctype html><title>blank</title><canvas id="screen" tabindex="0"></canvas>'

# Before a CPU phase: after a start, the browser goes on compiling the hot
# code of the module for a while (about 1 % of a core in its worker threads
# over the first seconds), which is not what the title costs as it waits.
SETTLE_S = 10
# The title screen's waiting is measured from this long after it came up:
# before, the browser still works twice on its own after a start, about
# 20 s after the title (compiling again, optimised, the module's functions
# that turned hot: 1.6 % of a core for 5 s in the renderer's worker
# threads) and about 30 s after (2.5 % for 5 s in the browser's and the
# renderer's threads). The title's first seconds are measured as well,
# from SETTLE_S on.
TITLE_SETTLE_S = 40

# Up and Down in turn, every half second, to the canvas (on the blank page
# as on the game's, so that both pay the same for the keys).
PRESS_KEYS = """
const screen = document.getElementById('screen');
let up = true;
setInterval(() => {
  const key = up ? 'ArrowUp' : 'ArrowDown';
  up = !up;
  screen.dispatchEvent(new KeyboardEvent('keydown', {key: key, code: key, bubbles: true}));
}, 500);
"""


# A short beep every three seconds, as a page that sounds now and then: the
# browser's window then redraws its tab's sound indicator each time the tab
# turns audible and (two seconds after the sound) silent again, a cost of
# the browser's own, which the game's sound brings about as well.
BEEPS = """
const context = new AudioContext({sampleRate: 22050, latencyHint: 0.05});
setInterval(() => {
  const tone = context.createOscillator();
  const gain = context.createGain();
  tone.type = 'square';
  tone.frequency.value = 440;
  gain.gain.value = 0.1;
  tone.connect(gain).connect(context.destination);
  tone.start();
  tone.stop(context.currentTime + 0.05);
}, 3000);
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


# The renderers of the browser's own user interface: not the page's. Keys
# sent through the driver keep one of them busy for a while (0.4 to 0.5 %
# of a core), on the blank page as on the game's.
BROWSER_UI = 'browser UI'


def process_kind(pid):
    """What a browser process does, from its --type= (and for a utility
    process the service it runs): 'browser' for the one without."""
    try:
        with open('/proc/%d/cmdline' % pid, 'rb') as f:
            # The browser rewrites its own command line, with spaces between
            # the flags instead of NULs.
            args = f.read().replace(b'\0', b' ').decode(errors='replace').split()
    except OSError:
        return 'gone'
    if '--top-chrome-webui' in args:
        return BROWSER_UI
    flags = dict(a[2:].split('=', 1) for a in args if a.startswith('--') and '=' in a)
    kind = flags.get('type', 'browser')
    if 'utility-sub-type' in flags:
        kind += ':' + flags['utility-sub-type'].rsplit('.', 1)[-1]
    return kind


def cpu_share(driver, seconds):
    """CPU of the page's processes over `seconds`, as a share of one
    core, in all and by kind of process."""
    pids = descendants(driver.service.process.pid)
    kinds = {pid: process_kind(pid) for pid in pids}
    start_cpu = {pid: cpu_seconds([pid]) for pid in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    by_kind = {}
    for pid in pids:
        used = (cpu_seconds([pid]) - start_cpu[pid]) / elapsed
        by_kind[kinds[pid]] = by_kind.get(kinds[pid], 0) + used
    return sum(share for kind, share in by_kind.items() if kind != BROWSER_UI), by_kind


def kinds_note(by_kind):
    """The shares by kind of process that are not nothing, largest first."""
    return ', '.join('%s %.2f%s' % (kind, 100 * share, ' (not counted)' if kind == BROWSER_UI else '')
                     for kind, share in sorted(by_kind.items(), key=lambda item: -item[1]) if share > 0)


def sound_blocks(driver):
    """The blocks of sound the page has queued so far."""
    return driver.execute_script('return torveld.audioBlocks')


def counts(driver):
    """The times the page has woken the program, and the pictures it has
    presented, so far."""
    return driver.execute_script('return [torveld.wakes, torveld.frames]')


class GamePhase:
    """A CPU phase of the game's page, with what the page did meanwhile."""

    def __init__(self, driver):
        self.driver = driver

    def measure(self, seconds):
        blocks, (woken, frames), start = sound_blocks(self.driver), counts(self.driver), time.monotonic()
        share, by_kind = cpu_share(self.driver, seconds)
        elapsed = time.monotonic() - start
        now_woken, now_frames = counts(self.driver)
        note = '%.1f wakes/s, %.1f pictures/s, %d blocks of sound; %s' % (
            (now_woken - woken) / elapsed, (now_frames - frames) / elapsed, sound_blocks(self.driver) - blocks,
            kinds_note(by_kind))
        return share, note


# After the tab is hidden: the browser first finishes with the switch of
# tabs (and, two seconds after the page's last sound, with its sound
# indicator).
HIDDEN_SETTLE_S = 3


def hidden_share(driver, seconds):
    """The CPU share while the page's tab is hidden behind a new blank tab."""
    page = driver.current_window_handle
    driver.switch_to.new_window('tab')
    try:
        time.sleep(HIDDEN_SETTLE_S)
        share, by_kind = cpu_share(driver, seconds)
    finally:
        driver.close()
        driver.switch_to.window(page)
    return share, kinds_note(by_kind)


def blank_run(address, seconds):
    """The blank page's CPU shares: waiting, and with the keys."""
    profile = tempfile.mkdtemp(prefix='torveld3-bench-')
    driver = browser.start_browser(profile)
    try:
        driver.get(address + 'blank.html')
        send_start_keys(driver)
        time.sleep(SETTLE_S)
        idle, idle_kinds = cpu_share(driver, seconds)
        hidden = hidden_share(driver, seconds)
        driver.execute_script(PRESS_KEYS)
        keys, keys_kinds = cpu_share(driver, seconds)
        driver.execute_script(BEEPS)
        beeps, beeps_kinds = cpu_share(driver, seconds)
        return {'blank': (idle, kinds_note(idle_kinds)), 'blank, hidden': hidden,
                'blank, keys': (keys, kinds_note(keys_kinds)),
                'blank, beeps': (beeps, kinds_note(beeps_kinds))}
    finally:
        driver.quit()
        shutil.rmtree(profile, True)


def send_start_keys(driver):
    """The keys that answer the diskette question and choose VGA and the
    speaker in the dialog."""
    screen = driver.find_element(By.ID, 'screen')
    for key in ['n', Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.DOWN, Keys.ENTER]:
        screen.send_keys(key)
        time.sleep(0.3)
    return screen


def game_run(address, seconds, muted=False):
    """The game's CPU shares: the title screen, a game without keys, and
    the same game with a key every half second; `muted`, only the game,
    in a browser that mutes the page's sound."""
    profile = tempfile.mkdtemp(prefix='torveld3-bench-')
    driver = browser.start_browser(profile, ['--mute-audio'] if muted else [])
    suffix = ', muted' if muted else ''
    try:
        driver.get(address + 'index.html')
        browser.wait_for(driver, 'window.torveld && torveld.firstFrameAt() >= 0')
        screen = send_start_keys(driver)
        browser.wait_for(driver, 'torveld.grab().width === 320', what='the title screen')
        title_at = time.monotonic()
        time.sleep(SETTLE_S)
        phase = GamePhase(driver)
        found = {}
        if not muted:
            found['title, start'] = phase.measure(seconds)
            time.sleep(max(0, title_at + TITLE_SETTLE_S - time.monotonic()))
            found['title'] = phase.measure(seconds)
        screen.send_keys('x')
        time.sleep(0.3)
        screen.send_keys(Keys.SPACE)
        time.sleep(1)
        found['playing' + suffix] = phase.measure(seconds)
        if not muted:
            found['playing, hidden'] = hidden_share(driver, seconds)
            time.sleep(1)
        # The keys come from inside the page: each key sent by the driver
        # costs the browser more than the game's whole work (8 % of a core
        # on a blank page at two keys a second).
        driver.execute_script(PRESS_KEYS)
        found['playing, keys' + suffix] = phase.measure(seconds)
        return found
    finally:
        driver.quit()
        shutil.rmtree(profile, True)


class CountingHandler(browser.serve_page.PageHandler):
    """The page's server (scripts/serve_page.py), counting what it sends:
    every byte, headers and all, and each request's path and status."""
    sent = []  # (path, status, bytes), in order

    def setup(self):
        super().setup()
        handler, write = self, self.wfile.write

        class Counted:
            def write(self, data):
                handler.bytes_out += len(data)
                return write(data)

            def __getattr__(self, name):
                return getattr(handler.wfile_inner, name)
        self.wfile_inner, self.wfile = self.wfile, Counted()

    def handle_one_request(self):
        self.bytes_out = 0
        super().handle_one_request()
        if getattr(self, 'path', None):
            CountingHandler.sent.append((self.path, getattr(self, 'status', 0), self.bytes_out))

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)


def served(label, sent):
    total = sum(n for _, _, n in sent)
    print('  %-44s %7d bytes in %d requests' % (label, total, len(sent)))
    for path, status, n in sent:
        print('      %-30s %d %8d' % (path.split('?')[0], status, n))
    return total


def worker_settled(driver, build):
    """Waits until the page's service worker of `build` is the active one
    and no other is installing or waiting."""
    driver.set_script_timeout(30)
    driver.execute_async_script("""
        const [build, done] = arguments;
        (async function look() {
          const registration = await navigator.serviceWorker.getRegistration();
          const keys = await caches.keys();
          if (registration && registration.active && registration.active.state === 'activated' &&
              !registration.installing && !registration.waiting && keys.includes(build)) done();
          else setTimeout(look, 100);
        })();""", build)


def transfers(site):
    """What a player's browser gets from scripts/web.sh's server: on a
    first visit (the service worker's copies included), on a reload, and on
    a reload after a new build that changed one file (page.js)."""
    copy = tempfile.mkdtemp(prefix='torveld3-bench-site-')
    shutil.copytree(site, copy, dirs_exist_ok=True, copy_function=shutil.copy2)
    profile = tempfile.mkdtemp(prefix='torveld3-bench-')
    driver = browser.start_browser(profile)
    server = browser.serve_page.make_server(copy, handler=CountingHandler, quiet=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    address = 'http://127.0.0.1:%d/' % server.server_address[1]
    print('transferred from scripts/serve_page.py (bytes sent, headers included):')
    try:
        def visit(label, navigate):
            del CountingHandler.sent[:]
            navigate()
            browser.wait_for(driver, 'window.torveld && torveld.firstFrameAt() >= 0')
            worker_settled(driver, page_test.build_of(copy))
            time.sleep(1)
            return served(label, list(CountingHandler.sent))

        first = visit('first visit', lambda: driver.get(address + 'index.html'))
        print('  first visit: %d KB (goal <= 350 KB)' % round(first / 1024))
        visit('reload, nothing changed', driver.refresh)
        page_test.new_build(copy, 'page.js', lambda text: text + b'\n// a new build\n')
        visit('reload after a new build that changed page.js', driver.refresh)
    finally:
        server.shutdown()
        server.server_close()
        driver.quit()
        shutil.rmtree(profile, True)
        shutil.rmtree(copy, True)


# The steps of a start, in ms from the navigation, as the page's own
# marks and the browser's timings tell them: the page's HTML in, the first
# of its files asked for, the loading screen painted (its first paint), the
# module and the data file in, the module compiled, the saves read, the
# run begun, and the first frame drawn.
START_STEPS = """
const at = (name) => { const e = performance.getEntriesByName(name)[0]; return e ? e.startTime : -1; };
const file = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name));
const files = performance.getEntriesByType('resource');
return [
  ['page in', performance.getEntriesByType('navigation')[0].responseEnd],
  ['files asked', files.length ? Math.min(...files.map((e) => e.startTime)) : -1],
  ['loading screen', at('first-contentful-paint')],
  ['module in', file('torveld3.wasm') ? file('torveld3.wasm').responseEnd : -1],
  ['data in', file('torveld3.data') ? file('torveld3.data').responseEnd : -1],
  ['compiled', at('module compiled')],
  ['saves read', at('saves read')],
  ['run begun', at('runtime ready')],
  ['first frame', torveld.firstFrameAt()],
];
"""


def starts(open_browser, address, delay, loads=5):
    """`loads` starts of the page, each in a new browser with a fresh
    profile (`open_browser(PROFILE_DIR)`), `delay` seconds after it
    started: the steps of each (START_STEPS)."""
    found = []
    for _ in range(loads):
        profile = tempfile.mkdtemp(prefix='torveld3-bench-')
        driver = open_browser(profile)
        try:
            time.sleep(delay)
            driver.get(address + 'index.html')
            browser.wait_for(driver, 'window.torveld && torveld.firstFrameAt() >= 0')
            found.append(dict(driver.execute_script(START_STEPS)))
        finally:
            driver.quit()
            shutil.rmtree(profile, True)
    return found


def report_starts(name, found, goal):
    def line(step):
        values = [f[step] for f in found]
        return '%s ms (median %.0f)' % (', '.join('%.0f' % v for v in values), statistics.median(values))
    print('%s, %d starts, each in a fresh profile from a server on 127.0.0.1:' % (name, len(found)))
    print('  loading screen drawn after navigation: %s, goal <= 100' % line('loading screen'))
    print('  first frame after navigation: %s, goal <= %d' % (line('first frame'), goal))
    print('  medians of the steps: ' + ', '.join('%s %.0f' % (step, statistics.median(f[step] for f in found))
                                                for step in found[0]))


# The browsers the start is measured in, with the first frame's goal. The
# page is opened at once when the browser has started, and in Firefox a
# second time 3 s after: the first page of a site that Firefox opens just
# after its start waits some 50 ms for a process of its own; 3 s later one
# is ready, as for a player who starts the browser and then types the
# page's address.
STARTS = [
    ('Chromium', browser.start_browser, 0, 300),
    ('Firefox', marionette.Firefox, 0, 400),
    ('Firefox, opened 3 s after it started', marionette.Firefox, 3, 400),
]


# The phases as reported, each with its goal and the blank page's phase
# that is its floor.
PHASES = [
    ('blank', 'blank page, waiting', '', None),
    ('blank, hidden', 'blank page, its tab hidden', '', None),
    ('blank, keys', 'blank page, a key every half second', '', None),
    ('blank, beeps', 'blank page, keys and a beep every 3 s', '', None),
    ('title, start', 'the title screen, %d s after it came up' % SETTLE_S, '', 'blank'),
    ('title', 'the title screen waits (%d s after)' % TITLE_SETTLE_S, 'goal <= 1 %', 'blank'),
    ('playing', 'playing, no keys', 'goal <= 5 %', 'blank'),
    ('playing, hidden', 'playing, the tab hidden (the game held)', 'goal <= 0.1 %', 'blank, hidden'),
    ('playing, keys', 'playing, a key every half second', 'goal <= 5 %', 'blank, keys'),
    ('playing, muted', 'playing, no keys, sound muted', 'goal <= 3 %', 'blank'),
    ('playing, keys, muted', 'playing, keys, sound muted', 'goal <= 3 %', 'blank, keys'),
]


def cpu_runs(address, blank_address, phase, runs):
    """The CPU phases, RUNS times each, and their medians."""
    print('CPU of the page\'s processes, %% of a core, %g s a phase:' % phase)
    results = {key: [] for key, _, _, _ in PHASES}
    for run in range(runs):
        found = blank_run(blank_address, phase)
        found.update(game_run(address, phase))
        found.update(game_run(address, phase, muted=True))
        for key, label, _, _ in PHASES:
            share, note = found[key]
            results[key].append(share)
            print('  run %d  %-42s %5.2f %%  %s' % (run + 1, label, 100 * share, note), flush=True)
    print('medians of %d runs:' % runs)
    for key, label, goal, floor in PHASES:
        median = statistics.median(results[key])
        above = ''
        if floor:
            above = '(%.2f above the blank page)' % (100 * (median - statistics.median(results[floor])))
        print('  %-42s %5.2f %%  %-27s %s' % (label, 100 * median, above, goal))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    phase = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3

    transfers(site)

    blank_site = tempfile.mkdtemp(prefix='torveld3-blank-')
    with open(os.path.join(blank_site, 'blank.html'), 'w') as f:
        f.write(BLANK_PAGE)
    try:
        with browser.serve(site) as address, browser.serve(blank_site) as blank_address:
            for name, open_browser, delay, goal in STARTS:
                report_starts(name, starts(open_browser, address, delay), goal)
            if phase > 0:
                cpu_runs(address, blank_address, phase, runs)
    finally:
        shutil.rmtree(blank_site, True)


if __name__ == '__main__':
    main()
