// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: holds the WebAssembly core and runs one conversion per
// message, so that the page stays responsive however long the text is.
import createQuillmorphCore from 'quillmorph-core';
import wasmBinary from 'quillmorph-core.wasm';
import { Utf8Text } from './utf8_text.js';

const decoder = new TextDecoder();

class ResultReader {
  constructor(bytes) {
    this.bytes = bytes;
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.at = 0;
  }
  u8() {
    return this.bytes[this.at++];
  }
  u32() {
    const value = this.view.getUint32(this.at, true);
    this.at += 4;
    return value;
  }
  bytesOf() {
    const size = this.u32();
    const view = this.bytes.subarray(this.at, this.at + size);
    this.at += size;
    return view;
  }
  text() {
    return decoder.decode(this.bytesOf());
  }
  list(read) {
    const items = [];
    for (let n = this.u32(); n > 0; n--) items.push(read());
    return items;
  }
}

const encoder = new TextEncoder();
const kFileResults = ['written', 'skipped', 'failed'];

let core = null;
let session = 0;

function resultBytes() {
  const data = core._qm_result_data(session);
  // A copy: the module's memory is reused by the next run.
  return core.HEAPU8.slice(data, data + core._qm_result_size(session));
}

function describe() {
  core._qm_describe(session);
  const r = new ResultReader(resultBytes());
  const styles = r.list(() => ({ id: r.text(), label: r.text() }));
  const options = r.list(() => ({ name: r.text(), cliName: r.text(), label: r.text(), hint: r.text() }));
  return { styles, options };
}

function writeRequest(request) {
  const fields = [request.className, request.prefix, request.style, request.folderUrl].map((s) => encoder.encode(s));
  const names = request.options.map((s) => encoder.encode(s));
  let size = 4 * (fields.length + 1 + names.length + 1);
  for (const f of [...fields, ...names]) size += f.length;
  const at = core._qm_request_buffer(session, size);
  const out = core.HEAPU8.subarray(at, at + size);
  const view = new DataView(out.buffer, out.byteOffset, size);
  let p = 0;
  const put = (bytes) => {
    view.setUint32(p, bytes.length, true);
    out.set(bytes, p + 4);
    p += 4 + bytes.length;
  };
  fields.forEach(put);
  view.setUint32(p, names.length, true);
  p += 4;
  names.forEach(put);
  view.setUint32(p, request.dropByteOrderMark ? 1 : 0, true);
}

function convert(request, text) {
  writeRequest(request);
  core.readPiece = text.reader(() => core.HEAPU8);
  if (core._qm_convert(session) !== 0) throw new TypeError('this core knows no such style or option');
  const r = new ResultReader(resultBytes());
  const completed = r.u8() === 1;
  const allWritten = r.u8() === 1;
  const lines = r.list(() => r.text());
  const files = r.list(() => {
    const result = kFileResults[r.u8()];
    const name = r.text();
    return { name, bytes: r.bytesOf(), result };
  });
  let error = null;
  if (r.u8() === 1) {
    const offset = r.u32() + r.u32() * 2 ** 32;
    const line = r.u32();
    const column = r.u32();
    error = { line, column, offset, reason: r.text(), message: r.text() };
  }
  const warningTitle = r.text();
  const warnings = r.list(() => ({ text: r.text(), line: r.text() }));
  return { result: { completed, allWritten, lines, files, error, warnings, warningTitle }, buffer: r.bytes.buffer };
}

// The texts the page sent, by id, as UTF-8.
const texts = new Map();

function handle(message) {
  if (message.text !== undefined) {
    texts.set(message.text, new Utf8Text(message.buffer, message.length));
  } else if (message.drop !== undefined) {
    texts.delete(message.drop);
  } else if (message.convert !== undefined) {
    const { convert: id, input, request, keep } = message;
    try {
      const { result, buffer } = convert(request, texts.get(input));
      self.postMessage({ id, result }, [buffer]);
    } catch (failure) {
      self.postMessage({ id, failure: String(failure && failure.message ? failure.message : failure) });
    } finally {
      core.readPiece = null;
      if (!keep) texts.delete(input);
    }
  }
}

// Messages that come before the module is ready wait, in order.
let waiting = [];
self.onmessage = (event) => {
  if (waiting) waiting.push(event.data);
  else handle(event.data);
};
createQuillmorphCore({ wasmBinary }).then((module) => {
  core = module;
  session = core._qm_session_new();
  self.postMessage({ ready: describe() });
  for (const message of waiting) handle(message);
  waiting = null;
});
