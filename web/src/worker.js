// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker: holds the WebAssembly core and runs one conversion of
// one text or of several samples (or one 格式化, or one reading of a
// settings file) per message, so that the page stays responsive however
// long the texts are. It
// speaks to the core and to the page in the core's records (see
// web/core/binding.cpp); the files' bytes go to the page as one buffer,
// transferred, beside the record that places each file in it.
import { inflateSync } from 'fflate';
import createQuillmorphCore from 'quillmorph-core';
// The module's bytes deflated (web/build.mjs): a third of their size in the
// page, inflated once as the worker starts. fflate does it in every engine;
// with the engine's own DecompressionStream, WebKitGTK 2.50's worker never
// became ready.
import deflatedWasm from 'quillmorph-core.wasm';
import { Utf8Text, utf16Length } from './utf8_text.js';
import { checkVersion, kWireVersion } from './wire.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A request the core refuses; the worker goes on with the next.
class Refusal extends TypeError {}

let core = null;
let session = 0;

// The core's last record, read.
function record() {
  const data = core._qm_record_data(session);
  return checkVersion(JSON.parse(decoder.decode(core.HEAPU8.subarray(data, data + core._qm_record_size(session)))), 'the core');
}

function describe() {
  core._qm_describe(session);
  return record();
}

// Strings with a lone surrogate go to the core as TextEncoder encodes
// them, with U+FFFD in its place; JSON would carry it as an escape that
// no strict reader takes.
function writeRequest(request) {
  const wellFormed = (value) => (typeof value === 'string' ? value.toWellFormed() : value);
  const fields = { ...request, version: kWireVersion };
  for (const name of Object.keys(fields)) fields[name] = wellFormed(fields[name]);
  const bytes = encoder.encode(JSON.stringify(fields));
  core.HEAPU8.set(bytes, core._qm_request_buffer(session, bytes.length));
}

// The core asks for the pieces of the request's text by its index: a run's
// samples in order, or the one text of any other request.
function readFrom(texts) {
  const readers = texts.map((text) => text.reader(() => core.HEAPU8));
  core.readPiece = (index, pointer, capacity) => readers[index](pointer, capacity);
}

function convert(request, texts) {
  writeRequest(request);
  readFrom(texts);
  core._qm_convert(session);
  const answer = record();
  if (answer.refused !== undefined) throw new Refusal(answer.refused);
  const data = core._qm_bytes_data(session);
  // A copy: the module's memory is reused by the next run.
  const buffer = core.HEAPU8.slice(data, data + core._qm_bytes_size(session)).buffer;
  const files = answer.files.map(({ name, result, language, offset, length }) => ({
    name,
    result,
    language,
    bytes: new Uint8Array(buffer, offset, length),
  }));
  return { result: { ...answer, files }, buffer };
}

// 格式化 of the text, the caret a UTF-16 index into it: { error, caret, text }
// with the caret an index into the result, or { error, caret: 0 } for a
// text that is no JSON document.
function format(text, caret) {
  writeRequest({ caret: text.byteOffset(caret) });
  readFrom([text]);
  core._qm_format(session);
  const answer = record();
  if (answer.refused !== undefined) throw new Refusal(answer.refused);
  if (answer.error) return { error: answer.error, caret: 0 };
  const data = core._qm_bytes_data(session);
  const bytes = core.HEAPU8.subarray(data, data + core._qm_bytes_size(session));
  // The reader has passed the text, so it is well-formed UTF-8.
  return { error: null, caret: utf16Length(bytes.subarray(0, answer.caret)), text: decoder.decode(bytes) };
}

// Whether 格式化 would give a text the editor takes.
function formatSuitsEditor(text) {
  readFrom([text]);
  core._qm_format_suits_editor(session);
  const answer = record();
  if (answer.refused !== undefined) throw new Refusal(answer.refused);
  return answer.suitsEditor;
}

// A settings file's text, read by the core (see qm_read_choices).
function readChoices(request, text) {
  writeRequest(request);
  readFrom([text]);
  core._qm_read_choices(session);
  const answer = record();
  if (answer.refused !== undefined) throw new Refusal(answer.refused);
  return answer;
}

// The texts the page sent, by id, as UTF-8.
const texts = new Map();

const post = (message, transfer = []) => self.postMessage({ version: kWireVersion, ...message }, transfer);

function handle(message) {
  if (message.text !== undefined) {
    texts.set(message.text, new Utf8Text(message.buffer, message.length));
  } else if (message.drop !== undefined) {
    texts.delete(message.drop);
  } else if (
    message.convert !== undefined ||
    message.format !== undefined ||
    message.formatFits !== undefined ||
    message.readChoices !== undefined
  ) {
    // inputs: the ids of the texts the request reads, in order; keep: for
    // each, whether it stays for later requests.
    const { inputs, keep } = message;
    const id = message.convert ?? message.format ?? message.formatFits ?? message.readChoices;
    const given = inputs.map((input) => texts.get(input));
    try {
      if (message.format !== undefined) {
        post({ id, result: format(given[0], message.caret) });
      } else if (message.formatFits !== undefined) {
        post({ id, result: { suitsEditor: formatSuitsEditor(given[0]) } });
      } else if (message.readChoices !== undefined) {
        post({ id, result: readChoices(message.request, given[0]) });
      } else {
        const { result, buffer } = convert(message.request, given);
        post({ id, result }, [buffer]);
      }
    } catch (failure) {
      // Anything but a refusal leaves a core that cannot be trusted (an
      // abort leaves it unusable): the page is told that the core is gone.
      if (!(failure instanceof Refusal)) throw failure;
      post({ id, failure: failure.message });
    } finally {
      if (core) core.readPiece = null;
      inputs.forEach((input, i) => keep[i] || texts.delete(input));
    }
  }
}

// A failure the worker cannot recover from: the page fails every request
// with it, and the worker stops.
function stop(failure) {
  post({ fatal: String(failure?.message ?? failure) });
  self.close();
}

// Messages that come before the module is ready wait, in order.
let waiting = [];
self.onmessage = (event) => {
  if (waiting) {
    waiting.push(event.data);
    return;
  }
  try {
    handle(event.data);
  } catch (failure) {
    stop(failure);
  }
};
Promise.resolve()
  .then(() => createQuillmorphCore({ wasmBinary: inflateSync(deflatedWasm) }))
  .then((module) => {
    core = module;
    session = core._qm_session_new();
    post({ ready: describe() });
    for (const message of waiting) handle(message);
    waiting = null;
  })
  .catch(stop);
