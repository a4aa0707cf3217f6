// SPDX-License-Identifier: GPL-3.0-or-later
// Places in a text as the user counts them, as the core reports a failure:
// the 1-based line (lines end at LF, CR LF or a lone CR) and column
// (characters).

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
