// The page's words: which language the page speaks and what it says in it.
// Every word a person reads or hears comes from here: the program's own from
// its content (made by velorane_web_page from one JSON file per language, a
// JSON script element of the page, velorane-content), the rest from the
// neutral words below (and those the page's features add, addNeutral), which
// a program's content may translate or replace key by key.
//
// The files come packed (web/page/VeloranePage.cmake) in a script element
// after the program's: only the chosen language's file is unpacked and parsed
// as the page opens, the others when the language menu picks them. The first
// choice is the browser's first preference that the content has (a whole tag
// such as "pt-BR" first, then its language, "pt"), else the program's own
// language.
import inflate from 'tiny-inflate';

// The page's own words, in English, for a program without content (or
// without these keys): its controls, help and lines, filled in by say. In
// the help of touch, {oneFinger}, {twoFingers} and {spread} are the drags
// the program gives those gestures.
const neutral = {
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
    drag: 'drag',
    gestures: [
      ['One finger dragged on a picture', 'as {oneFinger} (or a drag with the held keys)'],
      ['Two fingers dragged together', 'as {twoFingers}, by their midpoint'],
      ['Two fingers spread / pinched', 'as {spread} down / up, by the distance gained'],
      ['Long press (half a second)', 'the menu of the right button'],
      ['Shift, Ctrl, Alt', 'held until pressed again, for drags, clicks and key buttons'],
      ['Enlarge', 'each pixel of the program larger, and so its labels and lines: the next ' +
        'size that fits the screen, after the largest the smallest. The page picks one ' +
        'as it opens and whenever its size changes.'],
      ['Save the pictures', 'one PNG file of all pictures side by side'],
      ['Tab, Enter, Space', 'go from button to button and press it; Esc closes the help and the menu'],
    ],
  },
  messages: {
    noWebGL: 'This browser does not support WebGL, or has turned it off: the program ' +
             'cannot draw here. Turn WebGL (graphics acceleration) on or open the page in ' +
             'another browser.',
    lost: 'The browser took the drawing context (WebGL) away and has not given it back. ' +
          'Reload the page.',
    ended: 'The program has ended. Reload the page to start it again.',
    error: 'The program stopped because of an error. Reload the page.',
  },
};

// The code of the language in use, and its words parsed (null until the
// first use).
let code = '';
let words = null;
// The content, parsed from its script element (null until it is there).
let content = null;
// The languages' files unpacked so far, as text, by code.
const unpacked = {};
// Called with no arguments after the language has changed.
const listeners = [];
// The browser's formatters made so far, by kind, locale and options.
const formatters = {};

const own = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// Add the neutral words of a feature of the page under `key` ("link").
export function addNeutral(key, group) {
  neutral[key] = group;
}

// Call `f` after every change of the language.
export function onLanguage(f) {
  listeners.push(f);
}

function pageContent() {
  if (!content) {
    const element = document.getElementById('velorane-content');
    if (element) content = JSON.parse(element.textContent);
  }
  return content;
}

// The text of language `code`'s file, unpacked at its first use from the
// content (raw deflate of UTF-8, in base64: the first language's stream,
// `start`, then a string per language in the order of languages() that ends
// it); undefined for a code the content does not have.
function fileText(wanted) {
  const c = pageContent();
  if (!c || own(unpacked, wanted)) return unpacked[wanted];
  const k = c.languages.map((l) => l[0]).indexOf(wanted);
  if (k < 0) return undefined;
  const packed = atob(c.start) + atob(c.packed[k]);
  const bytes = new Uint8Array(packed.length);
  for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
  // The first language's text, then this one's.
  const skip = k ? c.sizes[0] : 0;
  unpacked[wanted] = new TextDecoder().decode(
    inflate(bytes, new Uint8Array(skip + c.sizes[k])).subarray(skip));
  return unpacked[wanted];
}

// [code, name, direction] of each language of the content, in its order.
export function languages() {
  const c = pageContent();
  return c ? c.languages : [];
}

