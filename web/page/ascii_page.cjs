// Rewrites a page (velorane_web_page's, once Emscripten has written it) in
// ASCII alone, each other character by an escape that means the same where
// it stands: \uXXXX in a script (its strings, regular expressions and
// comments; UTF-16 units, as JavaScript counts them), \HHHHHH in a style
// sheet, &#xH; elsewhere. The browser keeps a page of ASCII alone as 8-bit
// text from decoding to compiling its scripts: the program starts a few
// milliseconds sooner.
//
//   node ascii_page.js PAGE
'use strict';
const fs = require('fs');

const [page] = process.argv.slice(2);
if (!page) {
  console.error('usage: node ascii_page.js PAGE');
  process.exit(2);
}
const text = fs.readFileSync(page, 'utf8');
// An element whose text is not markup: its opening tag, text and closing tag.
const raw = /(<(script|style)\b[^>]*>)([\s\S]*?)(<\/\2\s*>)/gi;

const hex = (n, digits) => n.toString(16).padStart(digits, '0');
const escapeAll = (part, escape) => part.replace(/[^\x00-\x7f]/gu, (c, at) => {
  // A backslash before the character would take the escape's for its own.
  if (part[at - 1] === '\\') throw new Error(`${page}: a '\\' before '${c}'`);
  return escape(c);
});
const inScript = (c) => c.split('').map((unit) => `\\u${hex(unit.charCodeAt(0), 4)}`).join('');
const inStyle = (c) => `\\${hex(c.codePointAt(0), 6)}`;
const inMarkup = (c) => `&#x${hex(c.codePointAt(0), 1)};`;

let out = '';
let at = 0;
for (const match of text.matchAll(raw)) {
  const [whole, open, name, inner, close] = match;
  const start = match.index;
  out += escapeAll(text.slice(at, start), inMarkup) + open;
  out += escapeAll(inner, name.toLowerCase() === 'script' ? inScript : inStyle) + close;
  at = start + whole.length;
}
out += escapeAll(text.slice(at), inMarkup);
if (out !== text) fs.writeFileSync(page, out);
