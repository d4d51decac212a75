// The page's words and controls around the canvases, put in the panel that
// web/page/layout.js leaves for them once the page is parsed (the program has
// drawn its first frames by then): a title and a sentence on what the program
// shows, its key buttons, Shift, Ctrl and Alt to hold, Enlarge, Save the
// pictures, Help and the language menu. What is the program's own (its title
// and sentence, its key buttons and their labels, its list of keys) comes
// from the content given to velorane_web_page; without one the page has the
// controls that every program gets. A feature of the page adds buttons of its
// own to the page's group (addPageButtons) and may mark a saved picture
// (onSavePicture).
//
// Everything reaches the program through the events the mouse and the keys
// already make. Shift, Ctrl and Alt switched on in the page count as held for
// every key, key button, click and drag until they are switched off. Every
// word is web/page/words.js's, in the page's language; the language menu
// (when the content has more than one) changes them all at once, the program
// running on as it was.
import {
  kModifierBits, heldModifiers, pixelFactor, pressKey, setHeld, windowIds, windows,
} from '../glut/index.js';
import { enlarge, onLayout } from './layout.js';
import { gestureWords } from './touch.js';
import * as W from './words.js';

// Whether the title, controls and help are in the page.
let ready = false;
// What makes the page's own buttons of a feature (each returns elements),
// and what marks a saved picture's data: address.
const pageButtons = [];
let markPicture = (url) => url;

// Add the buttons `make()` returns (made anew in each language) to the page's
// group, after Save the pictures.
export function addPageButtons(make) {
  pageButtons.push(make);
  if (ready) render();
}

// Give every saved picture's data: address to `mark` first (it returns the
// address to save).
export function onSavePicture(mark) {
  markPicture = mark;
}

// Build an element with attributes and children (strings become text).
export function element(tag, attributes, children) {
  const e = document.createElement(tag);
  for (const name in attributes || {}) e.setAttribute(name, attributes[name]);
  (children || []).forEach((c) => e.appendChild(typeof c === 'string' ? document.createTextNode(c) : c));
  return e;
}

// A button showing `text`, read as `label`, doing `action`.
export function button(text, label, action) {
  const b = element('button', { type: 'button', 'aria-label': label }, [text]);
  b.addEventListener('click', action);
  return b;
}

// The first window of the program (the one its key buttons go to).
function firstWindow() {
  const ids = windowIds();
  return ids.length ? ids[0] : 0;
}

// Switch a held modifier (a bit of kModifierBits) on or off.
function toggle(bit, b) {
  setHeld(heldModifiers() ^ bit);
  b.setAttribute('aria-pressed', heldModifiers() & bit ? 'true' : 'false');
}

// "Enlarge" says how large the windows' pixels are shown now: CSS pixels to a
// window pixel, in the page's language (1.5 at a factor of 3 on a screen of
// two device pixels to a CSS pixel).
function sayScale() {
  const b = document.getElementById('velorane-enlarge');
  if (!b) return;
  const scale = W.formatter('NumberFormat', W.locale(), { maximumFractionDigits: 2 })
    .format(pixelFactor() / (window.devicePixelRatio || 1));
  b.textContent = W.say('controls.enlarge', { scale });
  b.setAttribute('aria-label', W.say('controls.enlargeLabel', { scale }));
}

// Download the canvases' pictures side by side, in window order, as one PNG.
function save() {
  const canvases = windowIds().map((id) => windows[id].canvas);
  if (!canvases.length) return;
  const out = document.createElement('canvas');
  out.width = canvases.reduce((sum, c) => sum + c.width, 0);
  out.height = Math.max(...canvases.map((c) => c.height));
  const g = out.getContext('2d');
  g.fillStyle = '#000';
  g.fillRect(0, 0, out.width, out.height);
  let x = 0;
  canvases.forEach((c) => {
    g.drawImage(c, x, 0);
    x += c.width;
  });
  const link = document.createElement('a');
  link.download = `${(canvases[0].getAttribute('aria-label') || 'images').toLowerCase()}.png`;
  link.href = markPicture(out.toDataURL('image/png'));
  link.click();
}

// The rows of a help table: [keys, what they do].
function table(rows) {
  return element('table', {}, rows.map((r) =>
    element('tr', {}, [element('th', { scope: 'row' }, [r[0]]), element('td', {}, [r[1]])])));
}

// The rows of the help of touch: the content's, else the neutral ones with
// the program's drags for the gestures named (those of a gesture that stands
// for no drag left out).
function gestureRows() {
  const drags = gestureWords([[kModifierBits.shift, W.say('controls.shift')],
    [kModifierBits.ctrl, W.say('controls.ctrl')], [kModifierBits.alt, W.say('controls.alt')]],
  W.say('controls.drag'));
  return (W.get('controls.gestures') || []).filter((r) =>
    !/\{(\w+)\}/.test(r[1]) || drags[r[1].match(/\{(\w+)\}/)[1]] !== '')
    .map((r) => [r[0], r[1].replace(/\{(\w+)\}/g, (all, name) => drags[name] ?? all)]);
}

