// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the worker: starts it from the source bundled into the
// page (a Blob URL, so that the page works from file:// too) and matches
// each answer to its request.
import workerSource from 'quillmorph-worker';

export class CoreClient {
  constructor() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    URL.revokeObjectURL(url);
    this.pending = new Map();
    this.nextId = 1;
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

  // request: { className, prefix, style, folderUrl, options: [names that
  // are on], dropByteOrderMark }; json: a string or a Uint8Array (copied,
  // the caller keeps it).
  run(request, json) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.worker.postMessage({ id, request, json });
    });
  }
}
