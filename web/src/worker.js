// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: holds the WebAssembly core and runs one conversion per
// message, so that the page stays responsive however long the text is.
import createQuillmorphCore from 'quillmorph-core';
import wasmBinary from 'quillmorph-core.wasm';
import { pieceReader } from './pieces.js';
import { positionOf } from './text_position.js';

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

function convert(request, json) {
  writeRequest(request);
  const read = pieceReader(json, () => core.HEAPU8);
  core.readPiece = read.next;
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
    const dropped = r.u32();
    const reason = r.text();
    error = { ...positionOf(json, dropped, dropped + offset), offset, reason };
  }
  const warnings = r.list(() => ({ text: r.text(), line: r.text() }));
  return { result: { completed, allWritten, lines, files, error, warnings }, buffer: r.bytes.buffer };
}

// Messages that come before the module is ready wait in order.
const ready = createQuillmorphCore({ wasmBinary }).then((module) => {
  core = module;
  session = core._qm_session_new();
  self.postMessage({ ready: describe() });
});

self.onmessage = async (event) => {
  await ready;
  const { id, request, json } = event.data;
  try {
    const { result, buffer } = convert(request, json);
    self.postMessage({ id, result }, [buffer]);
  } catch (failure) {
    self.postMessage({ id, failure: String(failure && failure.message ? failure.message : failure) });
  } finally {
    core.readPiece = null;
  }
};
