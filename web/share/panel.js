// The page's controls for passing a set-up on, for a program whose set-up
// lives in the address (web/share/page_setup.h, web/share/link.js):
// - "Share": a dialog with the link to the program's set-up now, as text to
//   copy (copied at once where the browser allows it), and its QR code, drawn
//   by qrcode-generator (bundled in the page from the npm registry: nothing is
//   fetched), each module a whole number of pixels, large enough to be read
//   across a room when projected. A page opened from a file says that a
//   phone needs the page on a web space to follow the link.
// - "Open a picture": a PNG that "Save the pictures" wrote gives the program
//   back the set-up of its link; so does a file dropped anywhere on the page.
//   The browser never opens a dropped file itself.
// - A line under the controls says what became of an address, a picture or a
//   copy (text only: an address is anyone's input).
// The words are "link" (web/page/words.js, in the page's language, the
// neutral ones below); the language menu says the buttons, the panel and the
// line again in the new one.
import qrcode from 'qrcode-generator';

import { whenParsed } from '../glut/index.js';
import { addPageButtons, button, element, onSavePicture } from '../page/controls.js';
import { addNeutral, onLanguage, say as sayWord } from '../page/words.js';
import {
  fragment, kLongestPicture, link, linkOfPicture, markPicture, onAddress, startedWith, take,
} from './link.js';

// The longest file name or refused part shown in a line, in characters.
const kShownLength = 60;
// The QR code's quiet zone, in modules.
const kQuietModules = 4;
const kStyle =
  '#velorane-share { box-sizing: border-box; max-width: 96vw; max-height: 96vh; overflow: auto;' +
  ' background: #f4f4f4; color: #000; border: 1px solid #333; text-align: center; }' +
  '#velorane-share::backdrop { background: rgba(0, 0, 0, 0.6); }' +
  '#velorane-share h2 { margin-top: 0; }' +
  '#velorane-share input { font: inherit; width: min(40em, 86vw); box-sizing: border-box;' +
  ' padding: 8px; min-height: 44px; }' +
  '#velorane-share button { font: inherit; min-width: 44px; min-height: 44px;' +
  ' padding: 4px 12px; margin: 6px; }' +
  '#velorane-share img { display: block; margin: 8px auto; image-rendering: pixelated; }' +
  '#velorane-link-line { min-height: 1.4em; margin: 0 0 10px; }';

addNeutral('link', {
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
  pictureRefused: 'The state of the picture “{file}” was refused (“{part}”): nothing changed.',
});

// Whether the panel is in the page; its elements and their words (each
// element, the attribute or null for its text, and its word), said anew at
// each opening and when the language changes.
let ready = false;
let panelWords = [];
// The line shown, [key, values], or null; the key of the copy's line, or ''.
let shown = null;
let copiedKey = '';
// The file input and the line's element.
let input = null;
let lineElement = null;

// The word `key` of "link", each {name} filled with values' texts cut to
// kShownLength.
function say(key, values) {
  const cut = {};
  for (const name in values || {}) {
    const v = values[name];
    cut[name] = typeof v === 'string' && v.length > kShownLength
      ? `${v.slice(0, kShownLength)}…` : v;
  }
  return sayWord(`link.${key}`, cut);
}

// Show the word `key` (with `values`) in the page's line, as text; said again
// in the new language when the language changes. No key: no line.
function line(key, values) {
  shown = key ? [key, values] : null;
  if (lineElement) lineElement.textContent = key ? say(key, values) : '';
}

// The line for what became of an address (file null) or of a picture.
function opened(result, file) {
  if (result.tooLong) {
    line('tooLong', { length: result.tooLong });
  } else if (result.refused !== undefined) {
    line(file === null ? 'refused' : 'pictureRefused', { part: result.refused, file });
  } else {
    line(file === null ? '' : 'restored', { file });
  }
}

// Show the QR code of `text` in the picture `image`, one pixel a module with
// its quiet zone (drawn on a canvas outside the page), each module a whole
// number of CSS pixels, as large as the window lets it be; false when the
// text is too long for any QR code.
function drawCode(image, text) {
  let code;
  try {
    code = qrcode(0, 'M');
    code.addData(text);
    code.make();
  } catch {
    return false;
  }
  const n = code.getModuleCount();
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = n + 2 * kQuietModules;
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.fillStyle = '#000';
  for (let r = 0; r < n; ++r) {
    for (let c = 0; c < n; ++c) {
      if (code.isDark(r, c)) g.fillRect(kQuietModules + c, kQuietModules + r, 1, 1);
    }
  }
  image.src = canvas.toDataURL('image/png');
  const side = Math.min(innerHeight * 0.55, innerWidth * 0.86);
  image.style.width = image.style.height =
    `${Math.max(1, Math.floor(side / canvas.width)) * canvas.width}px`;
  return true;
}

