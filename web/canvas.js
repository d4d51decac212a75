// The page's side of the browser layer (the functions of web/canvas.h): one
// canvas per GLUT window with its own WebGL 1 context, a single shader that
// draws the finished vertices of web/gl.cpp, the listeners that turn the
// page's events into GLUT callbacks, the pop-up menus, full screen, and the
// end of the program.
//
// A window's drawing is held until its frame ends and then sent at once
// (play): one upload of each kind of vertex and of the indices, then the
// draws. The program's first frames are drawn as the page's script runs;
// what the page adds around them (its controls, the focus, the words of
// every language) waits until the document is parsed (whenParsed).
//
// Choices where the browser keeps something for itself:
// - Esc while a canvas is on the whole screen is the browser's: it leaves full
//   screen and the program is not told (Esc again ends it).
// - Tab moves the focus from canvas to canvas and is not a key of the program.
// - Touch, the page's controls (held Shift, Ctrl and Alt, enlargement) and
//   its help are web/controls.js's; they reach the program through the same
//   calls as the mouse and the keys.
// - Where each window is, its size and how large its pixels are shown is
//   web/layout.js's: every canvas pixel is a whole number of device pixels,
//   scaled without smoothing (image-rendering: pixelated), so bitmap text
//   stays crisp: the picture is the program's own, pixel for pixel, only
//   larger.
// - The focus starts on no canvas, so that a keyboard or a screen reader
//   meets the page's title and controls first; until a canvas or a control
//   has it, keys go to the first window as if it had the focus, but for Esc
//   (a stray Esc does not end the program: Esc on a canvas does).
//
// For screen readers each canvas has a text beside it (hidden from sight,
// aria-live polite): the texts the window drew, in the program's own language
// (marked so), or, where the program describes the window (pageDescribe of
// web/page.h), that description in the page's language (web/words.js). It
// is read when it changes, at most once for a flood of key repeats. The words
// are made only when they are written (the browser's number and list
// formatters cost more than a frame), the first time once the first pictures
// are on the screen; until then the text is marked busy (aria-busy).
//
// A WebGL context that the browser takes away (a GPU reset, sleep, too many
// contexts) is asked back; when it comes, the canvas is prepared again and the
// layer draws the window anew as it was. One that does not come back within
// restoreWaitMs, or cannot be prepared again, leaves a message in the page.

