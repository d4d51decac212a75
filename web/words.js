// The page's words (runs before the program, like web/page.js): which
// language the page speaks and what it says in it. Every word a person reads
// or hears comes from here: the program's own from its content
// (VeloranePageContent, made by velorane_web_page from one JSON file per
// language), the rest from the neutral words below, which a program's
// content may translate or replace key by key.
//
// The files come packed (web/VeloranePage.cmake), each on its own, in a
// script after the program's: only the chosen language's file is unpacked
// and parsed as the page opens, the others when the language menu picks
// them. The first choice is the browser's first preference that the content
// has (a whole tag such as "pt-BR" first, then its language, "pt"), else the
// program's own language.

var VeloraneWords = {
  // The layer's own words, in English, for a program without content (or
  // without these keys): its controls, help and lines, filled in by say.
  neutral: {
    name: 'English',
    dir: 'ltr',
    controls: {
      language: 'Language',
      held: 'Held keys', shift: 'Shift', ctrl: 'Ctrl', alt: 'Alt',
      heldLabel: '{key} held for drags and keys',
      page: 'Page', enlarge: 'Enlarge ×{scale}',
      enlargeLabel: 'Enlarge ×{scale}: draw the labels and lines larger',
      save: 'Save the pictures', saveLabel: 'Save the pictures: all side by side in one PNG file',
      help: 'Help', close: 'Close', keysTitle: 'Keyboard and mouse',
      touchTitle: 'Touch screen and buttons',
      gestures: [
        ['One finger dragged on a picture', 'as Shift+drag (or a drag with the held keys)'],
        ['Two fingers dragged together', 'as Alt+drag, by their midpoint'],
        ['Two fingers spread / pinched', 'as Ctrl+drag down / up, by the distance gained'],
        ['Long press (half a second)', 'the menu of the right button'],
        ['Shift, Ctrl, Alt', 'held until pressed again, for drags, clicks and key buttons'],
        ['Enlarge', 'each pixel of the program larger, and so its labels and lines: the next ' +
          'size that fits the screen, after the largest the smallest. The page picks one ' +
          'as it opens and whenever its size changes.'],
        ['Save the pictures', 'one PNG file of all pictures side by side'],
        ['Tab, Enter, Space', 'go from button to button and press it; Esc closes the help and the menu']
      ]
    },
    messages: {
      noWebGL: 'This browser does not support WebGL, or has turned it off: the program ' +
               'cannot draw here. Turn WebGL (graphics acceleration) on or open the page in ' +
               'another browser.',
      lost: 'The browser took the drawing context (WebGL) away and has not given it back. ' +
            'Reload the page.',
      ended: 'The program has ended. Reload the page to start it again.',
      error: 'The program stopped because of an error. Reload the page.'
    },
    // The share panel and the lines of a program whose set-up lives in the
    // address (web/share.js).
    link: {
      share: 'Share', shareLabel: 'Share the link to this state, and its QR code',
      shareTitle: 'Share', shareAbout: 'This link opens the page as it is now.',
      linkLabel: 'Link', copy: 'Copy the link', copied: 'The link is copied.',
      notCopied: 'The browser did not let the page copy the link: select it and copy it.',
      qrLabel: 'QR code of the link', close: 'Close',
      fromDisk: 'The page is open from a file: a phone can follow this link only once the ' +
        'page is on a web space.',
      open: 'Open a picture', openLabel: 'Open a picture this page saved',
      refused: 'The address was refused (“{part}”): the page starts as it always does.',
      tooLong: 'The address was refused, far too long ({length:characters}): the page ' +
        'starts as it always does.',
      characters: { one: '{#} character', other: '{#} characters' },
      restored: 'The state of the picture “{file}” is back.',
      noSetup: 'The picture “{file}” holds no state of this page: nothing changed.',
      notPng: '“{file}” is not a PNG picture: nothing changed.',
      pictureRefused: 'The state of the picture “{file}” was refused (“{part}”): nothing changed.'
    }
  },
  // The code of the language in use, and its words parsed (null until the
  // first use).
  code: '',
  words: null,
  // The languages' files unpacked so far, as text, by code.
  unpacked: null,
  // Called with no arguments after the language has changed.
  listeners: [],

  content: function () {
    return typeof VeloranePageContent !== 'undefined' ? VeloranePageContent : null;
  },

  // The text of language `code`'s file, unpacked at its first use from the
  // content (raw deflate of UTF-8, in base64: the first language's stream,
  // `start`, then a string per language in the order of languages() that
  // ends it, web/VeloranePage.cmake); undefined for a code the content does
  // not have.
  text: function (code) {
    var W = VeloraneWords;
    var content = W.content();
    if (!W.unpacked) W.unpacked = {};
    if (!content || Object.prototype.hasOwnProperty.call(W.unpacked, code)) {
      return W.unpacked[code];
    }
    var k = content.languages.map(function (l) { return l[0]; }).indexOf(code);
    if (k < 0) return undefined;
    var packed = atob(content.start) + atob(content.packed[k]);
    var bytes = new Uint8Array(packed.length);
    for (var i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
    // The first language's text, then this one's.
    var skip = k ? content.sizes[0] : 0;
    W.unpacked[code] = new TextDecoder().decode(VeloraneInflate(bytes,
      new Uint8Array(skip + content.sizes[k])).subarray(skip));
    return W.unpacked[code];
  },

  // [code, name, direction] of each language of the content, in its order.
  languages: function () {
    var content = VeloraneWords.content();
    return content ? content.languages : [];
  },

  // The language the program's own texts (what its windows draw) are in, or ''.
  programLanguage: function () {
    var content = VeloraneWords.content();
    return content ? content.language : '';
  },

  // The first choice: the browser's preference among the content's languages.
  preferred: function () {
    var codes = VeloraneWords.languages().map(function (l) { return l[0]; });
    if (!codes.length) return '';
    var lower = codes.map(function (c) { return c.toLowerCase(); });
    var wanted = navigator.languages || [navigator.language || ''];
    for (var i = 0; i < wanted.length; ++i) {
      var tag = String(wanted[i]).toLowerCase();
      var at = lower.indexOf(tag);
      if (at < 0) at = lower.indexOf(tag.split('-')[0]);
      if (at >= 0) return codes[at];
    }
    return VeloraneWords.programLanguage() || codes[0];
  },

  // Speak language `code` (one of languages(), or '' for the neutral words):
  // the document's lang and dir follow, then every listener.
  use: function (code) {
    var W = VeloraneWords;
    var content = W.content();
    var text = content && code ? W.text(code) : undefined;
    W.code = text === undefined ? '' : code;
    W.words = text === undefined ? {} : JSON.parse(text);
    var root = document.documentElement;
    root.lang = W.code || 'en';
    root.dir = W.get('dir') === 'rtl' ? 'rtl' : 'ltr';
    W.listeners.forEach(function (f) { f(); });
  },

  // The word at `path` ("controls.held"), from the language in use, else
  // the neutral words; undefined when neither has it.
  get: function (path) {
    var W = VeloraneWords;
    // The content comes in a script after the program's: until the page is
    // parsed, a page still without it answers with the neutral words and
    // chooses no language yet.
    var early = W.words === null && !W.content() && document.readyState === 'loading';
    if (W.words === null && !early) W.use(W.preferred());
    var find = function (from) {
      return path.split('.').reduce(function (at, key) {
        return at !== undefined && at !== null && Object.prototype.hasOwnProperty.call(at, key)
          ? at[key] : undefined;
      }, from);
    };
    var found = early ? undefined : find(W.words);
    return found !== undefined ? found : find(W.neutral);
  },

  // The word at `path` with each {name} replaced by args[name], and each
  // {name:key} by the plural word `key` beside it (in the same object) in
  // the form that the language's plural rules choose for the number
  // args[name], its {#} replaced by that number. A number is written as the
  // language writes it, with `format` (an Intl.NumberFormat) where given,
  // and its form follows the digits written: 1 and 1.000 may take different
  // forms. A value that is no number takes the form "other"; without the
  // plural word, the number is said alone.
  say: function (path, args, format) {
    var W = VeloraneWords;
    var text = W.get(path);
    if (typeof text !== 'string') return '';
    var locale = W.locale();
    if (!format) format = W.formatter('NumberFormat', locale, {});
    var write = function (v) { return typeof v === 'number' ? format.format(v) : String(v); };
    return text.replace(/\{(\w+)(?::(\w+))?\}/g, function (all, name, key) {
      if (!args || !(name in args)) return all;
      var value = args[name];
      if (!key) return write(value);
      var forms = W.get(path.replace(/[^.]*$/, key));
      if (!forms || typeof forms !== 'object') return write(value);
      var digits = {};
      var shown = format.resolvedOptions();
      ['minimumIntegerDigits', 'minimumFractionDigits', 'maximumFractionDigits',
        'minimumSignificantDigits', 'maximumSignificantDigits'].forEach(function (k) {
        if (shown[k] !== undefined) digits[k] = shown[k];
      });
      var form = typeof value === 'number'
        ? forms[W.formatter('PluralRules', locale, digits).select(value)] : undefined;
      if (typeof form !== 'string') form = forms.other;
      return typeof form === 'string' ? form.replace(/\{#\}/g, write(value)) : write(value);
    });
  },

  // The browser's Intl.`kind` for `locale` with `options`, made once (each
  // costs milliseconds the first time).
  formatters: {},
  formatter: function (kind, locale, options) {
    var key = kind + ' ' + locale + ' ' + JSON.stringify(options);
    var made = VeloraneWords.formatters;
    if (!made[key]) made[key] = new Intl[kind](locale, options);
    return made[key];
  },

  // The language in use as a tag for the browser's formatters.
  locale: function () {
    return VeloraneWords.code || 'en';
  }
};
