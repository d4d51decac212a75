// GLUT's windows in the browser (the window functions of web/glut/browser.h):
// each window a canvas with its own WebGL 1 context, drawn by the renderer
// (web/glut/renderer.js); its size in pixels is the program's, how large it
// is shown is the page's (setPixelFactor: whole device pixels to a window
// pixel, without smoothing, so bitmap text stays crisp). Full screen, the
// frames shown, the repaints asked for, contexts the browser takes away and
// gives back, and the end of the program.
//
// What happens to the windows is told to the layers above (listen): a window
// made, the program entering its main loop, a window's frame drawn, its drawn
// texts, and the problems a page must say in words (no WebGL, a context not given back, an
// error, the end). This layer holds no word of any program or page.
//
// A WebGL context that the browser takes away (a GPU reset, sleep, too many
// contexts) is asked back; when it comes, the canvas is prepared again and
// the GL layer draws the window anew as it was. One that does not come back
// within kRestoreWaitMs, or cannot be prepared again, is a problem ('lost').
import { linked, prepare } from './renderer.js';
import { call, endCalls, entry } from './runtime.js';

// Milliseconds a lost context may take to come back before it is a problem.
const kRestoreWaitMs = 2000;

// The windows by GLUT id, and whether the program has ended.
export const windows = {};
let ended = false;
// Device pixels to a window pixel, a whole number (the page's choice).
let factor = 1;
// When the page opened, for browserNow (performance.now() of the first call).
let start = 0;
// The element the canvases go in (the page's choice).
let area = null;

const listeners = { window: [], mainLoop: [], firstFrame: [], frame: [], texts: [], problem: [] };

// Call `f` on each `kind` of event: 'window' (w, a window made), 'mainLoop'
// (the program has made its windows; its first frames come next),
// 'firstFrame' (w, whose first frame is drawn), 'frame' (w, whose frame is
// drawn, the first included), 'texts' (w, lines: the texts a window drew in
// its frame), 'problem' (what, one of 'noWebGL', 'lost', 'restored',
// 'error', 'ended', with the exit status).
export function listen(kind, f) {
  listeners[kind].push(f);
}

function tell(kind, ...args) {
  listeners[kind].forEach((f) => f(...args));
}

// Whether the program has ended.
export function hasEnded() {
  return ended;
}

// The ids of the windows, in the order they were made.
export function windowIds() {
  return Object.keys(windows).map(Number).sort((a, b) => a - b);
}

// Run `f` once the document is parsed (at once if it is).
export function whenParsed(f) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', f);
  else f();
}

// Put the windows' canvases in `element` (the document's body otherwise).
export function setWindowArea(element) {
  area = element;
}

// Show every window pixel as `pixels` x `pixels` device pixels.
export function setPixelFactor(pixels) {
  factor = pixels;
  for (const id in windows) styleCanvas(windows[id]);
}

// The factor of setPixelFactor.
export function pixelFactor() {
  return factor;
}

// The canvas of window w shown at its size in pixels times the factor, in
// CSS pixels.
function styleCanvas(w) {
  const r = window.devicePixelRatio || 1;
  w.canvas.style.width = `${(w.canvas.width * factor) / r}px`;
  w.canvas.style.height = `${(w.canvas.height * factor) / r}px`;
}

// The window of `id` when it can draw (it has a context), else null.
export function drawable(id) {
  const w = windows[id];
  return w && !w.lost ? w : null;
}

function contextLost(w) {
  w.lost = true;
  clearTimeout(w.lostTimer);
  w.lostTimer = setTimeout(() => tell('problem', 'lost'), kRestoreWaitMs);
}

function contextRestored(w) {
  clearTimeout(w.lostTimer);
  if (!prepare(w.drawing) || !linked(w.drawing)) {
    tell('problem', 'lost');
    return;
  }
  w.lost = false;
  tell('problem', 'restored');
  call(() => entry('glutOnContextRestored')(w.id));
}

