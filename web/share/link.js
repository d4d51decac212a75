// The program's set-up in the page's address, for a program that defines the
// entries of web/share/page_setup.h (the page knows nothing of what their
// text says):
// - before the program's first frames (when it enters its main loop) the
//   text after '#' of the address is given to the program, decoded, and the
//   program takes it whole or refuses it whole; an address longer than
//   kLongest characters is refused without being read;
// - once the pictures have stayed still for kStillMs, the address follows
//   the program's set-up (history.replaceState: no history entry per key),
//   the bare address for the set-up the program started with;
// - an address changed by hand in the same tab is given to the program too;
// - a saved picture carries the page's link in a PNG text chunk of keyword
//   kPngKeyword (web/share/png.js).
// What the page shows of all this (the lines, the share panel, the picture
// given back) is web/share/panel.js's.
import { call, entry, hasEnded, listen, text, withText } from '../glut/index.js';
import { pngLink, tagPicture } from './png.js';

// The longest text after '#' given to the program, in characters.
const kLongest = 1024;
// Milliseconds the pictures stay still before the address follows them.
const kStillMs = 400;
// Keyword of the PNG text chunk that holds a saved picture's link.
const kPngKeyword = 'URL';
// The most bytes of a file searched for the link.
export const kLongestPicture = 16 * 1024 * 1024;

// The timer of the address following the set-up, and the last frame's time.
let timer = 0;
let lastFrame = 0;
// What became of the address at the start, and who is told of what becomes
// of an address changed by hand (web/share/panel.js).
let started = null;
const listeners = [];

// Whether the program takes a set-up from the address.
export function available() {
  return typeof entry('programSetupRead') === 'function' && typeof entry('programSetupWrite') === 'function';
}

// Give the program the set-up `setup` (decoded), in its turn; null when it
// was taken, else the part it refused.
function read(setup) {
  return withText(setup, (pointer) => {
    const refused = entry('programSetupRead')(pointer);
    return refused ? text(refused) : null;
  });
}

// The program's set-up now, as the text after '#' ('' at its start).
function write() {
  return text(entry('programSetupWrite')());
}

// The page's address without its fragment.
function base() {
  return location.href.split('#')[0];
}

// The link to the page with the program's set-up now.
export function link() {
  const setup = write();
  return base() + (setup ? `#${setup}` : '');
}

// The text after '#' of a link or of the address ('' without one).
export function fragment(url) {
  const at = url.indexOf('#');
  return at < 0 ? '' : url.slice(at + 1);
}

// Give the program the set-up of `raw`, the text after '#' as an address has
// it (percent-encoded): what became of it, { taken: true }, { refused: part }
// or { tooLong: characters }.
export function take(raw) {
  if (raw.length > kLongest) return { tooLong: raw.length };
  let decoded;
  try {
    decoded = decodeURIComponent(raw);
  } catch {
    return { refused: raw };
  }
  let refused = null;
  call(() => { refused = read(decoded); });
  return refused === null ? { taken: true } : { refused };
}

// Bring the address up to the program's set-up, unless the program has ended.
function follow() {
  if (hasEnded()) return;
  const setup = write();
  if (fragment(location.href) === setup) return;
  history.replaceState(history.state, '', base() + (setup ? `#${setup}` : ''));
}

// The address follows the set-up once the frames have stopped for kStillMs:
// one timer, which waits on while frames keep coming (a frame only notes
// its time).
function watch() {
  listen('frame', () => {
    lastFrame = performance.now();
    if (!timer) timer = setTimeout(followWhenStill, kStillMs);
  });
}

function followWhenStill() {
  const wait = lastFrame + kStillMs - performance.now();
  if (wait > 0) {
    timer = setTimeout(followWhenStill, wait);
    return;
  }
  timer = 0;
  follow();
}

// A PNG's data: address with the page's link in a text chunk (a program
// without a set-up: `url` itself).
export function markPicture(url) {
  return available() ? tagPicture(url, kPngKeyword, link()) : url;
}

// What a file's first bytes hold: { png: false }, or { png: true, link }.
export function linkOfPicture(bytes) {
  return pngLink(bytes, kPngKeyword);
}

// What became of the address at the start (null before it), and calls `f`
// with (result) for each address changed by hand.
export function startedWith() {
  return started;
}
export function onAddress(f) {
  listeners.push(f);
}

// The program is set up: it gets the address's set-up before its first frame
// (or, refused, starts as it is), then the address follows it.
function start() {
  if (!available()) return;
  // The first call, with the empty set-up, makes the program note the set-up
  // it starts with.
  read('');
  const raw = fragment(location.href);
  let result = { taken: true };
  if (raw.length > kLongest) {
    result = { tooLong: raw.length };
  } else if (raw) {
    let decoded = null;
    try {
      decoded = decodeURIComponent(raw);
    } catch {
      result = { refused: raw };
    }
    const refused = decoded === null ? null : read(decoded);
    if (refused !== null) result = { refused };
  }
  watch();
  // The address the event was for: the address may have followed the
  // program's set-up since.
  window.addEventListener('hashchange', (e) => {
    const now = fragment(e.newURL);
    if (now === write()) return;
    const r = take(now);
    listeners.forEach((f) => f(r));
  });
  started = result;
  listeners.forEach((f) => f(result));
}

listen('mainLoop', start);
