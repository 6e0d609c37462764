// The page around the program: the canvas and its scaling, the keyboard
// and mouse, the speaker through Web Audio, the save folder in IndexedDB,
// the self-check's copy of the module, and the page shown at the end.
// The program reaches all of this through web_host.cpp.
'use strict';

(function () {
  const VIRTUAL_WIDTH = 640;   // the mouse driver's screen, in every mode
  const VIRTUAL_HEIGHT = 200;
  const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8;  // as web_host.h
  const KEY = 1, MOUSE_MOVE = 2, MOUSE_BUTTON = 3;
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
  // Keys left to the browser even while the game has the focus.
  const BROWSER_KEYS = new Set(['F11', 'F12']);

  const screen = document.getElementById('screen');
  // Desynchronized: the canvas reaches the screen without waiting for the
  // page's paint (its frames are ours alone), which costs the compositor
  // less.
  const screenContext = screen.getContext('2d', { desynchronized: true });
  const source = document.createElement('canvas');  // the picture at its own size
  const sourceContext = source.getContext('2d');
  const events = [];
  const shots = {};
  let wakeUp = null;
  let firstFrameAt = -1;

  // ---- The picture: nearest to the largest whole multiple that fits the
  // 4:3 box, then smoothly to the box. The sizes change only with the
  // window or the mode; a new frame is just one copy.
  function fit() {
    const box = document.getElementById('box');
    const width = Math.max(1, Math.min(box.clientWidth, Math.floor(box.clientHeight * 4 / 3)));
    const height = Math.max(1, Math.floor(width * 3 / 4));
    const w = source.width || 320, h = source.height || 200;
    const nx = Math.max(1, Math.floor(width / w)), ny = Math.max(1, Math.floor(height / h));
    if (screen.width !== w * nx || screen.height !== h * ny) {
      screen.width = w * nx;
      screen.height = h * ny;
    }
    screen.style.width = width + 'px';
    screen.style.height = height + 'px';
    draw();
  }
  // The rectangle x, y, w, h of the picture (all of it by default) onto
  // the canvas.
  function draw(x = 0, y = 0, w = source.width, h = source.height) {
    const nx = screen.width / source.width, ny = screen.height / source.height;
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(source, x, y, w, h, x * nx, y * ny, w * nx, h * ny);
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  let image = null;
  function present(rgba, width, height, x = 0, y = 0, w = width, h = height) {
    const resized = source.width !== width || source.height !== height;
    if (resized) {
      source.width = width;
      source.height = height;
    }
    if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
    // Only the rows of the changed rectangle: the rest of the image already
    // holds what the canvas shows.
    const row = width * 4;
    image.data.set(rgba.subarray(y * row, (y + h) * row), y * row);
    sourceContext.putImageData(image, 0, 0, x, y, w, h);
    if (resized || firstFrameAt < 0) fit();
    else draw(x, y, w, h);
    if (firstFrameAt < 0) {
      firstFrameAt = performance.now();
      // What the page does once it has started: after this frame is drawn.
      if (window.torveldStarted) setTimeout(torveldStarted, 0);
    }
    page.frames++;
  }

  // The canvas's picture as the tests read it: its size and its RGBA
  // bytes in base64.
  function grab() {
    const bytes = sourceContext.getImageData(0, 0, source.width, source.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: source.width, height: source.height, rgba: btoa(text) };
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

  function modifiers(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) |
           (e.getModifierState && e.getModifierState('AltGraph') ? ALT_GRAPH : 0);
  }

  screen.addEventListener('keydown', (e) => {
    startAudio();
    if (BROWSER_KEYS.has(e.key)) return;
    e.preventDefault();
    push({ kind: KEY, values: [modifiers(e)], text: e.key + '\t' + e.code });
  });

  function virtualPoint(e) {
    const r = screen.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) / r.width * VIRTUAL_WIDTH);
    const y = Math.floor((e.clientY - r.top) / r.height * VIRTUAL_HEIGHT);
    return [Math.min(Math.max(x, 0), VIRTUAL_WIDTH - 1), Math.min(Math.max(y, 0), VIRTUAL_HEIGHT - 1)];
  }
  screen.addEventListener('mousemove', (e) => push({ kind: MOUSE_MOVE, values: virtualPoint(e) }));
  function button(e, down) {
    if (e.button !== 0 && e.button !== 2) return;
    startAudio();
    screen.focus();
    e.preventDefault();
    push({ kind: MOUSE_BUTTON, values: virtualPoint(e).concat([e.button === 2 ? 1 : 0, down ? 1 : 0]) });
  }
  screen.addEventListener('mousedown', (e) => button(e, true));
  screen.addEventListener('mouseup', (e) => button(e, false));
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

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
    document.getElementById('box').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('status').textContent = status === 0 ? '' : ' (status ' + status + ')';
    document.getElementById('again').focus();
    page.endedWith = status;
  }

  document.getElementById('fullscreen').addEventListener('click', () => {
    document.getElementById('box').requestFullscreen();
    screen.focus();
  });
  document.getElementById('again').addEventListener('click', () => location.reload());

  // The module is fetched once, here, and compiled while it downloads; the
  // self-check reads a copy of the very bytes compiled (as /proc/self/exe,
  // as on the host). A server that does not call it application/wasm gets
  // it compiled from those bytes instead.
  const module = fetch('torveld3.wasm').then((response) => {
    if (!response.ok) throw new Error('cannot load torveld3.wasm');
    const bytes = response.clone().arrayBuffer();
    const compiled = WebAssembly.compileStreaming(response)
      .catch(() => bytes.then((b) => WebAssembly.compile(b)));
    return Promise.all([bytes, compiled]);
  });
  let moduleCopy = null, memoryMade;
  const memory = new Promise((resolve) => { memoryMade = resolve; });

  Object.assign(page, {
    present, keepShot, grab, wait, audioRate, audioAhead, audioQueue, ended, shots,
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
      }).catch((error) => console.error(error));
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
          if (error) console.error('cannot read the saves: ' + error);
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
