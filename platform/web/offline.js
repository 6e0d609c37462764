// The page as an installed, offline game: its service worker (sw.js) keeps
// every file of the build. It is registered once the page has drawn its
// first frame, so that it takes nothing from the first load; a newer
// build's worker that waits is asked to take over then too (the page's own
// files are all in by then, so none of them comes from the other build).
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;  // an old browser, or a page not served securely
  function takeOver(worker) {
    if (worker) worker.postMessage('take over');
  }
  window.torveldStarted = function () {
    navigator.serviceWorker.register('sw.js').then((registration) => {
      takeOver(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) takeOver(worker);
        });
      });
    }).catch((error) => console.warn('the page cannot be kept for offline play: ' + error));
  };
})();
