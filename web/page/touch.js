// Touch on the program's canvases. Every gesture reaches the program through
// the events the mouse already makes, as the very drag it stands for; which
// modified drag each stands for is the program's to say (GLUT's
// glutTouchDrags; the toolkit's view manipulator gives its own):
// - one finger: a left drag with the program's modifiers for one finger, or
//   with the modifiers held in the page (web/page/controls.js);
// - two fingers moved together: a drag with the program's modifiers for two
//   fingers by the motion of their midpoint; spread or pinched: a drag with
//   its modifiers for spreading, down by the growth of the distance between
//   them, in canvas pixels (a program that gives none: two fingers do
//   nothing);
// - a long press (half a second, within a few pixels): the menu of the right
//   button.
// The menu key (or Shift+F10) opens the same menu on the focused canvas.
import {
  canvasPoint, closeMenu, drag, hasEnded, heldModifiers, kButtonState, listen, menuIsOpen,
  mouse, motion, openMenu, release, touchDrags, windowIds, windows,
} from '../glut/index.js';

// Milliseconds a finger rests for a long press.
const kLongPressMs = 500;
// CSS pixels a finger may wander and still make a long press.
const kSlopPx = 10;

// Touch state of each canvas, by window id.
const touches = {};

// Midpoint and distance of the first two fingers, in canvas pixels.
function pair(t) {
  const f = Object.values(t.fingers);
  return { mid: [Math.floor((f[0][0] + f[1][0]) / 2), Math.floor((f[0][1] + f[1][1]) / 2)],
    distance: Math.hypot(f[0][0] - f[1][0], f[0][1] - f[1][1]) };
}

// End a one-finger drag where it was (the release of its left button).
function endOne(id, t) {
  clearTimeout(t.timer);
  t.timer = null;
  if (t.mode === 'one') release(id, 0, t.last[0], t.last[1], t.mods);
  t.mode = 'rest';
}

// Open the right button's menu of `id` at a page point, ending a touch drag.
function longPress(id, clientX, clientY) {
  const t = touches[id];
  if (hasEnded() || menuIsOpen()) return;
  if (t.mode) endOne(id, t);
  openMenu(id, 2, clientX, clientY);
}

function fingerDown(w, e) {
  if (e.pointerType !== 'touch' || hasEnded()) return;
  e.preventDefault();
  const t = touches[w.id];
  closeMenu();
  w.canvas.focus({ preventScroll: true });
  try {
    w.canvas.setPointerCapture(e.pointerId);
  } catch {
    // The finger is already gone; its pointerup follows.
  }
  t.fingers[e.pointerId] = canvasPoint(w, e.clientX, e.clientY);
  const count = Object.keys(t.fingers).length;
  if (count === 1) {
    const p = t.fingers[e.pointerId].map(Math.floor);
    const drags = touchDrags();
    t.mode = 'one';
    t.mods = heldModifiers() || (drags ? Math.max(0, drags.oneFinger) : 0);
    t.last = p;
    t.start = [e.clientX, e.clientY];
    mouse(w.id, 0, kButtonState.pressed, p[0], p[1], t.mods);
    t.timer = setTimeout(() => longPress(w.id, t.start[0], t.start[1]), kLongPressMs);
  } else if (count === 2 && t.mode === 'one') {
    endOne(w.id, t);
    const g = pair(t);
    t.mode = 'two';
    t.mid = g.mid;
    t.distance = g.distance;
    t.grown = 0;
  } else {
    endOne(w.id, t);
  }
}

function fingerMove(w, e) {
  const t = touches[w.id];
  if (e.pointerType !== 'touch' || !(e.pointerId in t.fingers) || hasEnded()) return;
  t.fingers[e.pointerId] = canvasPoint(w, e.clientX, e.clientY);
  if (t.mode === 'one') {
    if (Math.hypot(e.clientX - t.start[0], e.clientY - t.start[1]) > kSlopPx) {
      clearTimeout(t.timer);
    }
    const p = t.fingers[e.pointerId].map(Math.floor);
    if (p[0] === t.last[0] && p[1] === t.last[1]) return;
    t.last = p;
    if (w.buttons & 1) motion(w.id, p[0], p[1]);
  } else if (t.mode === 'two') {
    const drags = touchDrags();
    const g = pair(t);
    if (drags && drags.twoFingers >= 0 && (g.mid[0] !== t.mid[0] || g.mid[1] !== t.mid[1])) {
      drag(w.id, drags.twoFingers, t.mid, g.mid);
    }
    t.mid = g.mid;
    const grown = Math.round(g.distance - t.distance);
    if (drags && drags.spread >= 0 && grown !== t.grown) {
      drag(w.id, drags.spread, [g.mid[0], t.grown], [g.mid[0], grown]);
    }
    t.grown = grown;
  }
}

function fingerUp(w, e) {
  const t = touches[w.id];
  if (e.pointerType !== 'touch' || !(e.pointerId in t.fingers)) return;
  delete t.fingers[e.pointerId];
  // The fingers left after a gesture do nothing until all are lifted.
  endOne(w.id, t);
  if (Object.keys(t.fingers).length === 0) t.mode = null;
}

// Touch and the menu key on every canvas the program makes (this module runs
// after the program's first frames: on those it made before too).
function attach(w) {
  touches[w.id] = { fingers: {}, mode: null, timer: null };
  w.canvas.addEventListener('pointerdown', (e) => fingerDown(w, e));
  w.canvas.addEventListener('pointermove', (e) => fingerMove(w, e));
  w.canvas.addEventListener('pointerup', (e) => fingerUp(w, e));
  w.canvas.addEventListener('pointercancel', (e) => fingerUp(w, e));
  w.canvas.addEventListener('contextmenu', (e) => {
    const rect = w.canvas.getBoundingClientRect();
    const keyboard = e.clientX === 0 && e.clientY === 0;
    longPress(w.id, keyboard ? rect.left + 8 : e.clientX, keyboard ? rect.top + 8 : e.clientY);
  });
}
windowIds().forEach((id) => attach(windows[id]));
listen('window', attach);

// The drags the page's help says each gesture stands for, in the words of
// `say`: { oneFinger, twoFingers, spread } ('' for a gesture that stands for
// none), each the names of its modifiers joined to the word for a drag.
export function gestureWords(modifierNames, dragWord) {
  const drags = touchDrags() || { oneFinger: 0, twoFingers: -1, spread: -1 };
  const named = (bits) => {
    if (bits < 0) return '';
    const names = modifierNames.filter((m) => bits & m[0]).map((m) => m[1]);
    return names.concat(dragWord).join('+');
  };
  return { oneFinger: named(drags.oneFinger), twoFingers: named(drags.twoFingers),
    spread: named(drags.spread) };
}

