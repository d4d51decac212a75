// The page around a program built with the toolkit, its script before the
// program: the layout of the windows, the page's words, what screen readers
// read and the status line, over GLUT on the browser (web/glut/index.js).
// The page's controls and touch come in the script after the program's
// (web/page/after.js). Bundled into the page (web/bundle.mjs,
// web/page/CMakeLists.txt); a feature of the page (web/share/main.js)
// imports it in turn.
import { keyEvent, listen, setMenuLanguage, setWindowArea, whenParsed, windowIds } from
  '../glut/index.js';
import { arrange, resized } from './layout.js';
import { describe } from './readers.js';
import './start.js';
import './status.js';
import { programLanguage } from './words.js';

// The page's C side (web/page/page.h), by its C names.
Module.veloranePage = { pageDescribe: describe };

setWindowArea(document.getElementById('velorane-windows'));
// The windows laid out before the program's first frames, then whenever the
// page's size changes.
listen('mainLoop', () => arrange(false));
window.addEventListener('resize', resized);
document.addEventListener('fullscreenchange', resized);
// A key with the focus on no element of the page is the first window's, as
// if it had the focus, but for Esc: the page's title and controls come first
// for a keyboard or a screen reader, yet the program's keys work at once, and
// a stray Esc ends nothing.
document.addEventListener('keydown', (e) => {
  if (e.target !== document.body && e.target !== document.documentElement) return;
  if (e.key === 'Escape' || e.defaultPrevented) return;
  const ids = windowIds();
  if (ids.length) keyEvent(ids[0], e);
});
// The menus' entries are the program's words.
whenParsed(() => setMenuLanguage(programLanguage()));
