// SPDX-License-Identifier: GPL-3.0-or-later
// A worker that stops after it is ready fails every request waiting for
// it, and every later one, with one error that the page shows.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, pageUrl, watchedPage, workerWatcher } from './harness.mjs';

// The ways a worker stops, beside the watcher's hold (./harness.mjs).
const stopping = `
window.qmStops = {
  uncaught: () => qmWorker.dispatchEvent(new ErrorEvent('error', { message: 'RuntimeError: unreachable', cancelable: true })),
  // A run of a text the worker was never sent.
  told: () =>
    qmWorker.postNow({
      convert: 1e9,
      input: 1e9,
      request: { className: 'A', prefix: '', style: 'objc', folderUrl: '', options: [], dropByteOrderMark: false },
    }),
  version: () => qmWorker.dispatchEvent(new MessageEvent('message', { data: { version: qmVersion + 1, id: 1, result: {} } })),
};`;

const stops = [
  { name: 'an error the worker did not catch', stop: 'uncaught', message: /^RuntimeError: unreachable$/ },
  { name: 'a failure the worker caught and told', stop: 'told', message: /./ },
  {
    name: 'a record of another version',
    stop: 'version',
    message: /^the worker sent a record of version \d+, and this page reads version \d+$/,
  },
];

// Asks fn(arg) in the page until it gives something true.
async function until(page, fn, arg) {
  for (const deadline = Date.now() + 30_000; ; ) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > deadline) throw new Error(`still waiting for ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const messageIs = (text) => document.querySelector('#inputMessage').textContent === text;

describe('a worker that stops', () => {
  let browser;
  let dir;
  let watched;
  before(async () => {
    browser = await launchBrowser();
    dir = mkdtempSync(path.join(tmpdir(), 'qm-worker-'));
    watched = watchedPage(dir, workerWatcher + stopping);
  });
  after(async () => {
    await browser?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  for (const { name, stop, message } of stops) {
    test(name, async () => {
      const page = await browser.newPage();
      await page.goto(pageUrl(watched));
      // Ready, and the preview of the empty text it opens with shown, so
      // that the runs held below are the two sent here.
      await until(page, () => document.documentElement.dataset.ready && window.qmPreviews > 0);
      // A run through the API and one of the page's Start wait for the
      // worker when it stops.
      await page.evaluate(() => {
        window.qmHold = true;
        // What a run comes to: its error, or that it is still waiting after
        // long enough.
        window.qmOutcome = (run) =>
          Promise.race([
            run.then(() => 'answered', (error) => error.message),
            new Promise((resolve) => setTimeout(() => resolve('still waiting'), 10_000)),
          ]);
        window.qmWaiting = window.qmOutcome(window.quillmorph.convert({ json: '{"a": 1}', className: 'A' }));
        document.querySelector('#className').value = 'B';
      });
      await page.click('#start');
      await until(page, () => window.qmHeld.length === 2);
      await page.evaluate((stop) => window.qmStops[stop](), stop);
      const failure = await page.evaluate(() => window.qmWaiting);
      assert.match(failure, message);
      const shown = `转换核心已停止，请重新载入页面：${failure}`;
      await until(page, messageIs, shown);

      // Later runs fail at once, with the same error, and Start shows it
      // again.
      const later = await page.evaluate(() => {
        window.qmHold = false;
        return window.qmOutcome(window.quillmorph.convert({ json: '{"a": 1}', className: 'A' }));
      });
      assert.equal(later, failure);
      await page.evaluate(() => {
        document.querySelector('#inputMessage').textContent = '';
      });
      await page.click('#start');
      await until(page, messageIs, shown);
      assert.equal(await page.evaluate(() => document.querySelectorAll('#console > div').length), 0);
      await page.close();
    });
  }
});
