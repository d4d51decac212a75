// GLUT on the browser, its JavaScript: the windows and their WebGL renderer,
// the keys and the mouse, the pop-up menus. This module gives the layer's C
// side (web/glut/browser.h and the GL layer's web/gl/renderer.h, whose
// Emscripten library web/glut/library.js hands each call on) the functions it
// calls, and the layers above everything else they may use.
import { setTouchDrags } from './input.js';
import { attachMenu } from './menus.js';
import { describeLayout, drawFrame } from './renderer.js';
import { heapU8, text } from './runtime.js';
import {
  createWindow, drawable, drewTexts, frameShown, fullScreen, mainLoop, now, requestFrame,
  resizeWindow,
} from './windows.js';

export {
  hasEnded, listen, pixelFactor, setPixelFactor, setWindowArea, whenParsed, windowIds, windows,
} from './windows.js';
export {
  canvasPoint, drag, heldModifiers, keyEvent, kButtonState, kModifierBits, motion, mouse,
  pressKey, release, setHeld, touchDrags,
} from './input.js';
export { closeMenu, menuIsOpen, openMenu, setMenuLanguage } from './menus.js';
export { call, entry, text, withText } from './runtime.js';
export { end } from './windows.js';

// Bytes of Latin-1 as a string.
function latin1(bytes) {
  let s = '';
  for (let i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
  return s;
}

// The C side's calls, by their C names; strings and arrays still in the
// program's memory are read here.
Module.veloraneGlut = {
  browserCreateCanvas: (id, title, width, height) => createWindow(id, text(title), width, height),
  browserMainLoop: mainLoop,
  browserResizeCanvas: resizeWindow,
  browserFrameShown: frameShown,
  browserRequestFrame: requestFrame,
  browserFullScreen: (id, on) => fullScreen(id, on !== 0),
  browserAttachMenu: (id, menu, button, labels) =>
    attachMenu(id, menu, button, text(labels).split('\n')),
  browserNow: now,
  browserTouchDrags: setTouchDrags,
  // Latin-1, one text a line.
  browserTexts: (id, texts, length) =>
    drewTexts(id, latin1(heapU8().subarray(texts, texts + length)).split('\n').slice(0, -1)),
  rendererDescribeLayout: describeLayout,
  rendererDrawFrame: (id, frame) => {
    const w = drawable(id);
    if (w) drawFrame(w.drawing, frame);
  },
  rendererReportMisuse: (what) => console.error(`Velorane (web layer): ${text(what)}`),
};