var VeloraneLibrary = {
  $VeloranePage: {
    windows: {},
    ended: false,
    // One vertex of the layer, as web/canvas.h's CanvasVertex lays it out:
    // attribute, floats, offset in floats.
    vertexLayout: [['aPosition', 4, 0], ['aFront', 4, 4], ['aBack', 4, 8], ['aAtlas', 2, 12]],
    vertexFloats: 14,
    // A plain vertex (drawFlags.plain), as web/canvas.h's CanvasPlainVertex
    // lays it out: its one colour is both faces'.
    plainLayout: [['aPosition', 4, 0], ['aFront', 4, 4], ['aBack', 4, 4], ['aAtlas', 2, 8]],
    plainFloats: 10,
    // canvasDraw's flags, as web/canvas.h's CanvasDrawFlag names them.
    drawFlags: { depthTest: 1, blend: 2, cull: 4, textured: 8, windowSpace: 16, plain: 32 },
    // Milliseconds a lost context may take to come back before the page says so.
    restoreWaitMs: 2000,
    // Milliseconds without change before a changed text is read out, and the
    // longest a text may wait while it keeps changing.
    quietMs: 400,
    longestWaitMs: 2000,
    // What the page passes to the program's entries, as web/page_entries.h
    // names it: a button's state, the modifier bits, the two kinds of key.
    buttonState: { pressed: 0, released: 1 },
    modifierBits: { shift: 1, ctrl: 2, alt: 4 },
    keyKind: { character: 0, special: 1 },
    // canvasClear's mask, as web/canvas.h's CanvasClearBit names it.
    clearBits: { color: 1, depth: 2 },
    // The words at this path of web/words.js are the page's status line now
    // (shown again in a new language), or ''.
    statusPath: '',
    formats: {},
    // The lines a screen reader gets for window w: its description in the
    // page's language, else the texts it drew in the program's.
    describe: function (w) {
      var P = VeloranePage;
      var W = VeloraneWords;
      var d = w.description;
      var sentence = d ? W.get('describe.' + d.sentence) : undefined;
      if (typeof sentence !== 'string') {
        if (W.programLanguage()) w.text.lang = W.programLanguage();
        else w.text.removeAttribute('lang');
        return w.texts;
      }
      w.text.lang = W.locale();
      var word = function (key) {
        var found = W.get('describe.' + key);
        return typeof found === 'string' ? found : key;
      };
      // The browser's formatters, made once per language (each costs
      // milliseconds the first time, at the first frame).
      var key = W.locale() + ' ' + d.decimals;
      if (!P.formats[key]) {
        P.formats[key] = {
          list: Intl.ListFormat ? new Intl.ListFormat(W.locale(), { type: 'conjunction' }) : null,
          number: new Intl.NumberFormat(W.locale(), { minimumFractionDigits: d.decimals,
            maximumFractionDigits: d.decimals, useGrouping: false })
        };
      }
      var list = P.formats[key].list;
      var number = P.formats[key].number;
      var args = {};
      d.words.split(';').forEach(function (slot) {
        var parts = slot.split('=');
        if (parts.length !== 2) return;
        var words = parts[1].split(',').filter(Boolean).map(word);
        args[parts[0]] = list ? list.format(words) : words.join(', ');
      });
      // Numbers as numbers: a {0:key} of the sentence says the noun after
      // one in the plural form that its written digits take.
      d.numbers.forEach(function (n, i) { args[i] = n; });
      return [W.say('describe.' + d.sentence, args, number)];
    },
    // Every window's text again, in the page's language, at once (a text
    // not yet written is written in it when its first frame is shown).
    describeAll: function () {
      var P = VeloranePage;
      for (var id in P.windows) {
        if (!P.windows[id].written) continue;
        clearTimeout(P.windows[id].textTimer);
        P.writeText(P.windows[id]);
      }
    },
    // Fill window w's text with its lines now, changing only the lines that differ.
    writeText: function (w) {
      var lines = VeloranePage.describe(w);
      var text = w.text;
      while (text.childNodes.length > lines.length) text.lastChild.remove();
      lines.forEach(function (line, i) {
        var node = text.childNodes[i];
        if (!node) node = text.appendChild(document.createElement('p'));
        if (node.textContent !== line) node.textContent = line;
      });
      text.removeAttribute('aria-busy');
      w.written = true;
      w.pendingSince = 0;
    },
    // Window w drew other texts or gave another description: its text
    // follows, the first time once the frame is on the screen (after the
    // next repaint), then once they have stopped changing for quietMs, or
    // after longestWaitMs of changes.
    textChanged: function (w) {
      var P = VeloranePage;
      var d = w.description;
      var said = w.texts.join('\n') + (d ? '\n' + [d.sentence, d.words, d.numbers.join(' '),
        d.decimals].join('\n') : '');
      if (said === w.said) return;
      w.said = said;
      if (!w.written) return P.writeFirst(w);
      clearTimeout(w.textTimer);
      var now = performance.now();
      if (!w.pendingSince) w.pendingSince = now;
      // Written after the frame, not in it.
      var wait = now - w.pendingSince >= P.longestWaitMs ? 0 : P.quietMs;
      w.textTimer = setTimeout(function () { P.writeText(w); }, wait);
    },
    // Window w's text is written the first time once its first frame is on
    // the screen (after the next repaint), whatever it drew.
    writeFirst: function (w) {
      if (w.firstAsked) return;
      w.firstAsked = true;
      requestAnimationFrame(function () {
        setTimeout(function () { if (!w.written) VeloranePage.writeText(w); }, 0);
      });
    },
    // A window's context was taken away: draw nothing there until it is back.
    contextLost: function (id) {
      var P = VeloranePage;
      var w = P.windows[id];
      w.lost = true;
      clearTimeout(w.lostTimer);
      w.lostTimer = setTimeout(function () { P.say('messages.lost'); }, P.restoreWaitMs);
    },
    // A window's context came back: prepare it and have the layer draw anew.
    contextRestored: function (id) {
      var P = VeloranePage;
      var w = P.windows[id];
      clearTimeout(w.lostTimer);
      if (!P.prepare(w) || !P.linked(w)) {
        P.say('messages.lost');
        return;
      }
      w.lost = false;
      if (P.statusPath === 'messages.lost') P.status('');
      P.call(function () { _webContextRestored(id); });
    },
    // The window of `id` when it can draw (it has a context), else null.
    drawable: function (id) {
      var w = VeloranePage.windows[id];
      return w && !w.lost ? w : null;
    },
    start: 0,
    menu: null,
    // How far, in CSS pixels, the pointer must move between the press that
    // opens a menu and a release that chooses an entry.
    menuSlopPx: 3,
    // The modifierBits switched on in the page (web/controls.js), held for
    // every key and button event.
    held: 0,
    // Run f once the document is parsed (at once if it is): what the page
    // adds around the canvases waits for the program's first frames, which
    // the program draws as the page's script runs.
    whenParsed: function (f) {
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', f);
      else f();
    },
    // Run a call into the program, as the runtime runs its own callbacks (an
    // exit() thrown out of it ends here).
    call: function (f) {
      if (VeloranePage.ended) return;
      callUserCallback(f);
      for (var id in VeloranePage.windows) VeloranePage.play(VeloranePage.windows[id]);
    },
    // A window's drawing is held (canvasViewport, canvasClear, canvasDraw)
    // until its frame ends, glFlush or the program's turn ends (play): then
    // each layout's vertices and the indices go up once, and the draws
    // follow, so that the renderer draws the frame in one pass instead of
    // finishing its work at every upload between two draws.
    ops: { viewport: 0, clear: 1, draw: 2 },
    // The most vertices of a layout in one play, as 16-bit indices reach.
    mostVertices: 65536,
    newQueue: function () {
      return { ops: [], indices: new Uint16Array(0), indexCount: 0,
               plain: { data: new Float32Array(0), count: 0 },
               full: { data: new Float32Array(0), count: 0 } };
    },
    // `array`, or a larger copy of it with room for `length` items.
    room: function (array, length) {
      if (array.length >= length) return array;
      var grown = new array.constructor(Math.max(length, 2 * array.length, 4096));
      grown.set(array);
      return grown;
    },
    // Send window w's held drawing to its context.
    play: function (w) {
      var q = w.queue;
      if (!q.ops.length) return;
      var P = VeloranePage;
      var g = w.gl;
      var s = w.sent;
      var upload = function (buffer, held, floats) {
        if (!held.count) return;
        g.bindBuffer(g.ARRAY_BUFFER, buffer);
        g.bufferData(g.ARRAY_BUFFER, held.data.subarray(0, held.count * floats), g.STREAM_DRAW);
      };
      if (!w.lost) {
        // (The attributes keep the buffer they were pointed at: binding
        // another to upload it changes nothing they read.)
        upload(w.buffers.plain, q.plain, P.plainFloats);
        upload(w.buffers.full, q.full, P.vertexFloats);
        if (q.indexCount) {
          g.bufferData(g.ELEMENT_ARRAY_BUFFER, q.indices.subarray(0, q.indexCount), g.STREAM_DRAW);
        }
        var ops = q.ops;
        for (var k = 0; k < ops.length;) {
          if (ops[k] === P.ops.viewport) {
            s.viewport = ops.slice(k + 1, k + 5);
            g.viewport(ops[k + 1], ops[k + 2], ops[k + 3], ops[k + 4]);
            k += 5;
          } else if (ops[k] === P.ops.clear) {
            P.clear(w, ops[k + 1], ops[k + 2], ops[k + 3], ops[k + 4], ops[k + 5]);
            k += 6;
          } else {
            P.draw(w, ops[k + 1], ops[k + 2], ops[k + 3], ops[k + 4], ops[k + 5], ops[k + 6],
                   ops[k + 7]);
            k += 8;
          }
        }
      }
      q.ops.length = 0;
      q.indexCount = 0;
      q.plain.count = 0;
      q.full.count = 0;
    },
    clear: function (w, mask, red, green, blue, alpha) {
      var g = w.gl;
      var bits = 0;
      if (mask & VeloranePage.clearBits.color) {
        g.clearColor(red, green, blue, alpha);
        bits |= g.COLOR_BUFFER_BIT;
      }
      if (mask & VeloranePage.clearBits.depth) {
        g.depthMask(true);
        g.clearDepth(1);
        bits |= g.DEPTH_BUFFER_BIT;
      }
      g.clear(bits);
    },
    // Draw `count` held indices from the `first` under the state of `flags`.
    draw: function (w, primitive, flags, first, count, source, destination, depth) {
      var g = w.gl;
      var F = VeloranePage.drawFlags;
      var P = VeloranePage;
      var plain = (flags & F.plain) !== 0;
      // Only what differs from the context's state is sent: each call crosses
      // to the browser's GPU process.
      var s = w.sent;
      var capability = function (bit, name) {
        var on = (flags & bit) !== 0;
        if (s[name] === on) return;
        if (on) g.enable(g[name]); else g.disable(g[name]);
        s[name] = on;
      };
      if (s.plain !== plain) {
        // The attributes read the buffer and layout of this draw's vertices.
        var stride = (plain ? P.plainFloats : P.vertexFloats) * 4;
        g.bindBuffer(g.ARRAY_BUFFER, plain ? w.buffers.plain : w.buffers.full);
        (plain ? P.plainLayout : P.vertexLayout).forEach(function (a) {
          g.vertexAttribPointer(w.attributes[a[0]], a[1], g.FLOAT, false, stride, a[2] * 4);
        });
        s.plain = plain;
      }
      capability(F.depthTest, 'DEPTH_TEST');
      capability(F.blend, 'BLEND');
      capability(F.cull, 'CULL_FACE');
      if (flags & F.depthTest && s.depthFunc !== depth) {
        g.depthFunc(depth);
        s.depthFunc = depth;
      }
      if (flags & F.blend && (s.source !== source || s.destination !== destination)) {
        g.blendFunc(source, destination);
        s.source = source;
        s.destination = destination;
      }
      var textured = flags & F.textured ? 1 : 0;
      if (s.textured !== textured) {
        g.vertexAttrib1f(w.textured, textured);
        s.textured = textured;
      }
      if (flags & F.windowSpace) g.viewport(0, 0, w.canvas.width, w.canvas.height);
      g.drawElements(primitive, count, g.UNSIGNED_SHORT, first * 2);
      if (flags & F.windowSpace) {
        g.viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
      }
    },
    // A line of the page's own (not translated again in another language).
    status: function (text) {
      VeloranePage.statusPath = '';
      var status = document.getElementById('velorane-status');
      if (status) status.textContent = text;
    },
    // The words at `path` (web/words.js) as the status line, in the page's language.
    say: function (path) {
      var P = VeloranePage;
      if (!P.saying) {
        P.saying = true;
        VeloraneWords.listeners.push(function () { if (P.statusPath) P.say(P.statusPath); });
      }
      P.status(VeloraneWords.say(path));
      P.statusPath = path;
      // Said again once the page has its words in every language.
      if (document.readyState === 'loading') {
        P.whenParsed(function () { if (P.statusPath === path) P.say(path); });
      }
    },
    modifiers: function (e) {
      var M = VeloranePage.modifierBits;
      return (e.shiftKey ? M.shift : 0) | (e.ctrlKey ? M.ctrl : 0) | (e.altKey ? M.alt : 0) |
        VeloranePage.held;
    },
    // Canvas pixel of a mouse event, from the canvas's top-left corner.
    position: function (w, e) {
      var rect = w.canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? w.canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? w.canvas.height / rect.height : 1;
      return [Math.floor((e.clientX - rect.left) * sx), Math.floor((e.clientY - rect.top) * sy)];
    },
    // GLUT's codes of the keys (web/page_entries.h): special keys, and the
    // characters of keys that have a name.
    specialKeys: {
      ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
      PageDown: 105, Home: 106, End: 107, Insert: 108, F1: 1, F2: 2, F3: 3, F4: 4, F5: 5,
      F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12
    },
    namedKeys: { Enter: 13, Escape: 27, Backspace: 8, Delete: 127 },
    // [keyKind, GLUT's code] of a key event, or null.
    keyCode: function (e) {
      var K = VeloranePage.keyKind;
      if (e.key in VeloranePage.specialKeys) return [K.special, VeloranePage.specialKeys[e.key]];
      if (e.key in VeloranePage.namedKeys) return [K.character, VeloranePage.namedKeys[e.key]];
      if (e.key.length !== 1) return null;
      var code = e.key.charCodeAt(0);
      if (code > 255) return null;
      // Shift and Ctrl held by the page's buttons act on letters as the keys do.
      var held = VeloranePage.held;
      var M = VeloranePage.modifierBits;
      if (held & M.shift && /[a-z]/.test(e.key)) code = e.key.toUpperCase().charCodeAt(0);
      if ((e.ctrlKey || held & M.ctrl) && /[A-Za-z@\[\\\]^_]/.test(e.key)) code = code & 0x1f;
      return [K.character, code];
    },
    // A key with the focus on no element of the page: the first window's,
    // but for Esc.
    onPageKey: function (e) {
      var at = e.target;
      if (at !== document.body && at !== document.documentElement) return;
      if (e.key === 'Escape' || e.defaultPrevented) return;
      var ids = Object.keys(VeloranePage.windows).map(Number);
      if (ids.length) VeloranePage.onKey(Math.min.apply(null, ids), e);
    },
    onKey: function (id, e) {
      if (VeloranePage.ended || e.key === 'Tab') return;
      if (e.key === 'Escape' && document.fullscreenElement) return;
      var key = VeloranePage.keyCode(e);
      if (key === null) return;
      e.preventDefault();
      var w = VeloranePage.windows[id];
      var mods = VeloranePage.modifiers(e);
      VeloranePage.call(function () { _webKey(id, key[0], key[1], w.lastX, w.lastY, mods); });
    },
    press: function (id, e) {
      var w = VeloranePage.windows[id];
      if (VeloranePage.ended || e.button > 2) return;
      var p = VeloranePage.position(w, e);
      w.lastX = p[0];
      w.lastY = p[1];
      if (w.menus[e.button] !== undefined) {
        e.preventDefault();
        VeloranePage.openMenu(id, e.button, e.clientX, e.clientY);
        return;
      }
      w.canvas.focus({ preventScroll: true });
      if (w.buttons & (1 << e.button)) return;
      w.buttons |= 1 << e.button;
      var mods = VeloranePage.modifiers(e);
      var pressed = VeloranePage.buttonState.pressed;
      VeloranePage.call(function () { _webMouse(id, e.button, pressed, p[0], p[1], mods); });
    },
    release: function (id, button, x, y, mods) {
      var w = VeloranePage.windows[id];
      if (!(w.buttons & (1 << button))) return;
      w.buttons &= ~(1 << button);
      var released = VeloranePage.buttonState.released;
      VeloranePage.call(function () { _webMouse(id, button, released, x, y, mods); });
    },
    // Every held button of every canvas gets its release at the last position.
    releaseAll: function () {
      for (var id in VeloranePage.windows) {
        var w = VeloranePage.windows[id];
        for (var b = 0; b < 3; ++b) VeloranePage.release(+id, b, w.lastX, w.lastY, 0);
      }
    },
    move: function (e) {
      for (var id in VeloranePage.windows) {
        var w = VeloranePage.windows[id];
        if (e.target !== w.canvas && !w.buttons) continue;
        var p = VeloranePage.position(w, e);
        w.lastX = p[0];
        w.lastY = p[1];
        if (w.buttons) {
          VeloranePage.call(function () { _webMotion(+id, p[0], p[1]); });
        }
      }
    },
    up: function (e) {
      for (var id in VeloranePage.windows) {
        var w = VeloranePage.windows[id];
        if (!(w.buttons & (1 << e.button))) continue;
        var p = VeloranePage.position(w, e);
        VeloranePage.release(+id, e.button, p[0], p[1], VeloranePage.modifiers(e));
      }
    },
    closeMenu: function () {
      if (VeloranePage.menu) VeloranePage.menu.element.remove();
      VeloranePage.menu = null;
    },
    openMenu: function (id, button, clientX, clientY) {
      VeloranePage.closeMenu();
      var w = VeloranePage.windows[id];
      var attached = w.menus[button];
      var list = document.createElement('div');
      list.className = 'velorane-menu';
      list.setAttribute('role', 'menu');
      list.setAttribute('aria-label', w.canvas.getAttribute('aria-label'));
      // The entries are the program's words, in its own language.
      if (VeloraneWords.programLanguage()) list.lang = VeloraneWords.programLanguage();
      list.style.left = clientX + 'px';
      list.style.top = clientY + 'px';
      var choose = function (entry) {
        VeloranePage.closeMenu();
        VeloranePage.call(function () { _webMenu(id, attached.menu, entry); });
      };
      attached.labels.forEach(function (label, entry) {
        var item = document.createElement('button');
        item.setAttribute('role', 'menuitem');
        item.textContent = label;
        item.addEventListener('click', function () { choose(entry); });
        // Pressed, dragged onto an entry and released: that entry. A release
        // where the press was is no choice, though the menu, moved to stay in
        // the window, may have opened under the pointer.
        item.addEventListener('mouseup', function (e) {
          var moved = Math.hypot(e.clientX - clientX, e.clientY - clientY) >= VeloranePage.menuSlopPx;
          if (e.button === button && moved) choose(entry);
        });
        list.appendChild(item);
      });
      list.addEventListener('keydown', function (e) {
        if (e.key === 'Escape') {
          e.preventDefault();
          e.stopPropagation();
          VeloranePage.closeMenu();
          w.canvas.focus({ preventScroll: true });
        }
      });
      list.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      (document.fullscreenElement || document.getElementById('velorane-main') ||
        document.body).appendChild(list);
      // Kept inside the window, so that it opens near an edge too.
      var box = list.getBoundingClientRect();
      list.style.left = Math.max(0, Math.min(clientX, window.innerWidth - box.width)) + 'px';
      list.style.top = Math.max(0, Math.min(clientY, window.innerHeight - box.height)) + 'px';
      VeloranePage.menu = { element: list, window: id };
      if (list.firstChild) list.firstChild.focus({ preventScroll: true });
    },
    onScreenChange: function () {
      for (var id in VeloranePage.windows) {
        var w = VeloranePage.windows[id];
        var on = document.fullscreenElement === w.frame;
        if (on && !w.wantFull) {
          // Full screen came after the program had asked to leave it.
          document.exitFullscreen().catch(function () {});
          continue;
        }
        // As many window pixels as the screen holds at the page's factor.
        var r = window.devicePixelRatio || 1;
        var f = VeloraneLayout.factor;
        var width = on ? Math.max(1, Math.floor(window.innerWidth * r / f)) : 0;
        var height = on ? Math.max(1, Math.floor(window.innerHeight * r / f)) : 0;
        // On the whole screen the window follows the screen's size: a browser
        // may still be growing it (hiding its bars) after saying it is full.
        if (on === w.full && (!on || (width === w.fullSize[0] && height === w.fullSize[1]))) {
          continue;
        }
        w.full = on;
        w.fullSize = [width, height];
        if (!on) w.wantFull = false;
        (function (i, x, y) {
          VeloranePage.call(function () { _webScreen(i, x, y); });
        })(+id, width, height);
      }
    },
    // Whether a draw keeps only the fragments whose atlas pixel is set: an
    // attribute of one value for the whole draw (vertexAttrib1f), so that
    // the program has no uniform whose place must be asked for.
    vertexShader:
      'attribute vec4 aPosition; attribute vec4 aFront; attribute vec4 aBack;' +
      'attribute vec2 aAtlas; attribute float aTextured; varying vec4 vFront;' +
      'varying vec4 vBack; varying vec2 vAtlas; varying float vTextured;' +
      'void main() { gl_Position = aPosition; gl_PointSize = 1.0;' +
      ' vFront = aFront; vBack = aBack; vAtlas = aAtlas; vTextured = aTextured; }',
    fragmentShader:
      'precision highp float; uniform sampler2D uAtlas;' +
      'varying vec4 vFront; varying vec4 vBack; varying vec2 vAtlas; varying float vTextured;' +
      'void main() { if (vTextured > 0.5 && texture2D(uAtlas, vAtlas).r < 0.5) discard;' +
      ' gl_FragColor = gl_FrontFacing ? vFront : vBack; }',
    texturedAttribute: 'aTextured',
    // The shader, buffers and atlas of a new context. Nothing is asked of the
    // context here: each question waits for the GPU's compiler, which the
    // first frames need not wait for (linked() asks, later). The attributes
    // have the places of vertexLayout's order, then aTextured; the atlas
    // sampler keeps unit 0.
    prepare: function (w) {
      var P = VeloranePage;
      var g = w.gl;
      var compile = function (type, source) {
        var shader = g.createShader(type);
        g.shaderSource(shader, source);
        g.compileShader(shader);
        return shader;
      };
      var vs = compile(g.VERTEX_SHADER, P.vertexShader);
      var fs = compile(g.FRAGMENT_SHADER, P.fragmentShader);
      if (!vs || !fs) return false;
      var program = w.program = g.createProgram();
      g.attachShader(program, vs);
      g.attachShader(program, fs);
      w.attributes = {};
      P.vertexLayout.forEach(function (a, place) {
        w.attributes[a[0]] = place;
        g.bindAttribLocation(program, place, a[0]);
      });
      w.textured = P.vertexLayout.length;
      g.bindAttribLocation(program, w.textured, P.texturedAttribute);
      g.linkProgram(program);
      g.useProgram(program);
      P.vertexLayout.forEach(function (a) { g.enableVertexAttribArray(w.attributes[a[0]]); });
      // A buffer for each layout of vertices, so that switching layouts
      // rebinds rather than uploads, and one of indices.
      w.buffers = { plain: g.createBuffer(), full: g.createBuffer() };
      w.indices = g.createBuffer();
      g.bindBuffer(g.ELEMENT_ARRAY_BUFFER, w.indices);
      // The state play last gave this context (a new context's viewport is
      // the canvas).
      w.sent = { viewport: [0, 0, w.canvas.width, w.canvas.height] };
      w.queue = P.newQueue();
      w.atlas = g.createTexture();
      g.bindTexture(g.TEXTURE_2D, w.atlas);
      g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MIN_FILTER, g.NEAREST);
      g.texParameteri(g.TEXTURE_2D, g.TEXTURE_MAG_FILTER, g.NEAREST);
      g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE);
      g.texParameteri(g.TEXTURE_2D, g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE);
      g.pixelStorei(g.UNPACK_ALIGNMENT, 1);
      return true;
    },
    // Whether window w's shader linked (a shader that does not compile makes
    // the link fail).
    linked: function (w) {
      return !!w.gl.getProgramParameter(w.program, w.gl.LINK_STATUS);
    },
    // The end of the program: the page says so and takes no more input.
    end: function (status) {
      if (VeloranePage.ended) return;
      VeloranePage.ended = true;
      VeloranePage.closeMenu();
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      var area = document.getElementById('velorane-windows');
      if (area) area.replaceChildren();
      document.body.setAttribute('data-velorane-exit', String(status));
      if (!VeloranePage.noWebGL) VeloranePage.say('messages.ended');
    }
  },
  $VeloranePage__deps: ['$callUserCallback'],

  canvasCreate: function (id, title, width, height) {
    var P = VeloranePage;
    if (!P.start) P.start = performance.now();
    var area = document.getElementById('velorane-windows') || document.body;
    var frame = document.createElement('div');
    frame.className = 'velorane-window';
    var canvas = document.createElement('canvas');
    canvas.id = 'velorane-window-' + id;
    canvas.width = width;
    canvas.height = height;
    VeloraneLayout.styleCanvas(canvas, width, height);
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', UTF8ToString(title));
    canvas.setAttribute('data-frames', '0');
    var gl = canvas.getContext('webgl', {
      alpha: false, depth: true, stencil: false, antialias: false,
      premultipliedAlpha: false, preserveDrawingBuffer: true
    });
    // The window's words for screen readers, read with the canvas and when they change.
    var text = document.createElement('div');
    text.id = 'velorane-text-' + id;
    text.className = 'velorane-text';
    text.setAttribute('aria-live', 'polite');
    text.setAttribute('aria-busy', 'true');
    canvas.setAttribute('aria-describedby', text.id);
    var w = { canvas: canvas, frame: frame, gl: gl, made: [width, height], menus: {},
              buttons: 0, lastX: 0, lastY: 0,
              full: false, fullSize: [0, 0], wantFull: false,
              text: text, title: UTF8ToString(title), texts: [], said: null,
              written: false, firstAsked: false, description: null };
    if (!gl || !P.prepare(w)) {
      P.noWebGL = true;
      P.say('messages.noWebGL');
      return 0;
    }
    frame.appendChild(canvas);
    frame.appendChild(text);
    area.appendChild(frame);
    P.windows[id] = w;
    // A context that cannot link the shader (a broken WebGL) is found out once
    // the page is parsed: the page says WebGL is missing, and the program ends.
    P.whenParsed(function () {
      if (P.ended || w.lost || P.linked(w)) return;
      P.noWebGL = true;
      P.say('messages.noWebGL');
      P.end(1);
    });
    canvas.addEventListener('keydown', function (e) { P.onKey(id, e); });
    canvas.addEventListener('mousedown', function (e) { P.press(id, e); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      P.contextLost(id);
    });
    canvas.addEventListener('webglcontextrestored', function () { P.contextRestored(id); });
    if (!P.listening) {
      P.listening = true;
      VeloraneWords.listeners.push(P.describeAll);
      document.addEventListener('mousemove', P.move);
      document.addEventListener('mouseup', P.up);
      window.addEventListener('blur', P.releaseAll);
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) P.releaseAll();
      });
      document.addEventListener('fullscreenchange', P.onScreenChange);
      document.addEventListener('fullscreenchange', VeloraneLayout.resized);
      window.addEventListener('resize', P.onScreenChange);
      window.addEventListener('resize', VeloraneLayout.resized);
      document.addEventListener('keydown', P.onPageKey);
      document.addEventListener('pointerdown', function (e) {
        if (P.menu && !P.menu.element.contains(e.target)) P.closeMenu();
      }, true);
    }
    // (The controls run after the program's script: they take the windows
    // of its first frames themselves.)
    if (typeof VeloraneControls !== 'undefined') VeloraneControls.canvasAdded(id, w);
    return 1;
  },

  canvasArrange: function () {
    VeloraneLayout.arrange(false);
  },

  canvasResize: function (id, width, height) {
    var w = VeloranePage.windows[id];
    if (!w) return;
    // What was drawn at the old size goes first (a new size clears the canvas).
    VeloranePage.play(w);
    if (w.canvas.width !== width) w.canvas.width = width;
    if (w.canvas.height !== height) w.canvas.height = height;
    VeloraneLayout.styleCanvas(w.canvas, width, height);
  },

  canvasViewport: function (id, x, y, width, height) {
    var w = VeloranePage.drawable(id);
    if (!w) return;
    w.queue.ops.push(VeloranePage.ops.viewport, x, y, width, height);
  },

  canvasClear: function (id, mask, red, green, blue, alpha) {
    var w = VeloranePage.drawable(id);
    if (!w) return;
    w.queue.ops.push(VeloranePage.ops.clear, mask, red, green, blue, alpha);
  },

  canvasDraw: function (id, primitive, vertices, count, indices, indexCount, flags, source,
                        destination, depth) {
    var w = VeloranePage.drawable(id);
    if (!w || count <= 0 || indexCount <= 0) return;
    var P = VeloranePage;
    var plain = (flags & P.drawFlags.plain) !== 0;
    var floats = plain ? P.plainFloats : P.vertexFloats;
    var q = w.queue;
    var held = plain ? q.plain : q.full;
    // Indices are 16 bits: a frame with more vertices than they reach is
    // drawn in parts.
    if (held.count + count > P.mostVertices) P.play(w);
    held.data = P.room(held.data, (held.count + count) * floats);
    held.data.set(HEAPF32.subarray(vertices >> 2, (vertices >> 2) + count * floats),
                  held.count * floats);
    q.indices = P.room(q.indices, q.indexCount + indexCount);
    var from = indices >> 1;
    for (var i = 0; i < indexCount; ++i) {
      q.indices[q.indexCount + i] = HEAPU16[from + i] + held.count;
    }
    q.ops.push(P.ops.draw, primitive, flags, q.indexCount, indexCount, source, destination,
               depth);
    held.count += count;
    q.indexCount += indexCount;
  },

  canvasAtlas: function (id, pixels, width, height) {
    var w = VeloranePage.drawable(id);
    if (!w) return;
    var g = w.gl;
    g.texImage2D(g.TEXTURE_2D, 0, g.LUMINANCE, width, height, 0, g.LUMINANCE,
                 g.UNSIGNED_BYTE, HEAPU8.subarray(pixels, pixels + width * height));
  },

  canvasTexts: function (id, texts, length) {
    var P = VeloranePage;
    var w = P.windows[id];
    if (!w) return;
    var bytes = HEAPU8.subarray(texts, texts + length);
    var lines = String.fromCharCode.apply(null, bytes).split('\n');
    lines.pop();
    w.texts = lines;
    P.textChanged(w);
  },

  pageDescribe: function (id, sentence, words, numbers, count, decimals) {
    var P = VeloranePage;
    var w = P.windows[id];
    if (!w) return;
    var values = [];
    for (var i = 0; i < count; ++i) values.push(HEAPF64[(numbers >> 3) + i]);
    w.description = { sentence: UTF8ToString(sentence), words: UTF8ToString(words),
                      numbers: values, decimals: Math.max(0, Math.min(20, decimals)) };
    P.textChanged(w);
  },

  canvasFlush: function (id) {
    var w = VeloranePage.windows[id];
    if (w) VeloranePage.play(w);
  },

  canvasReportMisuse: function (what) {
    console.error('Velorane (web layer): ' + UTF8ToString(what));
  },

  canvasFrameShown: function (id) {
    var w = VeloranePage.windows[id];
    if (!w) return;
    VeloranePage.play(w);
    // The frame goes to the GPU now rather than when the page is next
    // painted: it is drawn while the page goes on with its work.
    if (!w.lost) w.gl.flush();
    var frames = Number(w.canvas.getAttribute('data-frames')) + 1;
    w.canvas.setAttribute('data-frames', String(frames));
    // Milliseconds from the opening of the page to the first frame.
    if (frames === 1) {
      w.canvas.setAttribute('data-first-frame', performance.now().toFixed(1));
      VeloranePage.writeFirst(w);
    }
  },

  canvasRequestFrame: function () {
    requestAnimationFrame(function () {
      VeloranePage.call(function () { _webFrame(); });
    });
  },

  canvasFullScreen: function (id, on) {
    var w = VeloranePage.windows[id];
    if (!w) return;
    if (on) {
      w.wantFull = true;
      var refused = function () {
        if (!w.wantFull || w.full) return;
        w.wantFull = false;
        VeloranePage.call(function () { _webScreen(id, 0, 0); });
      };
      if (!w.frame.requestFullscreen) {
        refused();
        return;
      }
      w.frame.requestFullscreen().catch(refused);
    } else {
      w.wantFull = false;
      if (document.fullscreenElement === w.frame) {
        document.exitFullscreen().catch(function () {});
      }
    }
  },

  canvasAttachMenu: function (id, menu, button, labels) {
    var w = VeloranePage.windows[id];
    if (!w) return;
    w.menus[button] = { menu: menu, labels: UTF8ToString(labels).split('\n') };
  },

  canvasNow: function () {
    if (!VeloranePage.start) VeloranePage.start = performance.now();
    return performance.now() - VeloranePage.start;
  }
};

autoAddDeps(VeloraneLibrary, '$VeloranePage');
mergeInto(LibraryManager.library, VeloraneLibrary);
