// The layout of the program's windows in the page (runs before the program,
// like web/page.js), as a tiling window manager lays out a screen: at the
// start, before the first frames, and whenever the page's size changes (a
// window resized, a tablet or phone turned, the page's zoom).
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
//   size; "Enlarge" (web/controls.js) steps through the factors that fit.
// - The program learns each new size of a window through its reshape, as a
//   desktop window's program does (webResize): the main window's picture is
//   the program's, undistorted, at the size it fills.
// - Nothing here depends on the page's words: the windows are placed before
//   any word is in the page and stay where they are when the words come or
//   change language (no layout shift), and the panel sits in the place left
//   for it.
//
// Sizes are device pixels here (whole numbers, so that every position and
// size is a whole device pixel), CSS pixels only where the page is styled.

var VeloraneLayout = {
  // CSS pixels around the windows and between them on screens at least
  // kNarrowCss wide; on narrower ones (a phone held upright) the windows take
  // the whole width and a smaller gap.
  kMarginCss: 12,
  kGapCss: 12,
  kNarrowGapCss: 8,
  kNarrowCss: 480,
  // Window pixels of a line of the windows' text, and the least share of the
  // screen's height it is shown at.
  kTextPixels: 13,
  kTextShare: 1 / 50,
  // The narrowest column beside the main window (CSS pixels): the panel's.
  kColumnCss: 280,
  // Device pixels to a window pixel now, and the factor "Enlarge" chose (0:
  // the page's own choice).
  factor: 1,
  chosen: 0,
  // The plan in use (plan()), and whether the page follows its size.
  current: null,
  following: false,
  // Called with no arguments after the layout has changed.
  listeners: [],

  // The layout of `windows` ([{ id, width, height }], the main one first, at
  // the sizes they were made at, in window pixels) on a screen of `screen`
  // ({ width, height } CSS pixels, `ratio` device pixels to a CSS pixel) at
  // `factor`: { factor, side, margin, windows: [{ id, x, y, width, height }]
  // (the window's top-left corner in device pixels, its size in window
  // pixels), panel: { x, y, width } (device pixels) }; null where it does
  // not fit, unless `anyway` (a screen too small for any of them: the main
  // window as large as it can be, whatever is left of the others cut).
  plan: function (screen, windows, factor, anyway) {
    var L = VeloraneLayout;
    var r = screen.ratio;
    var width = Math.floor(screen.width * r);
    var height = Math.floor(screen.height * r);
    var narrow = screen.width < L.kNarrowCss;
    var margin = narrow ? 0 : Math.round(L.kMarginCss * r);
    var gap = Math.round((narrow ? L.kNarrowGapCss : L.kGapCss) * r);
    var main = windows[0];
    var others = windows.slice(1);
    var column = 0;
    var stack = 0;
    others.forEach(function (w, i) {
      column = Math.max(column, w.width * factor);
      stack += w.height * factor + (i ? gap : 0);
    });
    if (column > width - 2 * margin && !anyway) return null;
    var half = function (w, h) {
      return anyway || (Math.floor(w / factor) >= Math.ceil(main.width / 2) &&
        Math.floor(h / factor) >= Math.ceil(main.height / 2));
    };
    var placed = function (mainWidth, mainHeight, side) {
      var w = Math.max(1, Math.floor(mainWidth / factor));
      var h = Math.max(1, Math.floor(mainHeight / factor));
      var out = [{ id: main.id, x: margin, y: margin, width: w, height: h }];
      var x = side ? margin + w * factor + gap : margin;
      var y = side ? margin : margin + h * factor + gap;
      others.forEach(function (o) {
        out.push({ id: o.id, x: x, y: y, width: o.width, height: o.height });
        y += o.height * factor + gap;
      });
      if (!others.length && !side) y = margin + h * factor + gap;
      return { factor: factor, side: side, margin: margin, windows: out,
               panel: { x: x, y: y, width: width - margin - x } };
    };
    if (!main) return { factor: factor, side: false, margin: margin, windows: [],
                        panel: { x: margin, y: margin, width: width - 2 * margin } };
    var columnWidth = Math.max(column, Math.round(L.kColumnCss * r));
    var sideWidth = width - 2 * margin - gap - columnWidth;
    if (width > height && half(sideWidth, height - 2 * margin)) {
      return placed(sideWidth, height - 2 * margin, true);
    }
    var mainWidth = width - 2 * margin;
    var shape = Math.floor(mainWidth * main.height / main.width);
    var left = height - 2 * margin - (others.length ? gap + stack : 0);
    var mainHeight = Math.min(shape, left >= height / 2 ? left : height - 2 * margin);
    return half(mainWidth, mainHeight) ? placed(mainWidth, mainHeight, false) : null;
  },

  // The factor the page chooses on `screen` for `windows` (see plan()).
  preferred: function (screen, windows) {
    var L = VeloraneLayout;
    var text = Math.ceil(Math.floor(screen.height * screen.ratio) * L.kTextShare / L.kTextPixels);
    var factor = Math.max(text, Math.round(screen.ratio), 1);
    while (factor > 1 && !L.plan(screen, windows, factor)) --factor;
    return factor;
  },

  // Every factor that fits `screen`, from the smallest.
  factors: function (screen, windows) {
    var L = VeloraneLayout;
    var out = [1];
    for (var f = 2; L.plan(screen, windows, f); ++f) out.push(f);
    return out;
  },

  // The screen the page lays out: the page's width without a scroll bar, the
  // window's height.
  screen: function () {
    return { width: document.documentElement.clientWidth || window.innerWidth,
             height: window.innerHeight, ratio: window.devicePixelRatio || 1 };
  },

  // The program's windows, the first one made first, at the sizes they were
  // made at.
  windows: function () {
    var P = VeloranePage;
    return Object.keys(P.windows).map(Number).sort(function (a, b) { return a - b; })
      .map(function (id) {
        var w = P.windows[id];
        return { id: id, width: w.made[0], height: w.made[1] };
      });
  },

  // CSS pixels of `devicePixels` on this screen.
  css: function (devicePixels) {
    return devicePixels / (window.devicePixelRatio || 1) + 'px';
  },

  // The size in CSS pixels of a canvas of width x height window pixels.
  styleCanvas: function (canvas, width, height) {
    var L = VeloraneLayout;
    canvas.style.width = L.css(width * L.factor);
    canvas.style.height = L.css(height * L.factor);
  },

  // Lay the windows out anew. Each window whose size changes gets it through
  // the program's reshape (webResize); with `draw`, they are drawn at once,
  // before the page is painted again (the first layout is drawn by the
  // program's own first frames).
  arrange: function (draw) {
    var L = VeloraneLayout;
    var P = VeloranePage;
    if (P.ended) return;
    L.following = true;
    var screen = L.screen();
    var windows = L.windows();
    var factor = L.chosen && L.plan(screen, windows, L.chosen) ? L.chosen : 0;
    if (!factor) {
      L.chosen = 0;
      factor = L.preferred(screen, windows);
    }
    var plan = L.plan(screen, windows, factor) || L.plan(screen, windows, factor, true);
    L.factor = factor;
    L.current = plan;
    var resized = [];
    plan.windows.forEach(function (p) {
      var w = P.windows[p.id];
      w.frame.style.left = L.css(p.x);
      w.frame.style.top = L.css(p.y);
      if (w.canvas.width !== p.width || w.canvas.height !== p.height) {
        resized.push(p);
      } else if (!w.full) {
        L.styleCanvas(w.canvas, p.width, p.height);
      }
    });
    var panel = document.getElementById('velorane-panel');
    if (panel) {
      panel.style.left = L.css(plan.panel.x);
      panel.style.top = L.css(plan.panel.y);
      panel.style.width = L.css(plan.panel.width);
    }
    var body = document.body;
    body.setAttribute('data-velorane-factor', String(factor));
    body.setAttribute('data-velorane-scale', String(factor / screen.ratio));
    body.classList.toggle('velorane-side', plan.side);
    if (resized.length) {
      P.call(function () {
        resized.forEach(function (p) { _webResize(p.id, p.width, p.height); });
        if (draw) _webFrame();
      });
    }
    L.listeners.forEach(function (f) { f(); });
  },

  // The next larger factor that fits, after the largest the smallest.
  enlarge: function () {
    var L = VeloraneLayout;
    var factors = L.factors(L.screen(), L.windows());
    var next = factors.filter(function (f) { return f > L.factor; })[0];
    L.chosen = next || factors[0];
    L.arrange(true);
  },

  // The page's size changed: lay out anew at the next repaint (once for a
  // burst of resize events).
  resized: function () {
    var L = VeloraneLayout;
    if (!L.following || L.pending) return;
    L.pending = true;
    requestAnimationFrame(function () {
      L.pending = false;
      L.arrange(true);
    });
  }
};