// The title of the program's first window, for a page without its own title.
function firstTitle() {
  const w = windows[firstWindow()];
  return w ? w.title : '';
}

// Put the title, the sentence, the controls and the help panel in the page,
// in the page's language; again, in place of the old, when it changes.
function render() {
  const say = (path, args) => W.say(path, args);
  const M = kModifierBits;
  ['velorane-title', 'velorane-about', 'velorane-controls', 'velorane-help'].forEach((id) => {
    const old = document.getElementById(id);
    if (old) old.remove();
  });
  const title = W.get('title');
  document.title = title || firstTitle();
  const description = document.querySelector('meta[name="description"]');
  if (description && W.get('description')) description.content = W.get('description');
  // In the panel web/page/layout.js leaves for them, before the status line.
  const before = document.getElementById('velorane-status');
  const put = (node) => {
    if (before) before.parentNode.insertBefore(node, before);
    else document.body.appendChild(node);
  };
  if (title) put(element('h1', { id: 'velorane-title' }, [title]));
  if (W.get('about')) put(element('p', { id: 'velorane-about' }, [W.get('about')]));
  const bar = element('div', { id: 'velorane-controls' });
  const keys = W.get('keys') || [];
  if (keys.length) {
    bar.appendChild(element('div', { role: 'group', 'aria-label': W.get('keysTitle') || '' },
      [element('span', { class: 'velorane-group' }, [W.get('keysTitle') || ''])].concat(
        keys.map((k) => {
          const b = button(k.text, k.label, () => pressKey(firstWindow(), k.key));
          b.setAttribute('data-key', k.key);
          // "x −" reads as written whichever way the page runs.
          b.setAttribute('dir', 'auto');
          return b;
        }))));
  }
  bar.appendChild(element('div', { role: 'group', 'aria-label': say('controls.held') },
    [element('span', { class: 'velorane-group' }, [say('controls.held')])].concat(
      [[M.shift, say('controls.shift')], [M.ctrl, say('controls.ctrl')],
        [M.alt, say('controls.alt')]].map((m) => {
        const b = button(m[1], say('controls.heldLabel', { key: m[1] }), () => toggle(m[0], b));
        b.setAttribute('aria-pressed', heldModifiers() & m[0] ? 'true' : 'false');
        b.setAttribute('data-modifier', String(m[0]));
        return b;
      }))));
  const close = button(say('controls.close'), say('controls.close'), () => help.close());
  const help = element('dialog', { id: 'velorane-help', 'aria-labelledby': 'velorane-help-title' },
    [close, element('h2', { id: 'velorane-help-title' }, [say('controls.help')])].concat(
      W.get('help') ? [element('h3', {}, [say('controls.keysTitle')]), table(W.get('help'))] : [],
      [element('h3', {}, [say('controls.touchTitle')]), table(gestureRows())]));
  const helpButton = button(say('controls.help'), say('controls.help'), () => help.showModal());
  helpButton.id = 'velorane-help-open';
  // Browsers give the focus back to the help button themselves; where one
  // does not, the page does, unless the focus has moved on since.
  help.addEventListener('close', () => {
    if (document.activeElement === document.body) helpButton.focus({ preventScroll: true });
  });
  const enlargeButton = button('', '', enlarge);
  enlargeButton.id = 'velorane-enlarge';
  const saveButton = button(say('controls.save'), say('controls.saveLabel'), save);
  saveButton.id = 'velorane-save';
  const page = [enlargeButton, saveButton, ...pageButtons.flatMap((make) => make()), helpButton];
  const languages = W.languages();
  if (languages.length > 1) {
    // Each language named in its own words and script.
    const menu = element('select', { id: 'velorane-language', 'aria-label': say('controls.language') },
      languages.map((l) => {
        const option = element('option', { value: l[0], lang: l[0], dir: l[2] }, [l[1]]);
        if (l[0] === W.language()) option.selected = true;
        return option;
      }));
    menu.addEventListener('change', () => {
      W.use(menu.value);
      document.getElementById('velorane-language').focus({ preventScroll: true });
    });
    page.push(element('label', { class: 'velorane-language' }, [say('controls.language'), menu]));
  }
  bar.appendChild(element('div', { role: 'group', 'aria-label': say('controls.page') }, page));
  put(bar);
  (document.getElementById('velorane-main') || document.body).appendChild(help);
  sayScale();
}

// Put the page's words and controls in the page, in the browser's preferred
// language of the content's (once the page is parsed).
export function setupControls() {
  if (ready) return;
  ready = true;
  W.onLanguage(render);
  onLayout(sayScale);
  W.use(W.preferred());
}