// The language the program's own texts (what its windows draw) are in, or ''.
export function programLanguage() {
  const c = pageContent();
  return c ? c.language : '';
}

// The language in use ('' for the neutral words).
export function language() {
  return code;
}

// The first choice: the browser's preference among the content's languages.
export function preferred() {
  const codes = languages().map((l) => l[0]);
  if (!codes.length) return '';
  const lower = codes.map((c) => c.toLowerCase());
  const wanted = navigator.languages || [navigator.language || ''];
  for (const tag of wanted.map((w) => String(w).toLowerCase())) {
    let at = lower.indexOf(tag);
    if (at < 0) at = lower.indexOf(tag.split('-')[0]);
    if (at >= 0) return codes[at];
  }
  return programLanguage() || codes[0];
}

// Speak language `wanted` (one of languages(), or '' for the neutral words):
// the document's lang and dir follow, then every listener.
export function use(wanted) {
  const text = pageContent() && wanted ? fileText(wanted) : undefined;
  code = text === undefined ? '' : wanted;
  words = text === undefined ? {} : JSON.parse(text);
  const root = document.documentElement;
  root.lang = code || 'en';
  root.dir = get('dir') === 'rtl' ? 'rtl' : 'ltr';
  listeners.forEach((f) => f());
}

// The word at `path` ("controls.held"), from the language in use, else the
// neutral words; undefined when neither has it.
export function get(path) {
  // The content comes in a script element after the program's: until the
  // page is parsed, a page still without it answers with the neutral words
  // and chooses no language yet.
  const early = words === null && !pageContent() && document.readyState === 'loading';
  if (words === null && !early) use(preferred());
  const find = (from) => path.split('.').reduce((at, key) =>
    (at !== undefined && at !== null && own(at, key) ? at[key] : undefined), from);
  const found = early ? undefined : find(words);
  return found !== undefined ? found : find(neutral);
}

// The browser's Intl.`kind` for `locale` with `options`, made once (each
// costs milliseconds the first time).
export function formatter(kind, locale, options) {
  const key = `${kind} ${locale} ${JSON.stringify(options)}`;
  if (!formatters[key]) formatters[key] = new Intl[kind](locale, options);
  return formatters[key];
}

// The language in use as a tag for the browser's formatters.
export function locale() {
  return code || 'en';
}

// The word at `path` with each {name} replaced by args[name], and each
// {name:key} by the plural word `key` beside it (in the same object) in the
// form that the language's plural rules choose for the number args[name],
// its {#} replaced by that number. A number is written as the language writes
// it, with `format` (an Intl.NumberFormat) where given, and its form follows
// the digits written: 1 and 1.000 may take different forms. A value that is
// no number takes the form "other"; without the plural word, the number is
// said alone.
export function say(path, args, format) {
  const text = get(path);
  if (typeof text !== 'string') return '';
  const tag = locale();
  const numbers = format || formatter('NumberFormat', tag, {});
  const write = (v) => (typeof v === 'number' ? numbers.format(v) : String(v));
  return text.replace(/\{(\w+)(?::(\w+))?\}/g, (all, name, key) => {
    if (!args || !(name in args)) return all;
    const value = args[name];
    if (!key) return write(value);
    const forms = get(path.replace(/[^.]*$/, key));
    if (!forms || typeof forms !== 'object') return write(value);
    const digits = {};
    const shown = numbers.resolvedOptions();
    ['minimumIntegerDigits', 'minimumFractionDigits', 'maximumFractionDigits',
      'minimumSignificantDigits', 'maximumSignificantDigits'].forEach((k) => {
      if (shown[k] !== undefined) digits[k] = shown[k];
    });
    let form = typeof value === 'number'
      ? forms[formatter('PluralRules', tag, digits).select(value)] : undefined;
    if (typeof form !== 'string') form = forms.other;
    return typeof form === 'string' ? form.replace(/\{#\}/g, write(value)) : write(value);
  });
}
