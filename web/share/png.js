// A link in a PNG picture: a text chunk (tEXt) written into a picture's data:
// address, and the link read back from a file's bytes. Plain functions over
// bytes, with no page: the picture a page saves is given back to it, and
// what anyone drops on a page is read here, so no file may throw or be read
// past its end.

// The bytes every PNG file starts with.
const kPngSignature = [137, 80, 78, 71, 13, 10, 26, 10];
// The longest keyword of a text chunk, in bytes.
const kLongestKeyword = 79;

let crcTable = null;

// CRC-32 of bytes[from, to) as PNG chunks have it.
export function crc(bytes, from, to) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let value = 0xffffffff;
  for (let i = from; i < to; ++i) value = crcTable[(value ^ bytes[i]) & 0xff] ^ (value >>> 8);
  return (value ^ 0xffffffff) >>> 0;
}

// Whether `bytes` start as a PNG file does.
export function isPng(bytes) {
  return bytes.length >= 8 && kPngSignature.every((b, i) => bytes[i] === b);
}

// A PNG's data: address `url` with a text chunk of keyword `keyword` and text
// `text` (Latin-1: a link is ASCII) after its header; `url` itself when it is
// no PNG.
export function tagPicture(url, keyword, text) {
  const comma = url.indexOf(',');
  const binary = atob(url.slice(comma + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  if (!isPng(bytes)) return url;
  // Keyword, a zero byte and the text.
  const data = `${keyword}\0${text}`;
  const chunk = new Uint8Array(12 + data.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, data.length);
  'tEXt'.split('').forEach((c, k) => { chunk[4 + k] = c.charCodeAt(0); });
  for (let j = 0; j < data.length; ++j) chunk[8 + j] = data.charCodeAt(j) & 0xff;
  view.setUint32(8 + data.length, crc(chunk, 4, 8 + data.length));
  // After the signature and the header chunk (IHDR), which must come first.
  const at = 8 + 12 + new DataView(bytes.buffer).getUint32(8);
  const out = new Uint8Array(bytes.length + chunk.length);
  out.set(bytes.subarray(0, at), 0);
  out.set(chunk, at);
  out.set(bytes.subarray(at), at + chunk.length);
  const parts = [];
  for (let p = 0; p < out.length; p += 0x8000) {
    parts.push(String.fromCharCode(...out.subarray(p, p + 0x8000)));
  }
  return url.slice(0, comma + 1) + btoa(parts.join(''));
}

// What a file's bytes hold: { png: false }, or { png: true, link } with the
// text of its first whole text chunk of keyword `keyword`, null when it has
// none (or a broken or empty one).
export function pngLink(bytes, keyword) {
  if (!isPng(bytes)) return { png: false };
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let at = 8;
  while (at + 12 <= bytes.length) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
    const end = at + 8 + length;
    if (end + 4 > bytes.length || type === 'IEND') break;
    if (type === 'tEXt' && view.getUint32(end) === crc(bytes, at + 4, end)) {
      const data = bytes.subarray(at + 8, end);
      const zero = data.indexOf(0);
      // A keyword has 1 to 79 bytes: a longer one is not the page's (and too
      // long for one call of fromCharCode).
      const found = zero > 0 && zero <= kLongestKeyword
        ? String.fromCharCode(...data.subarray(0, zero)) : null;
      if (found === keyword && zero + 1 < data.length) {
        const text = [];
        for (let i = zero + 1; i < data.length; ++i) text.push(String.fromCharCode(data[i]));
        return { png: true, link: text.join('') };
      }
    }
    at = end + 4;
  }
  return { png: true, link: null };
}
