// The keys and the mouse of GLUT's windows in the browser: the page's events
// turned into the program's keyboard, special-key, mouse and motion callbacks
// (the entries of web/glut/entries.h, with the numbers they name). Keys come
// from the focused canvas: characters as their Latin-1 codes (with Ctrl,
// letters as control codes, as X11 gives them), Enter, Esc, Backspace and
// Delete by their codes, arrows, page keys, Home, End, Insert and F1 to F12
// as special keys; repeats arrive like presses. Tab is the page's (it moves
// the focus), and Esc while a canvas is on the whole screen is the browser's
// (it leaves full screen; the program is not told). Mouse positions are in
// canvas pixels from the top-left corner; a drag keeps its canvas while the
// button is held, and one whose release is lost (focus gone, pointer capture
// lost) gets its release at the last position.
//
// The layers above may hold modifiers for every key and button (setHeld:
// the page's held Shift, Ctrl and Alt) and send drags and keys of their own
// (drag, pressKey: touch gestures, key buttons); the program says which
// modified drags touch gestures stand for (glutTouchDrags, touchDrags).
import { call, entry } from './runtime.js';
import { hasEnded, listen, windows } from './windows.js';

// A button's state, the modifier bits and the two kinds of key, as
// web/glut/entries.h names them.
export const kButtonState = { pressed: 0, released: 1 };
export const kModifierBits = { shift: 1, ctrl: 2, alt: 4 };
const kKeyKind = { character: 0, special: 1 };
// GLUT's codes of the special keys, and the characters of keys with a name.
const kSpecialKeys = {
  ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
  PageDown: 105, Home: 106, End: 107, Insert: 108, F1: 1, F2: 2, F3: 3, F4: 4, F5: 5,
  F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
};
const kNamedKeys = { Enter: 13, Escape: 27, Backspace: 8, Delete: 127 };

// The modifier bits held for every key and button event.
let held = 0;
// Called with (window, button, clientX, clientY) when a button with a menu
// is pressed on a canvas (web/glut/menus.js).
let openMenu = () => {};
// The modified left drags that touch gestures stand for, as the program
// gives them (glutTouchDrags), or null.
let touch = null;

// The program's drags for touch gestures: { oneFinger, twoFingers, spread },
// each the modifier bits of a left drag (-1: no drag), or null when the
// program gave none.
export function touchDrags() {
  return touch;
}

// Take the program's drags for touch gestures (the modifier bits of each).
export function setTouchDrags(oneFinger, twoFingers, spread) {
  touch = { oneFinger, twoFingers, spread };
}

// Hold the modifier bits `bits` for every key and button from now on.
export function setHeld(bits) {
  held = bits;
}

// The modifier bits held.
export function heldModifiers() {
  return held;
}

// Call `f` (window, button, clientX, clientY) when a button with a menu is
// pressed on a canvas.
export function onMenuButton(f) {
  openMenu = f;
}

function modifiers(e) {
  const M = kModifierBits;
  return (e.shiftKey ? M.shift : 0) | (e.ctrlKey ? M.ctrl : 0) | (e.altKey ? M.alt : 0) | held;
}

// The canvas pixel of a page point [clientX, clientY], not rounded.
export function canvasPoint(w, clientX, clientY) {
  const rect = w.canvas.getBoundingClientRect();
  return [(clientX - rect.left) * (rect.width > 0 ? w.canvas.width / rect.width : 1),
    (clientY - rect.top) * (rect.height > 0 ? w.canvas.height / rect.height : 1)];
}

// The canvas pixel of a mouse event, from the canvas's top-left corner.
function position(w, e) {
  return canvasPoint(w, e.clientX, e.clientY).map(Math.floor);
}

// [kind, GLUT's code] of a key event, or null.
function keyCode(e) {
  if (e.key in kSpecialKeys) return [kKeyKind.special, kSpecialKeys[e.key]];
  if (e.key in kNamedKeys) return [kKeyKind.character, kNamedKeys[e.key]];
  if (e.key.length !== 1) return null;
  let code = e.key.charCodeAt(0);
  if (code > 255) return null;
  // Shift and Ctrl held by the page act on letters as the keys do.
  const M = kModifierBits;
  if (held & M.shift && /[a-z]/.test(e.key)) code = e.key.toUpperCase().charCodeAt(0);
  if ((e.ctrlKey || held & M.ctrl) && /[A-Za-z@[\\\]^_]/.test(e.key)) code &= 0x1f;
  return [kKeyKind.character, code];
}