// The panel's words and the copy's line in the page's language now.
function sayPanel() {
  panelWords.forEach(([e, attribute, key]) => {
    if (attribute) e.setAttribute(attribute, say(key));
    else e.textContent = say(key);
  });
  const copied = document.getElementById('velorane-share-copied');
  if (copied) copied.textContent = copiedKey ? say(copiedKey) : '';
}

// Open the share dialog with the link of the set-up now, and copy it.
function share() {
  const url = link();
  const dialog = document.getElementById('velorane-share');
  const text = document.getElementById('velorane-share-link');
  text.value = url;
  const code = document.getElementById('velorane-share-code');
  code.hidden = !drawCode(code, url);
  document.getElementById('velorane-share-disk').hidden = location.protocol !== 'file:';
  const sayCopy = (key) => {
    copiedKey = key;
    sayPanel();
  };
  sayCopy('');
  if (!dialog.open) dialog.showModal();
  text.focus();
  text.select();
  try {
    navigator.clipboard.writeText(url).then(() => sayCopy('copied'), () => sayCopy('notCopied'));
  } catch {
    sayCopy('notCopied');
  }
}

// Give the program the set-up of the picture `file` (a File), if it has one.
function openFile(file) {
  const name = file.name || '';
  file.slice(0, kLongestPicture).arrayBuffer().then((buffer) => {
    const found = linkOfPicture(new Uint8Array(buffer));
    if (!found.png) return line('notPng', { file: name });
    if (found.link === null) return line('noSetup', { file: name });
    return opened(take(fragment(found.link)), name);
  }, () => line('notPng', { file: name }));
}

// The share and open buttons of the page's group (made anew in each language).
function pageButtons() {
  const shareButton = button(say('share'), say('shareLabel'), share);
  shareButton.id = 'velorane-share-open';
  const openButton = button(say('open'), say('openLabel'), () => input.click());
  openButton.id = 'velorane-open';
  input.setAttribute('aria-label', say('openLabel'));
  return [shareButton, openButton, input];
}

// The line under the controls, and every word, in the page's language.
function render() {
  const bar = document.getElementById('velorane-controls');
  if (bar) bar.parentNode.insertBefore(lineElement, bar.nextSibling);
  if (shown) line(shown[0], shown[1]);
  sayPanel();
}

// Put the controls, the dialog and the line in the page (once the program has
// taken or refused the address's set-up, and the page is parsed).
function build() {
  if (ready) return;
  ready = true;
  const style = document.createElement('style');
  style.textContent = kStyle;
  document.head.appendChild(style);
  const close = button('', '', () => dialog.close());
  const copy = button('', '', share);
  const title = element('h2', { id: 'velorane-share-title' });
  const about = element('p');
  // A link reads left to right in every language.
  const text = element('input', { id: 'velorane-share-link', type: 'text', readonly: '',
    spellcheck: 'false', dir: 'ltr' });
  const disk = element('p', { id: 'velorane-share-disk' });
  const code = element('img', { id: 'velorane-share-code' });
  panelWords = [[title, null, 'shareTitle'], [about, null, 'shareAbout'],
    [text, 'aria-label', 'linkLabel'], [copy, null, 'copy'], [copy, 'aria-label', 'copy'],
    [close, null, 'close'], [close, 'aria-label', 'close'], [disk, null, 'fromDisk'],
    [code, 'alt', 'qrLabel']];
  const dialog = element('dialog', { id: 'velorane-share', 'aria-labelledby': 'velorane-share-title' },
    [title, about, text, element('div', {}, [copy, close]),
      element('p', { id: 'velorane-share-copied', role: 'status' }), disk, code]);
  (document.getElementById('velorane-main') || document.body).appendChild(dialog);
  input = element('input', { id: 'velorane-open-file', type: 'file', accept: 'image/png,.png',
    hidden: '' });
  input.addEventListener('change', () => {
    if (input.files.length) openFile(input.files[0]);
    input.value = '';
  });
  lineElement = element('p', { id: 'velorane-link-line', role: 'status' });
  onLanguage(render);
  addPageButtons(pageButtons);
  opened(startedWith(), null);
  render();
}

// The panel once the page is parsed and the program has taken or refused the
// address (where the WebAssembly is compiled in the background, that comes
// later); then the line for each address changed by hand.
onAddress((result) => {
  if (ready) opened(result, null);
  else whenParsed(build);
});
if (startedWith()) whenParsed(build);
onSavePicture(markPicture);
// A file dragged over the page or dropped on it is the page's, never the
// browser's to open; a dropped picture is opened as by "Open a picture".
document.addEventListener('dragover', (e) => e.preventDefault());
document.addEventListener('drop', (e) => {
  e.preventDefault();
  const files = e.dataTransfer ? e.dataTransfer.files : [];
  if (files.length && ready) openFile(files[0]);
});
