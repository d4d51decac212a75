// The page's side of the browser layer (the functions of web/canvas.h): one
// canvas per GLUT window with its own WebGL 1 context, a single shader that
// draws the finished vertices of the GL layer (web/gl/gl.cpp, whose renderer
// this is: the functions of web/gl/renderer.h), the listeners that turn the
// page's events into GLUT callbacks, the pop-up menus, full screen, and the
// end of the program.
//
// The GL layer hands over a window's frame at once (canvasFrame): one upload
// of each kind of vertex and of the indices, then the draws, each state sent
// to WebGL only when it differs from what the context has. The program's
// first frames are drawn as the page's script runs;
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
    // The layout of web/gl/renderer.h's structs and enums by their names
    // there (canvasDescribeLayout): layout.vertex.front is [offset, count] of
    // CanvasVertex's front, layout.flag.blend is kCanvasBlend, ...
    layout: null,
    // The shader's attributes, each with the field it reads of a
    // CanvasVertex and of a CanvasPlainVertex (whose one colour is both faces').
    attributes: [['aPosition', 'position', 'position'], ['aFront', 'front', 'colour'],
                 ['aBack', 'back', 'colour'], ['aAtlas', 'atlas', 'atlas']],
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
    // exit() thrown out of it ends here), then draw what it drew without a swap.
    call: function (f) {
      if (VeloranePage.ended) return;
      callUserCallback(function () {
        f();
        _webTurnEnd();
      });
    },
    clear: function (w, mask, red, green, blue, alpha) {
      var g = w.gl;
      var bits = 0;
      if (mask & VeloranePage.layout.clear.colour) {
        g.clearColor(red, green, blue, alpha);
        bits |= g.COLOR_BUFFER_BIT;
      }
      if (mask & VeloranePage.layout.clear.depth) {
        g.depthMask(true);
        g.clearDepth(1);
        bits |= g.DEPTH_BUFFER_BIT;
      }
      g.clear(bits);
    },
    // Draw `count` of the frame's indices from the `first` under the state of `flags`.
    draw: function (w, primitive, flags, first, count, source, destination, depth) {
      var g = w.gl;
      var P = VeloranePage;
      var F = P.layout.flag;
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
        var layout = plain ? P.layout.plain : P.layout.vertex;
        g.bindBuffer(g.ARRAY_BUFFER, plain ? w.buffers.plain : w.buffers.full);
        P.attributes.forEach(function (a, place) {
          var field = layout[a[plain ? 2 : 1]];
          g.vertexAttribPointer(place, field[1], g.FLOAT, false, layout.size, field[0]);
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
      g.drawElements(primitive, count, g.UNSIGNED_SHORT, first * P.layout.index.size);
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
    // have the places of their order in `attributes`, then aTextured; the
    // atlas sampler keeps unit 0.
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
      w.shaders = [vs, fs];
      var program = w.program = g.createProgram();
      g.attachShader(program, vs);
      g.attachShader(program, fs);
      P.attributes.forEach(function (a, place) { g.bindAttribLocation(program, place, a[0]); });
      w.textured = P.attributes.length;
      g.bindAttribLocation(program, w.textured, P.texturedAttribute);
      g.linkProgram(program);
      g.useProgram(program);
      P.attributes.forEach(function (a, place) { g.enableVertexAttribArray(place); });
      // A buffer for each layout of vertices, so that switching layouts
      // rebinds rather than uploads, and one of indices.
      w.buffers = { plain: g.createBuffer(), full: g.createBuffer() };
      w.indices = g.createBuffer();
      g.bindBuffer(g.ELEMENT_ARRAY_BUFFER, w.indices);
      // The state the frames last gave this context (a new context's
      // viewport is the canvas).
      w.sent = { viewport: [0, 0, w.canvas.width, w.canvas.height] };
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
    // the link fail); if not, the console gets the compiler's and linker's
    // logs.
    linked: function (w) {
      var g = w.gl;
      if (g.getProgramParameter(w.program, g.LINK_STATUS)) return true;
      console.error('Velorane (web layer): the shader did not link: ' +
        w.shaders.map(function (s) { return g.getShaderInfoLog(s); })
          .concat(g.getProgramInfoLog(w.program)).join('\n'));
      return false;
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
    // the page is parsed: the program ends on an error, with the shader's log
    // on the console.
    P.whenParsed(function () {
      if (P.ended || w.lost || P.linked(w)) return;
      P.end(1);
      P.say('messages.error');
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
    if (w.canvas.width !== width) w.canvas.width = width;
    if (w.canvas.height !== height) w.canvas.height = height;
    VeloraneLayout.styleCanvas(w.canvas, width, height);
  },

  canvasDescribeLayout: function (names, values) {
    var layout = VeloranePage.layout = {};
    var v = values >> 2;
    UTF8ToString(names).split(';').forEach(function (group) {
      var words = group.split(' ');
      var named = layout[words.shift()] = {};
      words.forEach(function (word) {
        var first = HEAP32[v++];
        var second = HEAP32[v++];
        named[word] = second ? [first, second] : first;
      });
    });
  },

  canvasFrame: function (id, frame) {
    var w = VeloranePage.drawable(id);
    if (!w) return;
    var P = VeloranePage;
    var L = P.layout;
    var g = w.gl;
    var s = w.sent;
    // A field of the frame (ints and pointers alike are 32 bits).
    var field = function (name) { return HEAP32[(frame + L.frame[name][0]) >> 2]; };
    var atlas = field('atlas');
    if (atlas) {
      var width = field('atlasWidth');
      var height = field('atlasHeight');
      g.texImage2D(g.TEXTURE_2D, 0, g.LUMINANCE, width, height, 0, g.LUMINANCE,
                   g.UNSIGNED_BYTE, HEAPU8.subarray(atlas, atlas + width * height));
    }
    // (The attributes keep the buffer they were pointed at: binding another
    // to upload it changes nothing they read.)
    var upload = function (target, buffer, data, count, size) {
      if (!count) return;
      if (buffer) g.bindBuffer(target, buffer);
      g.bufferData(target, HEAPU8.subarray(data, data + count * size), g.STREAM_DRAW);
    };
    upload(g.ARRAY_BUFFER, w.buffers.plain, field('plain'), field('plainCount'), L.plain.size);
    upload(g.ARRAY_BUFFER, w.buffers.full, field('full'), field('fullCount'), L.vertex.size);
    upload(g.ELEMENT_ARRAY_BUFFER, null, field('indices'), field('indexCount'), L.index.size);
    var C = L.command;
    var K = L.kind;
    var c = field('commands');
    var end = c + field('commandCount') * C.size;
    // The place in HEAP32 or HEAPF32 of item k of a field of command c.
    var at = function (name, k) { return ((c + C[name][0]) >> 2) + (k || 0); };
    for (; c < end; c += C.size) {
      var kind = HEAP32[at('kind')];
      if (kind === K.viewport) {
        s.viewport = [0, 1, 2, 3].map(function (k) { return HEAP32[at('rectangle', k)]; });
        g.viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
      } else if (kind === K.clear) {
        P.clear(w, HEAP32[at('flags')], HEAPF32[at('colour')], HEAPF32[at('colour', 1)],
                HEAPF32[at('colour', 2)], HEAPF32[at('colour', 3)]);
      } else {
        P.draw(w, HEAP32[at('primitive')], HEAP32[at('flags')], HEAP32[at('first')],
               HEAP32[at('count')], HEAP32[at('blendSource')], HEAP32[at('blendDestination')],
               HEAP32[at('depthFunction')]);
      }
    }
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

  canvasReportMisuse: function (what) {
    console.error('Velorane (web layer): ' + UTF8ToString(what));
  },

  canvasFrameShown: function (id) {
    var w = VeloranePage.windows[id];
    if (!w) return;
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
