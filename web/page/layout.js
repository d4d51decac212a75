// The layout of the program's windows in the page, as a tiling window manager
// lays out a screen: at the start, before the first frames, and whenever the
// page's size changes (a window resized, a tablet or phone turned, the page's
// zoom, a window back from the whole screen).
//
// - The first window is the main one: it gets the largest area the screen
//   allows. On a landscape screen it takes the whole height on the left and
//   the other windows are stacked in a column on its right, at their own
//   size, with the page's words and controls (the panel) under them. On a
//   portrait screen, or where that column leaves the main window too narrow,
//   the main window takes the whole width at the top, no taller than its own
//   shape (the size it was made at) would make it, the other windows under
//   it (while they leave it at least half of the screen's height), then the
//   panel.
// - Every window is shown `factor` device pixels to its pixel, a whole
//   number, so that its pixels stay crisp squares at every device-pixel
//   ratio. The factor is chosen so that a line of the windows' text (13
//   pixels) takes at least a fiftieth of the screen's height and a window
//   pixel at least a CSS pixel, then lowered while the other windows would
//   not fit the width or the main window would be less than half its own
//   size; "Enlarge" (web/page/controls.js) steps through the factors that fit.
// - The program learns each new size of a window through its reshape, as a
//   desktop window's program does (GLUT's glutOnResize): the main window's picture is
//   the program's, undistorted, at the size it fills.
// - Nothing here depends on the page's words: the windows are placed before
//   any word is in the page and stay where they are when the words come or
//   change language (no layout shift), and the panel sits in the place left
//   for it.
//
// Sizes are device pixels here (whole numbers, so that every position and
// size is a whole device pixel), CSS pixels only where the page is styled.
import {
  call, entry, hasEnded, pixelFactor, setPixelFactor, windowIds, windows,
} from '../glut/index.js';

// CSS pixels around the windows and between them on screens at least
// kNarrowCss wide; on narrower ones (a phone held upright) the windows take
// the whole width and a smaller gap.
const kMarginCss = 12;
const kGapCss = 12;
const kNarrowGapCss = 8;
const kNarrowCss = 480;
// Window pixels of a line of the windows' text, and the least share of the
// screen's height it is shown at.
const kTextPixels = 13;
const kTextShare = 1 / 50;
// The narrowest column beside the main window (CSS pixels): the panel's.
const kColumnCss = 280;

// The factor "Enlarge" chose (0: the page's own choice).
let chosen = 0;
// Whether the page follows its size (from the program's main loop on), and
// whether a layout waits for the next repaint.
let following = false;
let pending = false;
// Called with no arguments after the layout has changed.
const listeners = [];

// The layout of `windows` ([{ id, width, height }], the main one first, at
// the sizes they were made at, in window pixels) on a screen of `screen`
// ({ width, height } CSS pixels, `ratio` device pixels to a CSS pixel) at
// `factor`: { factor, side, margin, windows: [{ id, x, y, width, height }]
// (the window's top-left corner in device pixels, its size in window
// pixels), panel: { x, y, width } (device pixels) }; null where it does
// not fit, unless `anyway` (a screen too small for any of them: the main
// window as large as it can be, whatever is left of the others cut).
export function plan(screen, windows, factor, anyway) {
  const r = screen.ratio;
  const width = Math.floor(screen.width * r);
  const height = Math.floor(screen.height * r);
  const narrow = screen.width < kNarrowCss;
  const margin = narrow ? 0 : Math.round(kMarginCss * r);
  const gap = Math.round((narrow ? kNarrowGapCss : kGapCss) * r);
  const main = windows[0];
  const others = windows.slice(1);
  let column = 0;
  let stack = 0;
  others.forEach((w, i) => {
    column = Math.max(column, w.width * factor);
    stack += w.height * factor + (i ? gap : 0);
  });
  if (column > width - 2 * margin && !anyway) return null;
  const half = (w, h) => anyway || (Math.floor(w / factor) >= Math.ceil(main.width / 2) &&
    Math.floor(h / factor) >= Math.ceil(main.height / 2));
  const placed = (mainWidth, mainHeight, side) => {
    const w = Math.max(1, Math.floor(mainWidth / factor));
    const h = Math.max(1, Math.floor(mainHeight / factor));
    const out = [{ id: main.id, x: margin, y: margin, width: w, height: h }];
    const x = side ? margin + w * factor + gap : margin;
    let y = side ? margin : margin + h * factor + gap;
    others.forEach((o) => {
      out.push({ id: o.id, x, y, width: o.width, height: o.height });
      y += o.height * factor + gap;
    });
    if (!others.length && !side) y = margin + h * factor + gap;
    return { factor, side, margin, windows: out, panel: { x, y, width: width - margin - x } };
  };
  if (!main) {
    return { factor, side: false, margin, windows: [],
      panel: { x: margin, y: margin, width: width - 2 * margin } };
  }
  const columnWidth = Math.max(column, Math.round(kColumnCss * r));
  const sideWidth = width - 2 * margin - gap - columnWidth;
  if (width > height && half(sideWidth, height - 2 * margin)) {
    return placed(sideWidth, height - 2 * margin, true);
  }
  const mainWidth = width - 2 * margin;
  const shape = Math.floor((mainWidth * main.height) / main.width);
  const left = height - 2 * margin - (others.length ? gap + stack : 0);
  const mainHeight = Math.min(shape, left >= height / 2 ? left : height - 2 * margin);
  return half(mainWidth, mainHeight) ? placed(mainWidth, mainHeight, false) : null;
}