// Add a canvas of width x height pixels named `title` to the page, with its
// WebGL context; 0 when the browser has no WebGL.
export function createWindow(id, title, width, height) {
  if (!start) start = performance.now();
  const frame = document.createElement('div');
  frame.className = 'velorane-window';
  const canvas = document.createElement('canvas');
  canvas.id = `velorane-window-${id}`;
  canvas.width = width;
  canvas.height = height;
  canvas.tabIndex = 0;
  canvas.setAttribute('role', 'img');
  canvas.setAttribute('aria-label', title);
  canvas.setAttribute('data-frames', '0');
  const gl = canvas.getContext('webgl', {
    alpha: false, depth: true, stencil: false, antialias: false,
    premultipliedAlpha: false, preserveDrawingBuffer: true,
  });
  const w = { id, title, canvas, frame, made: [width, height], drawing: { gl, canvas },
    menus: {}, buttons: 0, lastX: 0, lastY: 0, full: false, fullSize: [0, 0],
    wantFull: false, lost: false, frames: 0 };
  if (!gl || !prepare(w.drawing)) {
    tell('problem', 'noWebGL');
    return 0;
  }
  styleCanvas(w);
  frame.appendChild(canvas);
  (area || document.body).appendChild(frame);
  windows[id] = w;
  // A context that cannot link the shader (a broken WebGL) is found out once
  // the page is parsed: the program ends on an error, with the shader's log
  // on the console.
  whenParsed(() => {
    if (ended || w.lost || linked(w.drawing)) return;
    end(1);
    tell('problem', 'error');
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    contextLost(w);
  });
  canvas.addEventListener('webglcontextrestored', () => contextRestored(w));
  tell('window', w);
  return 1;
}

// The program has made its windows and enters its main loop.
export function mainLoop() {
  tell('mainLoop');
}

// Give the canvas of `id` width x height pixels.
export function resizeWindow(id, width, height) {
  const w = windows[id];
  if (!w) return;
  if (w.canvas.width !== width) w.canvas.width = width;
  if (w.canvas.height !== height) w.canvas.height = height;
  styleCanvas(w);
}

// Count a finished frame of `id` and send it to the GPU now rather than when
// the page is next painted.
export function frameShown(id) {
  const w = windows[id];
  if (!w) return;
  if (!w.lost) w.drawing.gl.flush();
  w.frames += 1;
  w.canvas.setAttribute('data-frames', String(w.frames));
  // Milliseconds from the opening of the page to the first frame.
  if (w.frames === 1) {
    w.canvas.setAttribute('data-first-frame', performance.now().toFixed(1));
    tell('firstFrame', w);
  }
  tell('frame', w);
}

// The texts window `id` drew in its frame, for the layers above.
export function drewTexts(id, lines) {
  const w = windows[id];
  if (w) tell('texts', w, lines);
}

// Ask for a frame of the program (glutOnFrame) at the next repaint.
export function requestFrame() {
  requestAnimationFrame(() => call(() => entry('glutOnFrame')()));
}

// Milliseconds since the page opened.
export function now() {
  if (!start) start = performance.now();
  return performance.now() - start;
}

// As many window pixels as the screen holds at the page's factor.
function screenPixels() {
  const r = window.devicePixelRatio || 1;
  return [Math.max(1, Math.floor((window.innerWidth * r) / factor)),
    Math.max(1, Math.floor((window.innerHeight * r) / factor))];
}

// The browser put a window on the whole screen or took it back, or the
// screen's size changed.
export function screenChanged() {
  for (const id in windows) {
    const w = windows[id];
    const on = document.fullscreenElement === w.frame;
    if (on && !w.wantFull) {
      // Full screen came after the program had asked to leave it.
      document.exitFullscreen().catch(() => {});
      continue;
    }
    const [width, height] = on ? screenPixels() : [0, 0];
    // On the whole screen the window follows the screen's size: a browser
    // may still be growing it (hiding its bars) after saying it is full.
    if (on === w.full && (!on || (width === w.fullSize[0] && height === w.fullSize[1]))) {
      continue;
    }
    w.full = on;
    w.fullSize = [width, height];
    if (!on) w.wantFull = false;
    call(() => entry('glutOnScreen')(+id, width, height));
  }
}

// Show window `id` on the whole screen (on) or in the page.
export function fullScreen(id, on) {
  const w = windows[id];
  if (!w) return;
  if (on) {
    w.wantFull = true;
    const refused = () => {
      if (!w.wantFull || w.full) return;
      w.wantFull = false;
      call(() => entry('glutOnScreen')(id, 0, 0));
    };
    if (!w.frame.requestFullscreen) {
      refused();
      return;
    }
    w.frame.requestFullscreen().catch(refused);
  } else {
    w.wantFull = false;
    if (document.fullscreenElement === w.frame) document.exitFullscreen().catch(() => {});
  }
}

// The end of the program, with its exit status (or 'abort'): the canvases go
// and no input reaches it any more.
export function end(status) {
  if (ended) return;
  ended = true;
  endCalls();
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  for (const id in windows) windows[id].frame.remove();
  document.body.setAttribute('data-velorane-exit', String(status));
  tell('problem', 'ended', status);
}

document.addEventListener('fullscreenchange', screenChanged);
window.addEventListener('resize', screenChanged);
