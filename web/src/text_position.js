// SPDX-License-Identifier: GPL-3.0-or-later
// Where a byte offset of the UTF-8 text lies as the user counts it, as the
// window reports a failure: the 1-based line (lines end at LF, CR LF or a
// lone CR) and column (characters; a byte that starts no character counts
// as one). An offset on the LF of a CR LF is still on the CR's line.

const utf8Size = (unit) => (unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3);
const isHigh = (unit) => unit >= 0xd800 && unit <= 0xdbff;
const isLow = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

// The text starts being counted at byte `start` (after a dropped byte-order
// mark). For a string, `index` is the UTF-16 index of the character there.
export function positionOf(json, start, offset) {
  return typeof json === 'string' ? positionInString(json, start, offset) : positionInBytes(json, start, offset);
}

function positionInString(text, start, offset) {
  let i = 0;
  let byte = 0;
  while (byte < start && i < text.length) byte += utf8Size(text.charCodeAt(i++));
  let line = 1;
  let column = 0;
  while (byte < offset && i < text.length) {
    const unit = text.charCodeAt(i);
    if (unit === 13 && text.charCodeAt(i + 1) === 10) {
      if (byte + 1 === offset) {
        column++;
        i++;
        break;
      }
      line++;
      column = 0;
      i += 2;
      byte += 2;
    } else if (unit === 10 || unit === 13) {
      line++;
      column = 0;
      i++;
      byte++;
    } else if (isHigh(unit) && isLow(text.charCodeAt(i + 1))) {
      column++;
      i += 2;
      byte += 4;
    } else {
      column++;
      i++;
      byte += utf8Size(unit);
    }
  }
  return { line, column: column + 1, index: i };
}

function positionInBytes(bytes, start, offset) {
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
