// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text as UTF-8, as the worker holds it: encoded by the page a
// slice at a time and handed over whole, never copied again.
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

// A message to itself lets other tasks run first, without the 4 ms that
// nested timers wait.
const nextTask = () =>
  new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });

// UTF-16 units encoded in one task.
const kSliceUnits = 1 << 20;

// The UTF-8 of `text` in a buffer of its own, made a slice per task so that
// the page keeps answering; resolves to { buffer, length }. The buffer has
// room for the longest possible UTF-8 of the text, whose untouched pages
// take no memory.
export async function encodeUtf8(text) {
  const bytes = new Uint8Array(text.length * 3);
  let length = 0;
  for (let at = 0; at < text.length; ) {
    let end = Math.min(text.length, at + kSliceUnits);
    // The two halves of a pair stay in one slice.
    if (end < text.length && isHigh(text.charCodeAt(end - 1))) end--;
    const slice = text.substring(at, end);
    const out = bytes.subarray(length);
    length += slice.isWellFormed() ? encoder.encodeInto(slice, out).written : exactUtf8Into(slice, out);
    at = end;
    if (at < text.length) await nextTask();
  }
  return { buffer: bytes.buffer, length };
}

// The UTF-16 units of these UTF-8 bytes: one for every character but
// those of four bytes, which take a pair. A lone surrogate, which the page
// writes as the three bytes of its unit, counts one, as it was.
export function utf16Length(bytes) {
  let units = 0;
  for (let i = 0; i < bytes.length; i++) {
    const byte = bytes[i];
    if ((byte & 0xc0) !== 0x80) units += byte >= 0xf0 ? 2 : 1;
  }
  return units;
}

// A text the worker holds as UTF-8.
export class Utf8Text {
  constructor(buffer, length) {
    this.bytes = new Uint8Array(buffer, 0, length);
  }

  // The byte offset of a place given as a UTF-16 index into the text.
  byteOffset(index) {
    let units = 0;
    let at = 0;
    const bytes = this.bytes;
    while (at < bytes.length && units < index) {
      const byte = bytes[at];
      const length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
      units += length === 4 ? 2 : 1;
      at += length;
    }
    return Math.min(at, bytes.length);
  }

  // next(at, capacity): writes the next piece for the core at `at` in the
  // module's memory `heap()` (which may grow during a run) and returns its
  // size, 0 at the end.
  reader(heap) {
    let at = 0;
    return (pointer, capacity) => {
      const size = Math.min(capacity, this.bytes.length - at);
      heap().set(this.bytes.subarray(at, at + size), pointer);
      at += size;
      return size;
    };
  }
}
