// Gamepads through the browser's Gamepad API, read while one is plugged
// in: each button of the standard layout goes to the program by its name,
// and the program maps it to a key as the window does. The left stick is
// the d-pad; a held direction repeats as a held key does.
'use strict';

(function () {
  const page = window.torveld;
  if (!page || !navigator.getGamepads) return;

  // The standard layout's buttons, in its order, by the names the
  // program's mapping uses.
  const BUTTONS = ['a', 'b', 'x', 'y', 'leftshoulder', 'rightshoulder', '', '', 'back', 'start',
                   'leftstick', 'rightstick', 'dpup', 'dpdown', 'dpleft', 'dpright', 'guide'];
  const DIRECTIONS = new Set(['dpup', 'dpdown', 'dpleft', 'dpright']);
  // The stick counts as pushed beyond this, and back in the middle below
  // the second value, so that a stick held near the edge does not chatter.
  const STICK_PUSHED = 0.5, STICK_RELEASED = 0.25;
  const REPEAT_DELAY_MS = 400, REPEAT_INTERVAL_MS = 100;

  const held = new Map();  // "pad button" -> whether it is down
  let direction = null, nextRepeat = 0, polling = false;

  function send(name, down, now) {
    if (!name) return;
    if (DIRECTIONS.has(name)) {
      if (down) {
        direction = name;
        nextRepeat = now + REPEAT_DELAY_MS;
      } else if (direction === name) {
        direction = null;
      }
    }
    if (down) page.push({ kind: 4, values: [1], text: name });
  }

  // A stick's axis as a direction: -1, 0 or 1, with the edge as above.
  function stickDirection(value, was) {
    if (value >= STICK_PUSHED) return 1;
    if (value <= -STICK_PUSHED) return -1;
    if (Math.abs(value) < STICK_RELEASED) return 0;
    return was;
  }

  function poll(now) {
    const pads = Array.from(navigator.getGamepads()).filter((p) => p && p.connected);
    if (pads.length === 0) {
      polling = false;
      window.removeEventListener('gamepadconnected', found);
      direction = null;
      held.clear();
      return;
    }
    const active = !page.paused();
    for (const pad of pads) {
      const states = pad.buttons.map((b) => b.pressed);
      const stick = [stickDirection(pad.axes[0] || 0, held.get(pad.index + ' x') || 0),
                     stickDirection(pad.axes[1] || 0, held.get(pad.index + ' y') || 0)];
      [['x', 'dpleft', 'dpright'], ['y', 'dpup', 'dpdown']].forEach(([axis, minus, plus], i) => {
        const id = pad.index + ' ' + axis, was = held.get(id) || 0;
        if (stick[i] === was) return;
        held.set(id, stick[i]);
        if (was !== 0) send(was < 0 ? minus : plus, false, now);
        if (stick[i] !== 0 && active) send(stick[i] < 0 ? minus : plus, true, now);
      });
      states.forEach((down, i) => {
        const id = pad.index + ' ' + i;
        if ((held.get(id) || false) === down) return;
        held.set(id, down);
        if (active || !down) send(BUTTONS[i], down, now);
      });
    }
    if (direction && active && now >= nextRepeat) {
      nextRepeat = Math.max(nextRepeat + REPEAT_INTERVAL_MS, now);
      page.push({ kind: 4, values: [1], text: direction });
    }
    requestAnimationFrame(poll);
  }

  // While the page listens for pads the browser polls for them, in
  // Chromium 60 times a second in its own process: 1 to 2 % of a core,
  // three times what the title screen costs by itself. So until a pad is
  // found the page listens a second in every ten, and only while the game
  // is not held (a held game takes no button): a pad's presses are noticed
  // within ten seconds.
  const LISTEN_MS = 1000, LISTEN_EVERY_MS = 10000;
  function found() {
    if (polling) return;
    polling = true;
    requestAnimationFrame(poll);
  }
  function listen() {
    if (!page.paused()) {
      window.addEventListener('gamepadconnected', found);
      setTimeout(() => {
        if (!polling) window.removeEventListener('gamepadconnected', found);
      }, LISTEN_MS);
    }
    setTimeout(listen, LISTEN_EVERY_MS);
  }
  listen();
})();
