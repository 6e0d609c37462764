// Buttons for the game's keys on a touch screen: on the graphics screens
// the keys of play (and the answers to its questions), on the text screens
// the answers and the dialogs' keys, and on both a button that opens the
// device's keyboard for typing a name. A held arrow repeats as a held key
// does.
'use strict';

(function () {
  const page = window.torveld;
  if (!page || !(navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches)) return;

  // [label, the key's KeyboardEvent.key, its name for a screen reader]
  // Turn is Enter, as the gamepad's A: it also starts a game on the title
  // screen and goes on after the game's end.
  const PLAY_KEYS = {
    left: [['\u2191', 'ArrowUp', 'Up'], ['\u2193', 'ArrowDown', 'Down'], ['Back', 'ArrowLeft', 'Back'],
           ['Esc', 'Escape', 'Escape'], ['Pause', 'p', 'Pause']],
    right: [['Turn', 'Enter', 'Turn'], ['Drop', 'ArrowRight', 'Drop'], ['Fire', 'f', 'Fire'],
            ['Settle', 'Insert', 'Settle'], ['Y', 'y', 'Y'], ['N', 'n', 'N']],
  };
  const TEXT_KEYS = {
    left: [['\u2191', 'ArrowUp', 'Up'], ['\u2193', 'ArrowDown', 'Down'], ['\u2190', 'ArrowLeft', 'Left'],
           ['\u2192', 'ArrowRight', 'Right'], ['Tab', 'Tab', 'Tab'], ['Esc', 'Escape', 'Escape']],
    right: [['Y', 'y', 'Y'], ['N', 'n', 'N'], ['Enter', 'Enter', 'Enter']],
  };
  const REPEATS = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
  const REPEAT_DELAY_MS = 400, REPEAT_INTERVAL_MS = 100;

  const game = document.getElementById('game');
  const box = document.getElementById('box');
  const panels = { left: document.createElement('div'), right: document.createElement('div') };
  for (const side of ['left', 'right']) {
    panels[side].className = 'keys ' + side;
    panels[side].setAttribute('role', 'group');
    panels[side].setAttribute('aria-label', 'The game\'s keys');
  }
  game.insertBefore(panels.left, box);
  game.appendChild(panels.right);
  game.classList.add('touch');

  // The device's keyboard types into the game through this field.
  const typeIn = document.createElement('input');
  typeIn.id = 'type-in';
  typeIn.autocomplete = 'off';
  typeIn.setAttribute('autocapitalize', 'characters');
  typeIn.setAttribute('aria-label', 'Type into the game');
  document.body.appendChild(typeIn);
  page.gameElements.add(typeIn);
  typeIn.addEventListener('beforeinput', (e) => {
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') page.pushKey('Backspace');
    else if (e.inputType === 'insertLineBreak') page.pushKey('Enter');
    else if (e.data) for (const c of e.data) page.pushKey(c);
  });
  typeIn.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Backspace' || e.key === 'Escape') {
      e.preventDefault();
      page.pushKey(e.key);
    }
  });

  let repeat = null;
  function release(b) {
    b.classList.remove('down');
    clearTimeout(repeat);
    repeat = null;
  }
  function press(b, key) {
    b.classList.add('down');
    page.startAudio();
    // A button takes no focus: it stays with the game (or its text field).
    if (!page.gameElements.has(document.activeElement)) page.play();
    page.pushKey(key);
    if (!REPEATS.has(key)) return;
    const again = (ms) => { repeat = setTimeout(() => { page.pushKey(key); again(REPEAT_INTERVAL_MS); }, ms); };
    again(REPEAT_DELAY_MS);
  }
  function makeButton(label, name, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    b.setAttribute('aria-label', name);
    b.tabIndex = -1;
    b.addEventListener('touchstart', (e) => { e.preventDefault(); action.down(b); }, { passive: false });
    b.addEventListener('touchend', (e) => { e.preventDefault(); action.up(b); }, { passive: false });
    b.addEventListener('touchcancel', () => action.up(b));
    b.addEventListener('mousedown', (e) => { e.preventDefault(); action.down(b); });
    b.addEventListener('mouseup', () => action.up(b));
    b.addEventListener('mouseleave', () => action.up(b));
    return b;
  }
  function keyButton([label, key, name]) {
    return makeButton(label, name, { down: (b) => press(b, key), up: release });
  }
  // The keyboard opens on the release, which browsers count as the
  // player's own act.
  function typeButton() {
    const b = makeButton('abc', 'Type a name', {
      down: (b) => b.classList.add('down'),
      up: (b) => {
        if (!b.classList.contains('down')) return;
        b.classList.remove('down');
        page.startAudio();
        typeIn.focus();
      },
    });
    b.classList.add('wide');
    return b;
  }

  let shown = null;
  function showKeys() {
    const keys = page.textScreen ? TEXT_KEYS : PLAY_KEYS;
    if (keys === shown) return;
    shown = keys;
    for (const side of ['left', 'right']) {
      panels[side].replaceChildren(...keys[side].map(keyButton));
    }
    panels.right.appendChild(typeButton());
  }
  showKeys();
  window.addEventListener('torveld-screen', showKeys);
})();
