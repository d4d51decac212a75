// The page around a program built with the toolkit, its JavaScript: the
// layout of the windows, the page's words and controls, touch, what screen
// readers read and the status line, over GLUT on the browser
// (web/glut/index.js). Bundled into the page (web/page/VeloranePage.cmake);
// this module's imports are all of it, and a feature of the page
// (web/share/main.js) imports it in turn.
import { keyEvent, listen, setMenuLanguage, setWindowArea, whenParsed, windowIds } from
  '../glut/index.js';
import { setupControls } from './controls.js';
import { arrange, resized } from './layout.js';
import { describe } from './readers.js';
import './start.js';
import './status.js';
import './touch.js';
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
whenParsed(() => {
  // The menus' entries are the program's words.
  setMenuLanguage(programLanguage());
  setupControls();
});
