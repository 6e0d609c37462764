// The saves' side of the page: one tab at a time plays with them (a lock
// of the browser's, Web Locks), and what goes wrong with them is said in a
// notice at the top of the page rather than only in the console.
//   torveldSaves.claim(ready)  calls ready() once this tab holds the saves:
//                              at once, or when the player takes them over
//                              from the tab that holds them
//   torveldSaves.held()        whether this tab still keeps what it saves
//   torveldSaves.failed(name)  a save of `name` did not reach the storage
//   torveldSaves.kept()        a save reached it (an earlier failure is over)
'use strict';

(function () {
  const LOCK = 'torveld3-saves';
  let held = false, askedToPersist = false;

  // ---- The notice: a line of text and at most one button.
  const notice = document.createElement('div');
  notice.id = 'notice';
  notice.setAttribute('role', 'alert');
  notice.hidden = true;
  notice.style.cssText = 'position: fixed; top: 0; left: 0; right: 0; z-index: 10; padding: 6px 10px;' +
    'background: #a00; color: #fff; font: 16px sans-serif; text-align: center;';
  const text = document.createElement('span');
  const button = document.createElement('button');
  button.style.marginLeft = '1em';
  notice.append(text, button);
  document.addEventListener('DOMContentLoaded', () => document.body.prepend(notice));

  // A button that starts the game has the focus; one beside a game going
  // on does not take the keys from it.
  function say(message, action, act, focus = false) {
    text.textContent = message;
    button.hidden = !action;
    button.textContent = action || '';
    button.onclick = act || null;
    notice.hidden = false;
    if (focus) button.focus();
  }
  function unsay() { notice.hidden = true; }

  // ---- The lock. A tab holds it until it closes, or until another takes
  // it over: the lock's promise then fails in the tab that lost it.
  function hold(ready) {
    held = true;
    unsay();
    ready();
    return new Promise(() => {});
  }
  function lost(error) {
    if (!held || error.name !== 'AbortError') return;
    held = false;
    say('Torveld III is now played in another tab: what this tab saves is no longer kept.',
      'Play here', () => location.reload());
  }
  function takeOver(ready) {
    navigator.locks.request(LOCK, { steal: true }, () => hold(ready)).catch(lost);
  }
  function claim(ready) {
    if (!navigator.locks) {  // an old browser, or a page not served securely
      held = true;
      ready();
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return hold(ready);
      say('Torveld III is open in another tab.', 'Play here', () => takeOver(ready), true);
      return null;
    }).catch(lost);
  }

  // ---- The storage. Asked to keep the saves for good at the first save:
  // by then the player has something to keep, and a browser that asks the
  // player asks about something real.
  function saving() {
    if (askedToPersist || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persist().catch(() => {});
  }
  function failed(name) {
    say('Torveld III could not save ' + name + ' in this browser: it will be lost when the page closes.');
  }
  function kept() {
    if (held) unsay();
  }

  window.torveldSaves = { claim, held: () => held, saving, failed, kept };
})();
