// The page around the program: the canvas at the display's own pixels,
// the keyboard and mouse, holding the game while the page is hidden or
// without the focus, the speaker through Web Audio with the page's volume,
// the save folder in IndexedDB (with saves.js), loading the module and the
// data file (with loading.js), the self-check's copy of the module, and the
// page shown at the end. The program reaches all of this through web_host.cpp; touch.js
// and gamepad.js bring their input through `torveld.push`.
'use strict';

(function () {
  const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8;  // as web_host.h
  const KEY = 1, MOUSE_MOVE = 2, MOUSE_BUTTON = 3;  // and 4, a gamepad's button (gamepad.js)
  // Silence after which the sound device rests (as the window closes its
  // device): a running context costs CPU even when it plays nothing (in
  // headless Chromium 2 to 3 % of a core while it plays, most of it in the
  // browser's own process). It rests only after all it was given has
  // played, so resting cuts no sound; the next block resumes it, and a
  // block after a gap starts AUDIO_START_S after it is queued, resting or
  // not.
  const AUDIO_REST_MS = 300;
  const AUDIO_RATE = 22050;
  // The device's buffer: 50 ms keeps the sound within about a tick and a
  // half of the picture (with AUDIO_START_S). 'playback' is no help: in
  // Chromium here it asks for a smaller buffer than this.
  const AUDIO_LATENCY_S = 0.05;
  // From now to the start of a block after a gap: the next block, a tick
  // later, then follows without one.
  const AUDIO_START_S = 0.06;
  // Keys left to the browser even while the game has the focus: keys the
  // game never reads (fullscreen, the developer tools, reload by F5), and
  // with Ctrl the zoom keys, find and the address bar.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  const BROWSER_CTRL_KEYS = new Set(['+', '=', '-', '_', '0', 'f', 'F', 'l', 'L']);
  const BROWSER_CTRL_CODES = new Set(['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0',
                                      'KeyF', 'KeyL']);
  const VOLUME_STORE = 'torveld3.volume', MUTED_STORE = 'torveld3.muted';
  const loading = window.torveldLoading;

  const screen = document.getElementById('screen');
  // Desynchronized: the canvas reaches the screen without waiting for the
  // page's paint (its frames are ours alone), which costs the compositor
  // less.
  const screenContext = screen.getContext('2d', { desynchronized: true });
  const events = [];
  const shots = {};
  let wakeUp = null;
  let firstFrameAt = -1;

  // ---- The picture. The canvas covers the game's box in device pixels,
  // one canvas pixel to one pixel of the display, and the program places
  // and scales the picture on it as the window does.
  let outputWidth = 1, outputHeight = 1;
  let view = { x: 0, y: 0, w: 0, h: 0 };  // where the picture lies, in canvas pixels
  function setOutputSize(width, height) {
    width = Math.max(1, Math.round(width));
    height = Math.max(1, Math.round(height));
    if (width === outputWidth && height === outputHeight) return;
    outputWidth = width;
    outputHeight = height;
    screen.width = width;  // clears it: the program draws all of it again
    screen.height = height;
    if (wakeUp) wakeUp();
  }
  // The browser's own count of device pixels where it gives one (it
  // knows how the box snaps to them); else, or when that count is behind
  // a new pixel ratio, the CSS size times the ratio. The ratio changes with
  // the zoom and on another display: then the size is measured again.
  let measuredRatio = devicePixelRatio;
  function measure(device) {
    measuredRatio = devicePixelRatio;
    const r = screen.getBoundingClientRect();
    const width = r.width * devicePixelRatio, height = r.height * devicePixelRatio;
    if (device && Math.abs(device.inlineSize - width) <= 1 && Math.abs(device.blockSize - height) <= 1)
      setOutputSize(device.inlineSize, device.blockSize);
    else setOutputSize(width, height);
  }
  const sizes = new ResizeObserver((entries) => {
    const device = entries[entries.length - 1].devicePixelContentBoxSize;
    measure(device && device[0]);
  });
  try {
    sizes.observe(screen, { box: 'device-pixel-content-box' });
  } catch (e) {
    sizes.observe(screen);
  }
  function watchRatio() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', () => {
      measure();
      watchRatio();
    }, { once: true });
  }
  watchRatio();
  // The program asks at every wake; a ratio changed unannounced (some
  // browsers tell no media query of it) is measured then.
  function outputSize() {
    if (devicePixelRatio !== measuredRatio) measure();
    return [outputWidth, outputHeight];
  }

  function show(rgba, x, y, w, h, rects) {
    const image = new ImageData(rgba, w, h);
    for (let i = 0; i < rects.length; i += 4)
      screenContext.putImageData(image, x, y, rects[i], rects[i + 1], rects[i + 2] - rects[i], rects[i + 3] - rects[i + 1]);
    view = { x, y, w, h };
    if (firstFrameAt < 0) {
      firstFrameAt = performance.now();
      loading.done();
      updateHold();
      // What the page does once it has started: after this frame is drawn.
      if (window.torveldStarted) setTimeout(torveldStarted, 0);
    }
    page.frames++;
  }

  // The picture at its own size, as the tests read it back.
  let image = null;
  function present(rgba, width, height, x = 0, y = 0, w = width, h = height) {
    if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
    // Only the rows of the changed rectangle: the rest of the image already
    // holds the picture.
    const row = width * 4;
    image.data.set(rgba.subarray(y * row, (y + h) * row), y * row);
    const text = width > 320;
    if (text !== page.textScreen) {
      page.textScreen = text;
      window.dispatchEvent(new Event('torveld-screen'));
    }
  }

  // The picture's size and its RGBA bytes in base64.
  function grab() {
    const bytes = image.data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: image.width, height: image.height, rgba: btoa(text) };
  }

  function keepShot(name, rgba, width, height) {
    present(rgba, width, height);
    shots[name] = grab();
  }

  // ---- Input.
  function push(event) {
    events.push(event);
    if (wakeUp) wakeUp();
  }
  // A key as the keyboard would send it: its KeyboardEvent.key and .code.
  function pushKey(key, code = '', mods = 0) {
    push({ kind: KEY, values: [mods], text: key + '\t' + code });
  }

  function modifiers(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) |
           (e.getModifierState && e.getModifierState('AltGraph') ? ALT_GRAPH : 0);
  }

  function browserKey(e) {
    if (BROWSER_KEYS.has(e.key) || e.metaKey) return true;
    return e.ctrlKey && !e.altKey && (BROWSER_CTRL_KEYS.has(e.key) || BROWSER_CTRL_CODES.has(e.code));
  }

  screen.addEventListener('keydown', (e) => {
    startAudio();
    if (browserKey(e)) return;
    e.preventDefault();
    pushKey(e.key, e.code, modifiers(e));
  });

  // A point of the canvas in its device pixels.
  function canvasPoint(e) {
    const r = screen.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) / r.width * screen.width),
            Math.floor((e.clientY - r.top) / r.height * screen.height)];
  }
  screen.addEventListener('mousemove', (e) => push({ kind: MOUSE_MOVE, values: canvasPoint(e) }));
  function button(e, down) {
    if (e.button !== 0 && e.button !== 2) return;
    startAudio();
    screen.focus();
    e.preventDefault();
    push({ kind: MOUSE_BUTTON, values: canvasPoint(e).concat([e.button === 2 ? 1 : 0, down ? 1 : 0]) });
  }
  screen.addEventListener('mousedown', (e) => button(e, true));
  screen.addEventListener('mouseup', (e) => button(e, false));
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- Holding the game, as the window does without the focus: while the
  // page is hidden, the browser's window has not the focus, or the focus is
  // elsewhere in the page (keys would not reach the game). The overlay then
  // says so; a click on it or a key gives the game the focus again.
  const overlay = document.getElementById('overlay');
  let held = false;
  // Besides the canvas, an element of the page that types into the game
  // (touch.js's text field).
  const gameElements = new Set([screen]);
  // The browser's window's focus as its events tell it (some headless
  // browsers never say the page has the focus, though it has the keys).
  let windowFocused = true;
  function gameHasFocus() {
    return !document.hidden && windowFocused && gameElements.has(document.activeElement);
  }
  function updateHold() {
    const now = firstFrameAt >= 0 && page.endedWith === undefined && !gameHasFocus();
    if (now === held) return;
    held = now;
    overlay.hidden = !held;
    if (audio) {
      if (held) audio.suspend();
      else if (!audioResting) audio.resume();
    }
    // The program looks at the hold when it wakes: at once.
    if (wakeUp) wakeUp();
  }
  function play(e) {
    if (e) e.preventDefault();
    startAudio();
    screen.focus();
  }
  for (const type of ['focusin', 'focusout', 'visibilitychange']) document.addEventListener(type, updateHold);
  for (const type of ['focus', 'blur']) {
    window.addEventListener(type, (e) => {
      if (e.target !== window) return;
      windowFocused = type === 'focus';
      updateHold();
    });
  }
  overlay.addEventListener('mousedown', play);
  overlay.addEventListener('touchstart', play);
  // A key where no control of the page takes it (the focus on the page
  // itself) gives the game the focus; it is not a key of the game. Tab
  // still moves through the page's controls.
  const NOT_TO_PLAY = new Set(['Tab', 'Shift', 'Control', 'Alt', 'AltGraph', 'Meta']);
  document.addEventListener('keydown', (e) => {
    if (document.activeElement !== document.body || browserKey(e) || NOT_TO_PLAY.has(e.key)) return;
    play(e);
  });

  function wait(ms, wakeOnInput) {
    return new Promise((resolve) => {
      const done = () => { wakeUp = null; clearTimeout(timer); page.wakes++; resolve(); };
      const timer = setTimeout(done, Math.max(ms, 0));
      if (wakeOnInput) wakeUp = done;
    });
  }

  // ---- Sound: started by the first key or click, as browsers require.
  // Each block the program queues plays right after the one before; the
  // device rests after a second of silence.
  let audio = null, audioEnd = 0, audioRest = null, audioResting = false;
  function startAudio() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext({ sampleRate: AUDIO_RATE, latencyHint: AUDIO_LATENCY_S });
    } catch (e) {
      audio = new AudioContext();
    }
    restAudioSoon();
  }
  function restAudioSoon() {
    clearTimeout(audioRest);
    const left = Math.max(0, audioEnd - audio.currentTime);
    audioRest = setTimeout(() => {
      audioResting = true;
      audio.suspend();
    }, left * 1000 + AUDIO_REST_MS);
  }
  function audioRate() { return audio ? audio.sampleRate : 0; }
  function audioVolume() { return muteButton.getAttribute('aria-pressed') === 'true' ? 0 : Number(volumeControl.value); }
  function audioAhead() { return audio ? Math.max(0, audioEnd - audio.currentTime) : 0; }
  function audioQueue(samples) {
    if (!audio) return;
    // Its state turns 'suspended' only once the suspension is done: a block
    // that comes before then resumes it as well.
    if (audioResting || audio.state === 'suspended') {
      audioResting = false;
      audio.resume();
    }
    const buffer = audio.createBuffer(1, samples.length, audio.sampleRate);
    buffer.copyToChannel(new Float32Array(samples), 0);
    const node = audio.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.destination);
    const start = Math.max(audioEnd, audio.currentTime + AUDIO_START_S);
    node.start(start);
    audioEnd = start + buffer.duration;
    page.audioBlocks++;
    for (const v of samples) page.audioPeak = Math.max(page.audioPeak, Math.abs(v));
    restAudioSoon();
  }

  // ---- Files: the data files are packed in /data, the program runs in
  // /game, and what it writes is kept in /save (IndexedDB).
  // Only the tab that holds the saves writes them (saves.js). A write
  // that fails is tried once more on a fresh connection to the storage
  // (the browser closes the old one when the site's data is cleared).
  let syncing = false, syncAgain = null, endSync = null;
  // IDBFS waits for ever for a write that the storage aborts (as it does
  // when full): an abort reaches the connection too, and ends it here.
  function watchAborts() {
    const open = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => open(name, (error, db) => {
      if (db) db.onabort = (e) => { if (endSync) endSync(e.target.error || 'the write was aborted'); };
      callback(error, db);
    });
  }
  function writeSaves(done) {
    endSync = (error) => { endSync = null; done(error); };
    try {
      FS.syncfs(false, (error) => { if (endSync) endSync(error); });
    } catch (error) {
      if (endSync) endSync(error);
    }
  }
  const page = {
    syncs: 0,        // finished writes to IndexedDB, for the tests
    audioBlocks: 0,  // blocks of sound queued, for the tests
    wakes: 0,        // the program's waits that have ended, for the benchmark
    frames: 0,       // pictures presented, for the benchmark
    ticks: 0,        // clock ticks granted to the program, for the tests
    audioPeak: 0,    // the loudest sample queued, for the tests
    syncSaves(name, retried = false) {
      if (!torveldSaves.held()) return;
      if (syncing) { syncAgain = name; return; }
      syncing = true;
      torveldSaves.saving();
      writeSaves((error) => {
        syncing = false;
        if (error && !retried) {
          delete IDBFS.dbs['/save'];
          page.syncSaves(name, true);
          return;
        }
        if (error) {
          console.error('cannot keep ' + name + ': ' + error);
          torveldSaves.failed(name);
        } else {
          torveldSaves.kept();
        }
        page.syncs++;
        if (syncAgain) { const next = syncAgain; syncAgain = null; page.syncSaves(next); }
      });
    },
    saveFailed: (name) => torveldSaves.failed(name),
  };

  function copyFolder(from, to) {
    for (const name of FS.readdir(from)) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      FS.writeFile(to + '/' + name, FS.readFile(from + '/' + name));
    }
  }

  // ---- The end: the page says so and offers a new start.
  function ended(status) {
    page.endedWith = status;
    updateHold();
    document.getElementById('game').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('status').textContent = status === 0 ? '' : ' (status ' + status + ')';
    document.getElementById('again').focus();
  }

  // ---- The page's bar: fullscreen, mute and volume, kept in the
  // browser's storage. A control used with the mouse or by touch gives
  // the focus back to the game; by keys it keeps it (the game holds).
  const fullscreenButton = document.getElementById('fullscreen');
  const muteButton = document.getElementById('mute');
  const volumeControl = document.getElementById('volume');
  fullscreenButton.addEventListener('click', () => {
    document.getElementById('game').requestFullscreen();
    screen.focus();
  });
  document.getElementById('again').addEventListener('click', () => location.reload());
  function stored(name) {
    try { return localStorage.getItem(name); } catch (e) { return null; }
  }
  function store(name, value) {
    try { localStorage.setItem(name, value); } catch (e) { console.warn('cannot keep ' + name + ': ' + e); }
  }
  function setMuted(muted) {
    muteButton.setAttribute('aria-pressed', muted ? 'true' : 'false');
  }
  const keptVolume = stored(VOLUME_STORE);
  if (keptVolume !== null && keptVolume !== '' && !isNaN(keptVolume)) volumeControl.value = keptVolume;
  setMuted(stored(MUTED_STORE) === 'true');
  function showVolume() { volumeControl.setAttribute('aria-valuetext', volumeControl.value + ' %'); }
  showVolume();
  muteButton.addEventListener('click', () => {
    setMuted(muteButton.getAttribute('aria-pressed') !== 'true');
    store(MUTED_STORE, muteButton.getAttribute('aria-pressed'));
  });
  volumeControl.addEventListener('input', () => {
    store(VOLUME_STORE, volumeControl.value);
    showVolume();
  });
  for (const control of [fullscreenButton, muteButton, volumeControl]) {
    control.addEventListener('pointerup', (e) => { if (e.pointerType) setTimeout(() => screen.focus(), 0); });
  }

  // ---- Loading. The module is fetched once, here, and compiled while it
  // downloads; the self-check reads a copy of the very bytes compiled (as
  // /proc/self/exe, as on the host). A server that does not call it
  // application/wasm gets it compiled from those bytes instead. The data
  // file comes in beside it; the module's script runs once it is in.
  function failedFetch(name, error) {
    const why = location.protocol === 'file:'
      ? 'the browser does not fetch files for a page opened from a folder: serve it (bash scripts/web.sh)'
      : 'the network failed (' + error.message + ')';
    return new Error('Could not load ' + name + ': ' + why + '.');
  }
  // The response, its body counted on the loading screen as it comes in.
  function download(name) {
    return fetch(name).catch((error) => { throw failedFetch(name, error); }).then((response) => {
      if (!response.ok) {
        throw new Error('Could not load ' + name + ': the server answered ' + response.status + ' ' +
                        response.statusText + '.');
      }
      // A compressed body's length is not the length of what it gives:
      // the page's own server tells that apart (scripts/serve_page.py).
      const length = response.headers.get('Content-Encoding') ? response.headers.get('X-Uncompressed-Length')
                                                              : response.headers.get('Content-Length');
      const total = Number(length) || 0;
      loading.progress(name, 0, total);
      if (!response.body) return response;
      const reader = response.body.getReader();
      let loaded = 0;
      const counted = new ReadableStream({
        async pull(controller) {
          let part;
          try {
            part = await reader.read();
          } catch (error) {
            controller.error(failedFetch(name, error));
            return;
          }
          if (part.done) {
            controller.close();
            return;
          }
          loaded += part.value.byteLength;
          loading.progress(name, loaded, total);
          controller.enqueue(part.value);
        },
      });
      return new Response(counted, { headers: response.headers });
    });
  }
  // Without WebAssembly nothing loads (loading.js says so).
  const canRun = typeof WebAssembly === 'object';
  const module = (canRun ? download('torveld3.wasm') : new Promise(() => {})).then((response) => {
    const bytes = response.clone().arrayBuffer();
    const compiled = WebAssembly.compileStreaming(response)
      .catch(() => bytes.then((b) => WebAssembly.compile(b)))
      .catch((error) => {
        throw error instanceof WebAssembly.CompileError
          ? new Error('The browser refused the module torveld3.wasm: ' + error.message + '.') : error;
      });
    return Promise.all([bytes, compiled]);
  });
  module.catch((error) => loading.fail(error.message, error));
  if (canRun) {
    download('torveld3.data').then((response) => response.arrayBuffer()).then((data) => {
      window.Module.getPreloadedPackage = () => data;
      const script = document.createElement('script');
      script.src = 'torveld3.js';
      document.body.appendChild(script);
    }).catch((error) => loading.fail(error.message, error));
  }
  let moduleCopy = null, memoryMade;
  const memory = new Promise((resolve) => { memoryMade = resolve; });

  Object.assign(page, {
    present, show, keepShot, grab, wait, audioRate, audioVolume, audioAhead, audioQueue, ended, shots,
    push, pushKey, play, startAudio, gameElements, updateHold,
    outputSize,
    view: () => view,
    paused: () => held,
    nextEvent: () => events.shift() || null,
    firstFrameAt: () => firstFrameAt,
  });

  window.Module = {
    page: page,
    arguments: [],
    instantiateWasm(imports, receive) {
      module.then(([bytes, compiled]) => {
        performance.mark('module compiled');
        moduleCopy = new Uint8Array(bytes);
        return WebAssembly.instantiate(compiled, imports).then((instance) => {
          receive(instance, compiled);
          memoryMade();
        });
      }).catch((error) => loading.fail(error.message, error));
      return {};
    },
    // The storage is opened while the module compiles, once this tab holds
    // the saves; the saves are copied in before the run (emscripten's
    // `preInit` waits for them, `preRun` would wait for the module first),
    // but only once the module's memory exists: the file system writes
    // through it, and a file copied in before would be left empty.
    // The program takes from them only the files it writes.
    preInit: [() => {
      watchAborts();
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('saves');
      torveldSaves.claim(() => {
        IDBFS.getDB('/save', () => {});
        memory.then(() => FS.syncfs(true, (error) => {
          if (error) {
            loading.fail('The browser\'s storage is not available, so the game cannot read or keep its ' +
                         'configuration and high scores (it may be blocked for this site, or full).', error);
          }
          performance.mark('saves read');
          removeRunDependency('saves');
        }));
      });
    }],
    onRuntimeInitialized() {
      performance.mark('runtime ready');
      FS.mkdirTree('/game');
      copyFolder('/data', '/game');
      FS.writeFile('/proc/self/exe', moduleCopy);
      FS.chdir('/game');
      screen.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  window.torveld = page;
})();