// The key event `e` for window `id`, as if its canvas had the focus.
export function keyEvent(id, e) {
  if (hasEnded() || e.key === 'Tab') return;
  if (e.key === 'Escape' && document.fullscreenElement) return;
  const key = keyCode(e);
  const w = windows[id];
  if (key === null || !w) return;
  e.preventDefault();
  const mods = modifiers(e);
  call(() => entry('glutOnKey')(id, key[0], key[1], w.lastX, w.lastY, mods));
}

// Press the key of character `key` in window `id`, with the held modifiers.
export function pressKey(id, key) {
  const w = windows[id];
  if (!w) return;
  call(() => entry('glutOnKey')(id, kKeyKind.character, key.charCodeAt(0), w.lastX, w.lastY, held));
}

// A button of window `id` pressed or released at canvas pixel [x, y].
export function mouse(id, button, state, x, y, mods) {
  const w = windows[id];
  if (!w) return;
  w.lastX = x;
  w.lastY = y;
  if (state === kButtonState.pressed) w.buttons |= 1 << button;
  else w.buttons &= ~(1 << button);
  call(() => entry('glutOnMouse')(id, button, state, x, y, mods));
}

// The pointer moved to canvas pixel [x, y] with a button held in `id`.
export function motion(id, x, y) {
  const w = windows[id];
  if (!w) return;
  w.lastX = x;
  w.lastY = y;
  call(() => entry('glutOnMotion')(id, x, y));
}

// A whole left drag in `id` with modifiers `mods`, from one canvas pixel to another.
export function drag(id, mods, from, to) {
  call(() => {
    entry('glutOnMouse')(id, 0, kButtonState.pressed, from[0], from[1], mods);
    entry('glutOnMotion')(id, to[0], to[1]);
    entry('glutOnMouse')(id, 0, kButtonState.released, to[0], to[1], mods);
  });
}

function press(w, e) {
  if (hasEnded() || e.button > 2) return;
  const p = position(w, e);
  w.lastX = p[0];
  w.lastY = p[1];
  if (w.menus[e.button] !== undefined) {
    e.preventDefault();
    openMenu(w.id, e.button, e.clientX, e.clientY);
    return;
  }
  w.canvas.focus({ preventScroll: true });
  if (w.buttons & (1 << e.button)) return;
  mouse(w.id, e.button, kButtonState.pressed, p[0], p[1], modifiers(e));
}

// Release button `button` of window `id` if it is held.
export function release(id, button, x, y, mods) {
  const w = windows[id];
  if (!w || !(w.buttons & (1 << button))) return;
  mouse(id, button, kButtonState.released, x, y, mods);
}

// Every held button of every canvas gets its release at the last position.
function releaseAll() {
  for (const id in windows) {
    const w = windows[id];
    for (let b = 0; b < 3; ++b) release(+id, b, w.lastX, w.lastY, 0);
  }
}

function move(e) {
  for (const id in windows) {
    const w = windows[id];
    if (e.target !== w.canvas && !w.buttons) continue;
    const p = position(w, e);
    if (w.buttons) motion(+id, p[0], p[1]);
    else [w.lastX, w.lastY] = p;
  }
}

function up(e) {
  for (const id in windows) {
    const w = windows[id];
    if (!(w.buttons & (1 << e.button))) continue;
    const p = position(w, e);
    release(+id, e.button, p[0], p[1], modifiers(e));
  }
}

listen('window', (w) => {
  w.canvas.addEventListener('keydown', (e) => keyEvent(w.id, e));
  w.canvas.addEventListener('mousedown', (e) => press(w, e));
});
document.addEventListener('mousemove', move);
document.addEventListener('mouseup', up);
window.addEventListener('blur', releaseAll);
document.addEventListener('visibilitychange', () => {
  if (document.hidden) releaseAll();
});
