// SPDX-License-Identifier: GPL-3.0-or-later
// The preview that follows the inputs: the worker runs one conversion at a
// time and cannot stop one, so a change waits for the preview under way,
// and only a preview of the inputs as they are is ever shown.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { clearText, engineName, fill, launchBrowser, pageUrl, paste, previewed, waitFor, watchedPage, workerWatcher } from './harness.mjs';

// Every list of files the preview shows from now on, as it shows it.
const watchList = () => {
  window.qmLists = [];
  window.qmListWatch?.disconnect();
  window.qmListWatch = new MutationObserver(() =>
    window.qmLists.push([...document.querySelectorAll('#fileList li')].map((item) => item.textContent)),
  );
  window.qmListWatch.observe(document.querySelector('#fileList'), { childList: true });
};

describe(`the preview in ${engineName}`, () => {
  let browser;
  let dir;
  let page;
  before(async () => {
    browser = await launchBrowser();
    dir = mkdtempSync(path.join(tmpdir(), 'qm-preview-'));
    page = await browser.newPage();
    await page.goto(pageUrl(watchedPage(dir, workerWatcher)));
    await waitFor(page, () => document.documentElement.dataset.ready && window.qmPreviews > 0, null, { what: 'the page and its first preview' });
  });
  after(async () => {
    await browser?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('a change while a preview runs waits for it, and the older preview is never shown', async () => {
    await fill(page, '#className', 'Root');
    await clearText(page);
    await paste(page, '#editor .cm-content', '{"a": 1}');
    await previewed(page, ['Root.h', 'Root.m']);
    const runsBefore = await page.evaluate(() => window.qmRuns);
    await page.evaluate(watchList);

    // The worker holds the preview of "Older".
    await page.evaluate(() => {
      window.qmHold = true;
    });
    await fill(page, '#className', 'Older');
    await waitFor(page, () => window.qmHeld.length === 1, null, { what: 'the preview of "Older" to be sent' });
    // A change, and long enough for the preview's delay to pass: no second
    // run is sent while the first has not answered.
    await fill(page, '#className', 'Newer');
    const changed = await page.evaluate(() => performance.now());
    await waitFor(page, (changed) => performance.now() > changed + 3 * 150, changed, { what: 'the delay to pass' });
    assert.equal(await page.evaluate(() => window.qmHeld.length), 1);
    await fill(page, '#className', 'Newest');

    // Once "Older" is answered, only the newest inputs are run and shown.
    await page.evaluate(() => {
      window.qmHold = false;
      window.qmRelease();
    });
    await previewed(page, ['Newest.h', 'Newest.m']);
    assert.deepEqual(await page.evaluate(() => window.qmLists), [['Newest.h', 'Newest.m']]);
    assert.equal((await page.evaluate(() => window.qmRuns)) - runsBefore, 2);
  });

  test('Start shows its run as the preview while the inputs are those it ran, and not once they have changed', async () => {
    await fill(page, '#className', 'Started');
    await previewed(page, ['Started.h', 'Started.m']);
    await page.evaluate(watchList);
    const runsBefore = await page.evaluate(() => window.qmRuns);
    // Start's run waits in the worker while the class name changes.
    await page.evaluate(() => {
      window.qmHold = true;
      window.qmShown = false;
      window.addEventListener('quillmorph:shown', () => (window.qmShown = true), { once: true });
    });
    await page.click('#start');
    await waitFor(page, () => window.qmHeld.length === 1, null, { what: 'the run of Start to be sent' });
    await fill(page, '#className', 'Changed');
    await page.evaluate(() => {
      window.qmHold = false;
      window.qmRelease();
    });
    await waitFor(page, () => window.qmShown, null, { what: 'the run of Start to be shown' });
    await previewed(page, ['Changed.h', 'Changed.m']);
    // Start's console lines are its own; its files were never the preview.
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#console > div')].map((l) => l.textContent)), [
      '开始解析json字符串', '导出Started.h', '导出Started.m', '转换完成!',
    ]);
    assert.deepEqual(await page.evaluate(() => window.qmLists), [['Changed.h', 'Changed.m']]);
    assert.equal((await page.evaluate(() => window.qmRuns)) - runsBefore, 2);
  });
});
