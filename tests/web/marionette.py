"""A small client of Firefox's own remote protocol, Marionette: a headless
Firefox ESR with a fresh profile, driven over a socket on 127.0.0.1 by
length-prefixed JSON messages ("LENGTH:[0, id, command, parameters]",
answered by "LENGTH:[1, id, error, result]"). Only what the browser tests
use: open a page, run a script in it, find an element, type into it,
click it."""

import json
import os
import socket
import subprocess
import time

FIREFOX = '/usr/bin/firefox-esr'
# The element reference of a WebDriver answer.
ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'

# The profile's preferences: Marionette on a port of its own choosing
# (written to MarionetteActivePort in the profile), no first-run pages,
# and nothing the browser would fetch by itself (there is no network).
PREFERENCES = {
    'marionette.port': 0,
    'browser.shell.checkDefaultBrowser': False,
    'browser.startup.page': 0,
    'browser.startup.homepage_override.mstone': 'ignore',
    'browser.aboutwelcome.enabled': False,
    'datareporting.policy.dataSubmissionEnabled': False,
    'toolkit.telemetry.reportingpolicy.firstRun': False,
    'app.update.disabledForTesting': True,
    'app.normandy.enabled': False,
    'browser.safebrowsing.update.enabled': False,
    'browser.region.network.url': '',
    'extensions.update.enabled': False,
    'messaging-system.rsexperimentloader.enabled': False,
    'network.captive-portal-service.enabled': False,
    'network.connectivity-service.enabled': False,
    'services.settings.server': 'data:,',
    # Sound may start without a click first, as after a player's click.
    'media.autoplay.default': 0,
}


class MarionetteError(Exception):
    pass


class Firefox:
    """A headless Firefox on `profile` (a new, empty folder)."""

    def __init__(self, profile, timeout=60.0):
        with open(os.path.join(profile, 'user.js'), 'w') as f:
            for name, value in PREFERENCES.items():
                f.write('user_pref(%s, %s);\n' % (json.dumps(name), json.dumps(value)))
        self.log = open(os.path.join(profile, 'firefox.log'), 'wb')
        self.process = subprocess.Popen([FIREFOX, '--headless', '--marionette', '--no-remote', '--profile', profile],
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.next_id = 0
        self.sock = None
        try:
            self.sock = socket.create_connection(('127.0.0.1', self.port(profile, timeout)), timeout=timeout)
            self.buffer = b''
            hello = self.receive()
            if hello.get('marionetteProtocol') != 3:
                raise MarionetteError('not the protocol this client speaks: %r' % hello)
            self.command('WebDriver:NewSession', {'capabilities': {'alwaysMatch': {'acceptInsecureCerts': False}}})
        except BaseException:
            self.quit()
            raise

    def port(self, profile, timeout):
        path = os.path.join(profile, 'MarionetteActivePort')
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                raise MarionetteError('Firefox ended with %d before it listened' % self.process.returncode)
            try:
                with open(path) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        raise MarionetteError('Firefox did not listen within %g s' % timeout)

    # ---- The protocol.
    def receive(self):
        while b':' not in self.buffer:
            self.read_more()
        length, _, self.buffer = self.buffer.partition(b':')
        length = int(length)
        while len(self.buffer) < length:
            self.read_more()
        message, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(message)

    def read_more(self):
        data = self.sock.recv(65536)
        if not data:
            raise MarionetteError('Firefox closed the connection')
        self.buffer += data

    def command(self, name, parameters=None):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters or {}]).encode()
        self.sock.sendall(b'%d:%s' % (len(message), message))
        while True:
            kind, number, error, result = self.receive()
            if kind == 1 and number == self.next_id:
                break
        if error:
            raise MarionetteError('%s: %s: %s' % (name, error.get('error'), error.get('message')))
        return result

    # ---- What the tests use, by the names of Selenium's drivers, so that
    # the Chromium tests' helpers drive Firefox as well.
    def get(self, url):
        self.command('WebDriver:Navigate', {'url': url})

    def execute_script(self, script, *args):
        return self.command('WebDriver:ExecuteScript', {'script': script, 'args': list(args)})['value']

    def set_script_timeout(self, seconds):
        self.command('WebDriver:SetTimeouts', {'script': int(seconds * 1000)})

    def execute_async_script(self, script, *args):
        return self.command('WebDriver:ExecuteAsyncScript', {'script': script, 'args': list(args)})['value']

    def refresh(self):
        self.command('WebDriver:Refresh')

    @property
    def current_window_handle(self):
        return self.command('WebDriver:GetWindowHandle')['value']

    @property
    def switch_to(self):
        return SwitchTo(self)

    def close(self):
        self.command('WebDriver:CloseWindow')

    def find_element(self, by, value):
        """The element whose id (by 'id') or CSS selector (by 'css selector') is `value`."""
        selector = '#' + value if by == 'id' else value
        found = self.command('WebDriver:FindElement', {'using': 'css selector', 'value': selector})
        return Element(self, found['value'][ELEMENT])

    def quit(self):
        if self.sock:
            try:
                self.command('Marionette:Quit', {'flags': ['eForceQuit']})
            except (OSError, MarionetteError):
                pass
            self.sock.close()
            self.sock = None
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()


class Element:
    def __init__(self, firefox, reference):
        self.firefox, self.reference = firefox, reference

    def send_keys(self, text):
        self.firefox.command('WebDriver:ElementSendKeys', {'id': self.reference, 'text': text})

    def click(self):
        self.firefox.command('WebDriver:ElementClick', {'id': self.reference})


class SwitchTo:
    def __init__(self, firefox):
        self.firefox = firefox

    def new_window(self, kind):
        """A new tab (or window) with a blank page, which the commands then go to."""
        handle = self.firefox.command('WebDriver:NewWindow', {'type': kind, 'focus': True})['handle']
        self.window(handle)

    def window(self, handle):
        self.firefox.command('WebDriver:SwitchToWindow', {'handle': handle, 'focus': True})
