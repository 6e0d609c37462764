// The loading screen: how much of the module and the data file has come
// in, and, when the start fails, what failed and a way to try again. It
// runs before the page script, so that even a page script that cannot be
// loaded or run is reported.
'use strict';

(function () {
  const screen = document.getElementById('loading');
  const bars = document.getElementById('progress');
  const failure = document.getElementById('failure');
  const rows = {};
  let failed = false, started = false;

  function kilobytes(bytes) {
    return Math.round(bytes / 1024) + ' KB';
  }

  // `total` is 0 when the server does not say (or sends it compressed).
  function progress(file, loaded, total) {
    if (failed) return;
    let row = rows[file];
    if (!row) {
      row = rows[file] = document.createElement('div');
      row.className = 'file';
      row.innerHTML = '<span class="name"></span><progress max="1"></progress><span class="bytes"></span>';
      row.querySelector('.name').textContent = file;
      bars.appendChild(row);
    }
    const bar = row.querySelector('progress');
    if (total > 0) bar.value = Math.min(1, loaded / total);
    else if (loaded > 0) bar.removeAttribute('value');
    row.querySelector('.bytes').textContent = total > 0 ? kilobytes(loaded) + ' of ' + kilobytes(total)
                                                        : kilobytes(loaded);
  }

  // What failed, in words for the player; the details go to the console.
  function fail(message, details) {
    if (details !== undefined) console.error(message, details);
    else console.error(message);
    if (failed) return;
    failed = true;
    screen.hidden = false;
    bars.hidden = true;
    failure.hidden = false;
    document.getElementById('reason').textContent = message;
    document.getElementById('retry').focus();
  }

  function done() {
    started = true;
    if (!failed) screen.hidden = true;
  }

  document.getElementById('retry').addEventListener('click', () => location.reload());

  // A script of the page that cannot be loaded or that breaks on loading.
  window.addEventListener('error', (e) => {
    const element = e.target;
    if (element && element.tagName === 'SCRIPT') {
      fail('Could not load ' + element.getAttribute('src') + ', one of the page\'s files.');
    } else if (e.filename) {
      const file = e.filename.replace(/.*\//, '');
      fail(started ? 'The game stopped on an error in ' + file + ': ' + e.message
                   : 'The page\'s script ' + file + ' is broken: ' + e.message, e.error);
    }
  }, true);
  window.addEventListener('unhandledrejection', (e) => fail('The game stopped on an error: ' + e.reason, e.reason));

  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run WebAssembly, which the game needs. A current Chromium or Firefox can.');
  }

  window.torveldLoading = { progress, fail, done, failed: () => failed };
})();
