// What screen readers read in place of the pictures: beside each canvas a
// text, hidden from sight, polite (aria-live), that describes it: the texts
// the window drew, in the program's own language (marked so), or, where the
// program describes the window (pageDescribe of web/page/page.h), that
// description in the page's language (web/page/words.js "describe"). It is
// read when it changes, at most once for a flood of key repeats. The words
// are made only when they are written (the browser's number and list
// formatters cost more than a frame), the first time once the first pictures
// are on the screen; until then the text is marked busy (aria-busy).
import { listen, windows } from '../glut/index.js';
import * as W from './words.js';

// Milliseconds without change before a changed text is read out, and the
// longest a text may wait while it keeps changing.
const kQuietMs = 400;
const kLongestWaitMs = 2000;

// The text of each window, by window id: { element, texts, description,
// said, written, firstAsked, timer, changedAt, pendingSince }.
const readings = {};

// The lines a screen reader gets for window `r`: its description in the
// page's language, else the texts it drew in the program's.
function lines(r) {
  const d = r.description;
  const sentence = d ? W.get(`describe.${d.sentence}`) : undefined;
  if (typeof sentence !== 'string') {
    if (W.programLanguage()) r.element.lang = W.programLanguage();
    else r.element.removeAttribute('lang');
    return r.texts;
  }
  const locale = W.locale();
  r.element.lang = locale;
  const word = (key) => {
    const found = W.get(`describe.${key}`);
    return typeof found === 'string' ? found : key;
  };
  const list = Intl.ListFormat ? W.formatter('ListFormat', locale, { type: 'conjunction' }) : null;
  const number = W.formatter('NumberFormat', locale, { minimumFractionDigits: d.decimals,
    maximumFractionDigits: d.decimals, useGrouping: false });
  const args = {};
  d.words.split(';').forEach((slot) => {
    const parts = slot.split('=');
    if (parts.length !== 2) return;
    const named = parts[1].split(',').filter(Boolean).map(word);
    args[parts[0]] = list ? list.format(named) : named.join(', ');
  });
  // Numbers as numbers: a {0:key} of the sentence says the noun after one
  // in the plural form that its written digits take.
  d.numbers.forEach((n, i) => { args[i] = n; });
  return [W.say(`describe.${d.sentence}`, args, number)];
}

// Fill window `r`'s text with its lines now, changing only the lines that differ.
function write(r) {
  const now = lines(r);
  const text = r.element;
  while (text.childNodes.length > now.length) text.lastChild.remove();
  now.forEach((line, i) => {
    const node = text.childNodes[i] || text.appendChild(document.createElement('p'));
    if (node.textContent !== line) node.textContent = line;
  });
  text.removeAttribute('aria-busy');
  r.written = true;
  r.pendingSince = 0;
  clearTimeout(r.timer);
  r.timer = 0;
}

// Window `r`'s text is written the first time once its first frame is on
// the screen (after the next repaint), whatever it drew.
function writeFirst(r) {
  if (r.firstAsked) return;
  r.firstAsked = true;
  requestAnimationFrame(() => setTimeout(() => { if (!r.written) write(r); }, 0));
}

// Window `r` drew other texts or gave another description: its text
// follows, the first time once the frame is on the screen, then once they
// have stopped changing for kQuietMs, or after kLongestWaitMs of changes;
// written after the frame, not in it.
function changed(r) {
  const d = r.description;
  const said = r.texts.join('\n') + (d ? `\n${[d.sentence, d.words, d.numbers.join(' '),
    d.decimals].join('\n')}` : '');
  if (said === r.said) return;
  r.said = said;
  if (!r.written) {
    writeFirst(r);
    return;
  }
  // One timer, which waits on while changes keep coming (a change only
  // notes its time).
  r.changedAt = performance.now();
  if (!r.pendingSince) r.pendingSince = r.changedAt;
  if (!r.timer) r.timer = setTimeout(() => writeWhenQuiet(r), kQuietMs);
}

function writeWhenQuiet(r) {
  const now = performance.now();
  const wait = Math.min(r.changedAt + kQuietMs, r.pendingSince + kLongestWaitMs) - now;
  if (wait > 0) r.timer = setTimeout(() => writeWhenQuiet(r), wait);
  else write(r);
}

// Describe window `id` in the words of `sentence` (see web/page/page.h).
export function describe(id, sentence, words, numbers, decimals) {
  const r = readings[id];
  if (!r) return;
  r.description = { sentence, words, numbers, decimals: Math.max(0, Math.min(20, decimals)) };
  changed(r);
}

listen('window', (w) => {
  const element = document.createElement('div');
  element.id = `velorane-text-${w.id}`;
  element.className = 'velorane-text';
  element.setAttribute('aria-live', 'polite');
  element.setAttribute('aria-busy', 'true');
  w.canvas.setAttribute('aria-describedby', element.id);
  w.frame.appendChild(element);
  readings[w.id] = { element, texts: [], description: null, said: null, written: false,
    firstAsked: false, timer: 0, changedAt: 0, pendingSince: 0 };
});
listen('firstFrame', (w) => writeFirst(readings[w.id]));
listen('texts', (w, texts) => {
  const r = readings[w.id];
  r.texts = texts;
  changed(r);
});
// Every text again, in the page's language, at once (a text not yet written
// is written in it when its first frame is shown).
W.onLanguage(() => {
  for (const id in readings) {
    const r = readings[id];
    if (!r.written || !windows[id]) continue;
    write(r);
  }
});
