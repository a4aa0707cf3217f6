// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the worker: starts it from the source bundled into the
// page (a Blob URL, so that the page works from file:// too), hands it
// texts as UTF-8 and matches each answer to its request.
import workerSource from 'quillmorph-worker';
import { encodeUtf8 } from './utf8_text.js';

export class CoreClient {
  constructor() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.pending = new Map();
    this.nextId = 1;
    this.staged = null;
    this.ready = new Promise((resolve, reject) => {
      this.worker.onerror = (event) => reject(new Error(event.message || 'the worker did not start'));
      this.worker.onmessage = (event) => {
        const message = event.data;
        if (message.ready) {
          resolve(message.ready);
          return;
        }
        const waiting = this.pending.get(message.id);
        if (!waiting) return;
        this.pending.delete(message.id);
        if (message.failure) waiting.reject(new Error(message.failure));
        else waiting.resolve(message.result);
      };
    });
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

  // A large text goes ahead of Start; a run of the same text then only has
  // to parse it.
  stage(text) {
    if (this.staged?.text === text) return;
    if (this.staged) this.worker.postMessage({ drop: this.staged.input });
    this.staged = { text, ...this.send(text) };
  }

  // request: { className, prefix, style, folderUrl, options: [names that
  // are on], dropByteOrderMark }; json: a string or a Uint8Array (copied,
  // the caller keeps it).
  async run(request, json) {
    const staged = this.staged?.text === json;
    const { input, sent } = staged ? this.staged : this.send(json);
    await sent;
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ convert: id, input, request, keep: staged });
    });
  }
}
