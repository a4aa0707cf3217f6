// SPDX-License-Identifier: GPL-3.0-or-later
// Places in a text as the user counts them, as the window reports a
// failure: the 1-based line (lines end at LF, CR LF or a lone CR) and
// column (characters; a byte that starts no character counts as one).

// The place of byte `offset` of UTF-8 `bytes`, counted from byte `start`
// (after a dropped byte-order mark). An offset on the LF of a CR LF is
// still on the CR's line.
export function positionOf(bytes, start, offset) {
  offset = Math.min(offset, bytes.length);
  let line = 1;
  let lineStart = start;
  for (let i = start; i < offset; i++) {
    const c = bytes[i];
    if (c === 13 && i + 1 < bytes.length && bytes[i + 1] === 10) {
      if (i + 1 === offset) break;
      i++;
    } else if (c !== 10 && c !== 13) {
      continue;
    }
    line++;
    lineStart = i + 1;
  }
  let column = 1;
  for (let i = lineStart; i < offset; i++) if ((bytes[i] & 0xc0) !== 0x80) column++;
  return { line, column };
}

// The UTF-16 index in `text` of a place given as line and column.
export function indexOf(text, line, column) {
  let i = 0;
  for (let at = 1; at < line && i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === 13 && text.charCodeAt(i + 1) === 10) i++;
    else if (c !== 10 && c !== 13) continue;
    at++;
  }
  for (let at = 1; at < column && i < text.length; at++) {
    const c = text.charCodeAt(i);
    const next = text.charCodeAt(i + 1);
    i += c >= 0xd800 && c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff ? 2 : 1;
  }
  return i;
}
