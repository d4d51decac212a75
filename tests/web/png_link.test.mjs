// The page's reader of a picture given back (pngLink of web/share/png.js,
// a module of plain functions over bytes), outside the page, over
// mutations of real saved pictures: the project's own PNG files with the
// page's link put in by the page's own writer (tagPicture). Whatever a file
// holds, no exception escapes, and a broken one is answered as the page
// answers a picture without a set-up: { png: true, link: null }, the line
// "noSetup" of web/share/panel.js ({ png: false }, "notPng", for a file that does
// not start as a PNG). Run by CTest (node --test); needs no browser.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { fileURLToPath } from 'node:url';

import { crc, pngLink, tagPicture } from '../../web/share/png.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The keyword of the page's link (web/share/link.js).
const kKeyword = 'URL';

const kPage = 'file:///school/velorane.html';
const kSetup = 'light=-8.6,9.4,0.2&turn=27,17,0&zoom=1.0824';
const kLink = `${kPage}#${kSetup}`;

// A PNG file saved as the page saves a picture: its link in a text chunk.
function saved(file) {
  const url = `data:image/png;base64,${fs.readFileSync(file).toString('base64')}`;
  return Buffer.from(tagPicture(url, kKeyword, kLink).split(',')[1], 'base64');
}
const pictures = ['velorane.png', 'valeurs.png'].map((name) => ({
  name,
  plain: fs.readFileSync(path.join(root, 'docs', name)),
  saved: saved(path.join(root, 'docs', name)),
}));

// The chunks of a PNG file as written: type, offset, data length.
function chunks(bytes) {
  const list = [];
  for (let at = 8; at + 12 <= bytes.length; at += 12 + bytes.readUInt32BE(at)) {
    list.push({ type: bytes.toString('latin1', at + 4, at + 8), at, length: bytes.readUInt32BE(at) });
  }
  return list;
}

// A chunk of `type` holding `data`, with its CRC.
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc(out, 4, 8 + data.length), 8 + data.length);
  return out;
}

// `bytes` with the chunk `c` (of chunks()) replaced by `by`.
function replaced(bytes, c, by) {
  return Buffer.concat([bytes.subarray(0, c.at), by, bytes.subarray(c.at + 12 + c.length)]);
}

// What the page reads of `bytes` (as an object of this context, to compare).
function read(bytes) {
  return { ...pngLink(new Uint8Array(bytes), kKeyword) };
}

const noSetup = { png: true, link: null };

test('a saved picture gives its link back, the picture alone none, another file is no PNG', () => {
  for (const p of pictures) {
    assert.deepEqual(read(p.saved), { png: true, link: kLink }, p.name);
    assert.deepEqual(read(p.plain), noSetup, p.name);
  }
  assert.deepEqual(read(Buffer.from('light=1,2,3\n')), { png: false });
  assert.deepEqual(read(pictures[0].saved.subarray(0, 7)), { png: false });
});

test('cut short anywhere: no PNG before the signature, no set-up before the text chunk ends', () => {
  for (const p of pictures) {
    const text = chunks(p.saved).find((c) => c.type === 'tEXt');
    const end = text.at + 12 + text.length;
    for (let n = 0; n <= p.saved.length; ++n) {
      const expected = n < 8 ? { png: false } : n < end ? noSetup : { png: true, link: kLink };
      assert.deepEqual(read(p.saved.subarray(0, n)), expected, `${p.name} cut to ${n} bytes`);
    }
  }
});

// Mutations of a saved picture, each of which leaves it without a set-up the
// page can read.
const broken = {
  'the text chunk longer than the file': (bytes, c) => {
    const out = Buffer.from(bytes);
    for (const length of [bytes.length - c.at, 0x7fffffff, 0xffffffff]) {
      out.writeUInt32BE(length, c.at);
      assert.deepEqual(read(out), noSetup, `length ${length}`);
    }
    return out;
  },
  'the header chunk longer than the file': (bytes) => {
    const out = Buffer.from(bytes);
    out.writeUInt32BE(0xfffffff0, 8);
    return out;
  },
  'a bad CRC': (bytes, c) => {
    const out = Buffer.from(bytes);
    out[c.at + 8 + c.length] ^= 0x01;
    return out;
  },
  'a text byte changed, the CRC left': (bytes, c) => {
    const out = Buffer.from(bytes);
    out[c.at + 12] ^= 0x20;
    return out;
  },
  'the link in a compressed text chunk': (bytes, c) => replaced(bytes, c,
    chunk('zTXt', Buffer.concat([Buffer.from('URL\0\0', 'latin1'), zlib.deflateSync(kLink)]))),
  'the link in an international text chunk': (bytes, c) => replaced(bytes, c,
    chunk('iTXt', Buffer.from(`URL\0\0\0\0\0${kLink}`, 'latin1'))),
  'the text chunk after IEND': (bytes, c) => {
    const moved = bytes.subarray(c.at, c.at + 12 + c.length);
    return Buffer.concat([replaced(bytes, c, Buffer.alloc(0)), moved]);
  },
  'the keyword without its text': (bytes, c) => replaced(bytes, c, chunk('tEXt', Buffer.from('URL'))),
  'the keyword with an empty text': (bytes, c) =>
    replaced(bytes, c, chunk('tEXt', Buffer.from('URL\0'))),
  'another keyword': (bytes, c) =>
    replaced(bytes, c, chunk('tEXt', Buffer.from(`Comment\0${kLink}`, 'latin1'))),
  'a keyword of 200,000 bytes': (bytes, c) => replaced(bytes, c,
    chunk('tEXt', Buffer.concat([Buffer.alloc(200000, 'U'), Buffer.from(`\0${kLink}`)]))),
  '200,000 bytes and no zero': (bytes, c) => replaced(bytes, c,
    chunk('tEXt', Buffer.alloc(200000, 'U'))),
};

for (const [name, mutate] of Object.entries(broken)) {
  test(`${name}: no set-up, as for a picture without one`, () => {
    for (const p of pictures) {
      const text = chunks(p.saved).find((c) => c.type === 'tEXt');
      assert.deepEqual(read(mutate(p.saved, text)), noSetup, p.name);
    }
  });
}

// A small seeded generator, so that a failure names the mutation to replay.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * n);
  };
}

test('random mutations: no exception, and the link read is the one saved or none', () => {
  const seed = Number(process.env.VELORANE_SEED || Date.now() % 1e9);
  const random = generator(seed);
  for (let run = 0; run < 3000; ++run) {
    const p = pictures[run % pictures.length];
    const bytes = Buffer.from(p.saved);
    const edits = 1 + random(4);
    let out = bytes;
    for (let e = 0; e < edits; ++e) {
      const at = random(out.length);
      switch (random(4)) {
        case 0: out[at] ^= 1 << random(8); break;
        case 1: if (out.length >= 4) out.writeUInt32BE(random(2 ** 32), Math.min(at, out.length - 4)); break;
        case 2: out = out.subarray(0, at); break;
        default: out = Buffer.concat([out.subarray(0, at), Buffer.alloc(1 + random(64), random(256)),
          out.subarray(at)]);
      }
    }
    const found = read(out);
    const signature = out.length >= 8 && out.subarray(0, 8).equals(p.saved.subarray(0, 8));
    assert.equal(found.png, signature, `seed ${seed}, run ${run}`);
    if (signature) assert.ok(found.link === null || found.link === kLink, `seed ${seed}, run ${run}`);
  }
});
