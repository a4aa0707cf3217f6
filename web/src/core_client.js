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
    // The texts sent ahead, each { text, input, sent, uses, dropped } (see
    // stage and ask).
    this.staged = [];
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
    this.staged = [];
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

  // The texts go ahead of Start (a large one as soon as it is shown, any
  // other with its preview): every sample's, of which a text staged before
  // stays and is not sent again; a run of the same texts then only has to
  // parse them.
  stage(texts) {
    if (this.failure) return;
    const before = this.staged;
    this.staged = texts.map(
      (text) => before.find((s) => s.text === text) ?? { text, ...this.send(text), uses: 0, dropped: false },
    );
    for (const entry of before) {
      if (this.staged.includes(entry)) continue;
      entry.dropped = true;
      this.release(entry);
    }
  }

  // A text no longer staged is dropped once it has arrived and no request
  // waits to read it: each of those posts its request first.
  release(entry) {
    if (!entry.dropped || entry.uses > 0) return;
    entry.sent.then(() => this.failure || this.worker.postMessage({ drop: entry.input }), () => {});
  }

  // request: { className, prefix, style, folderUrl, options: [names that
  // are on], dropByteOrderMark }; samples: [{ text, form ('document' or
  // 'lines'), name }], one for one text, each text a string or a Uint8Array
  // (copied, the caller keeps it). The request's texts are the samples'
  // forms and names.
  run(request, samples) {
    const texts = samples.map(({ form, name }) => ({ form, name }));
    return this.ask(
      samples.map((s) => s.text),
      (id) => ({ convert: id, request: { ...request, texts } }),
    );
  }

  // 格式化 of the text, the caret a UTF-16 index into it: resolves to
  // { error, caret, text }, the caret an index into the formatted text, or
  // { error, caret: 0 } when the text is no JSON document.
  format(text, caret) {
    return this.ask([text], (id) => ({ format: id, caret }));
  }

  // Whether 格式化 would give a text the editor takes.
  async formatSuitsEditor(text) {
    return (await this.ask([text], (id) => ({ formatFits: id }))).suitsEditor;
  }

  // A settings file's text (a string or a Uint8Array), read by the core as
  // the command line reads one; `name` names the file in a message. Resolves
  // to { choices, text, error } (see web/core/binding.cpp).
  readChoices(text, name = '') {
    return this.ask([text], (id) => ({ readChoices: id, request: { name } }));
  }

  // Sends the worker the message `ask(id)` makes about `texts` (each one
  // staged, or sent now) and resolves to its answer.
  async ask(texts, ask) {
    if (this.failure) throw this.failure;
    const staged = texts.map((text) => this.staged.find((s) => s.text === text) ?? null);
    for (const entry of staged) if (entry) entry.uses++;
    const given = texts.map((text, i) => staged[i] ?? this.send(text));
    try {
      await Promise.all(given.map((g) => g.sent));
      if (this.failure) throw this.failure;
      const id = this.nextId++;
      return new Promise((resolve, reject) => {
        this.pending.set(id, { resolve, reject });
        this.worker.postMessage({ ...ask(id), inputs: given.map((g) => g.input), keep: staged.map((s) => s !== null) });
      });
    } finally {
      for (const entry of staged) {
        if (!entry) continue;
        entry.uses--;
        this.release(entry);
      }
    }
  }
}
