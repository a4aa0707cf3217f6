// SPDX-License-Identifier: GPL-3.0-or-later
// Hands the JSON text to the core a piece at a time, written straight into
// the module's memory: a string is encoded as UTF-8 there, slice by slice,
// so the text is never copied whole.
const encoder = new TextEncoder();

const isHigh = (unit) => unit >= 0xd800 && unit <= 0xdbff;
const isLow = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

// A lone surrogate has no UTF-8 form. It is written as the three bytes its
// code unit would take, which the reader refuses at that very place, as the
// window does, rather than read a U+FFFD the user never typed.
function exactUtf8Into(part, out) {
  let written = 0;
  let runStart = 0;
  const flush = (end) => {
    if (end > runStart) written += encoder.encodeInto(part.substring(runStart, end), out.subarray(written)).written;
  };
  for (let i = 0; i < part.length; i++) {
    const unit = part.charCodeAt(i);
    if (isHigh(unit) && i + 1 < part.length && isLow(part.charCodeAt(i + 1))) {
      i++;
      continue;
    }
    if (!isHigh(unit) && !isLow(unit)) continue;
    flush(i);
    out[written++] = 0xe0 | (unit >> 12);
    out[written++] = 0x80 | ((unit >> 6) & 0x3f);
    out[written++] = 0x80 | (unit & 0x3f);
    runStart = i + 1;
  }
  flush(part.length);
  return written;
}

// `json`: a string or a Uint8Array of UTF-8. `heap()`: the module's memory
// as it is now (it may grow during a run). next(at, capacity) writes the
// next piece at `at` and returns its size, 0 at the end.
export function pieceReader(json, heap) {
  let at = 0;
  if (typeof json === 'string') {
    return {
      next(pointer, capacity) {
        if (at >= json.length) return 0;
        let end = Math.min(json.length, at + Math.floor(capacity / 3));
        // The two halves of a pair stay in one piece.
        if (end < json.length && end - 1 > at && isHigh(json.charCodeAt(end - 1))) end--;
        const part = json.substring(at, end);
        at = end;
        const out = heap().subarray(pointer, pointer + capacity);
        return part.isWellFormed() ? encoder.encodeInto(part, out).written : exactUtf8Into(part, out);
      },
    };
  }
  return {
    next(pointer, capacity) {
      const size = Math.min(capacity, json.length - at);
      heap().set(json.subarray(at, at + size), pointer);
      at += size;
      return size;
    },
  };
}
