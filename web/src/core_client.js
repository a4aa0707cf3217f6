// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the worker: starts it from the source bundled into the
// page (a Blob URL, so that the page works from file:// too), hands it
// texts as UTF-8 and matches each answer to its request. A worker that
// fails, or sends what the page cannot read, is stopped: every request
// waiting for it, and every later one, fails with the same Error.
import workerSource from 'quillmorph-worker';
import { encodeUtf8 } from './utf8_text.js';
import { checkVersion } from './wire.js';

export class CoreClient {
  constructor() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.pending = new Map();
    this.nextId = 1;
    this.staged = null;
    this.failure = null;
    // Resolves to the Error the worker stopped with, if it ever stops.
    this.failed = new Promise((resolve) => {
      this.onFailure = resolve;
    });
    this.ready = new Promise((resolve, reject) => {
      this.described = { resolve, reject };
    });
    this.worker.onerror = (event) => {
      // Told here, not again as the page's own uncaught error.
      event.preventDefault();
      this.fail(new Error(event.message || 'the worker stopped'));
    };
    this.worker.onmessageerror = () => this.fail(new Error('a message of the worker could not be received'));
    this.worker.onmessage = (event) => {
      try {
        this.receive(event.data);
      } catch (failure) {
        this.fail(failure);
      }
    };
  }

  receive(message) {
    if (this.failure) return;
    checkVersion(message, 'the worker');
    if (message.fatal !== undefined) throw new Error(message.fatal);
    if (message.ready) {
      this.described.resolve(message.ready);
      return;
    }
    const waiting = this.pending.get(message.id);
    if (!waiting || (message.failure === undefined && !message.result))
      throw new Error(`the worker sent an answer the page did not ask for (request ${message.id})`);
    this.pending.delete(message.id);
    if (message.failure !== undefined) waiting.reject(new TypeError(message.failure));
    else waiting.resolve(message.result);
  }

  fail(failure) {
    if (this.failure) return;
    this.failure = failure;
    this.worker.terminate();
    this.described.reject(failure);
    for (const waiting of this.pending.values()) waiting.reject(failure);
    this.pending.clear();
    this.staged = null;
    this.onFailure(failure);
  }

  // Hands `json` (a string or a Uint8Array of UTF-8, which the caller
  // keeps) to the worker as UTF-8; { input: its id there, sent: a promise
  // of its arrival }.
  send(json) {
    const input = this.nextId++;
    const encoded =
      typeof json === 'string' ? encodeUtf8(json) : Promise.resolve({ buffer: json.slice().buffer, length: json.length });
    const sent = encoded.then(({ buffer, length }) => this.worker.postMessage({ text: input, buffer, length }, [buffer]));
    return { input, sent };
  }

  // A text goes ahead of Start (a large one as soon as it is shown, any
  // other with its preview); a run of the same text then only has to parse
  // it.
  stage(text) {
    if (this.failure || this.staged?.text === text) return;
    // Dropped once it has arrived, after the runs of it that waited for
    // its arrival: each of those posts its request as soon as it has.
    if (this.staged) {
      const { input, sent } = this.staged;
      sent.then(() => this.failure || this.worker.postMessage({ drop: input }), () => {});
    }
    this.staged = { text, ...this.send(text) };
  }

  // request: { className, prefix, style, folderUrl, options: [names that
  // are on], dropByteOrderMark }; json: a string or a Uint8Array (copied,
  // the caller keeps it).
  run(request, json) {
    return this.ask(json, (id) => ({ convert: id, request }));
  }

  // 格式化 of the text, the caret a UTF-16 index into it: resolves to
  // { error, caret, text }, the caret an index into the formatted text, or
  // { error, caret: 0 } when the text is no JSON document.
  format(text, caret) {
    return this.ask(text, (id) => ({ format: id, caret }));
  }

  // Whether 格式化 would give a text the editor takes.
  async formatSuitsEditor(text) {
    return (await this.ask(text, (id) => ({ formatFits: id }))).suitsEditor;
  }

  // A settings file's text (a string or a Uint8Array), read by the core as
  // the command line reads one; `name` names the file in a message. Resolves
  // to { choices, text, error } (see web/core/binding.cpp).
  readChoices(text, name = '') {
    return this.ask(text, (id) => ({ readChoices: id, request: { name } }));
  }

  // Sends the worker the message `ask(id)` makes about `json` (the text
  // staged, or sent now) and resolves to its answer.
  async ask(json, ask) {
    if (this.failure) throw this.failure;
    const staged = this.staged?.text === json;
    const { input, sent } = staged ? this.staged : this.send(json);
    await sent;
    if (this.failure) throw this.failure;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ ...ask(id), input, keep: staged });
    });
  }
}