// The factor the page chooses on `screen` for `windows` (see plan()).
export function preferred(screen, windows) {
  const text = Math.ceil((Math.floor(screen.height * screen.ratio) * kTextShare) / kTextPixels);
  let factor = Math.max(text, Math.round(screen.ratio), 1);
  while (factor > 1 && !plan(screen, windows, factor)) --factor;
  return factor;
}

// Every factor that fits `screen`, from the smallest.
export function factors(screen, windows) {
  const out = [1];
  for (let f = 2; plan(screen, windows, f); ++f) out.push(f);
  return out;
}

// The screen the page lays out: the page's width without a scroll bar, the
// window's height.
function screenNow() {
  return { width: document.documentElement.clientWidth || window.innerWidth,
    height: window.innerHeight, ratio: window.devicePixelRatio || 1 };
}

// The program's windows, the first one made first, at the sizes they were
// made at.
function windowsNow() {
  return windowIds().map((id) => ({ id, width: windows[id].made[0], height: windows[id].made[1] }));
}

// CSS pixels of `devicePixels` on this screen.
function css(devicePixels) {
  return `${devicePixels / (window.devicePixelRatio || 1)}px`;
}

// Call `f` after every change of the layout.
export function onLayout(f) {
  listeners.push(f);
}

// Lay the windows out anew. Each window whose size changes gets it through
// the program's reshape (glutOnResize); with `draw`, they are drawn at once,
// before the page is painted again (the first layout is drawn by the
// program's own first frames).
export function arrange(draw) {
  if (hasEnded()) return;
  following = true;
  const screen = screenNow();
  const made = windowsNow();
  let factor = chosen && plan(screen, made, chosen) ? chosen : 0;
  if (!factor) {
    chosen = 0;
    factor = preferred(screen, made);
  }
  const laid = plan(screen, made, factor) || plan(screen, made, factor, true);
  setPixelFactor(factor);
  const resized = [];
  laid.windows.forEach((p) => {
    const w = windows[p.id];
    w.frame.style.left = css(p.x);
    w.frame.style.top = css(p.y);
    if (w.canvas.width !== p.width || w.canvas.height !== p.height) resized.push(p);
  });
  const panel = document.getElementById('velorane-panel');
  if (panel) {
    panel.style.left = css(laid.panel.x);
    panel.style.top = css(laid.panel.y);
    panel.style.width = css(laid.panel.width);
  }
  const body = document.body;
  body.setAttribute('data-velorane-factor', String(factor));
  body.setAttribute('data-velorane-scale', String(factor / screen.ratio));
  body.classList.toggle('velorane-side', laid.side);
  if (resized.length) {
    call(() => {
      resized.forEach((p) => entry('glutOnResize')(p.id, p.width, p.height));
      if (draw) entry('glutOnFrame')();
    });
  }
  listeners.forEach((f) => f());
}

// The next larger factor that fits, after the largest the smallest.
export function enlarge() {
  const fitting = factors(screenNow(), windowsNow());
  chosen = fitting.filter((f) => f > pixelFactor())[0] || fitting[0];
  arrange(true);
}

// The page's size changed: lay out anew at the next repaint (once for a
// burst of resize events).
export function resized() {
  if (!following || pending) return;
  pending = true;
  requestAnimationFrame(() => {
    pending = false;
    arrange(true);
  });
}
