// SPDX-License-Identifier: GPL-3.0-or-later
// Several samples of one model on the page, in the engine QM_ENGINE names:
// opened or dropped together, pasted into new ones, listed above the text,
// chosen and removed; the preview follows them all, and a failing one is
// marked where it fails.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  clearText,
  engineName,
  fill,
  launchBrowser,
  openPage,
  openSamples,
  paste,
  previewed,
  sampleBytes,
  sampleEntries,
  shownAfter,
  textOf,
  textsOf,
  waitFor,
} from './harness.mjs';

const files = (...names) => names.map((name) => ({ name, bytes: sampleBytes(name) }));
const allThree = ['Repo.h', 'Repo.m', 'License.h', 'License.m', 'Owner.h', 'Owner.m'];
const withoutLicense = ['Repo.h', 'Repo.m', 'Owner.h', 'Owner.m'];

// The editor's text exactly, through the view CodeMirror keeps.
const editorText = (page) => page.evaluate(() => document.querySelector('#editor .cm-content').cmView.rootView.view.state.doc.toString());

// A drop of these files onto the page, as the engine delivers a drag from
// the file manager.
const drop = (page, given) =>
  page.evaluate((given) => {
    const data = new DataTransfer();
    for (const { name, text } of given) data.items.add(new File([text], name, { type: 'application/json' }));
    for (const type of ['dragover', 'drop'])
      document.querySelector('#editor').dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
  }, given.map(({ name, bytes }) => ({ name, text: bytes.toString('utf8') })));

// The steps of a user, as the window's test table names them.
async function act(page, [what, ...words]) {
  switch (what) {
    case 'open':
      return openSamples(page, files(...words));
    case 'drop': {
      const count = (await sampleEntries(page)).length + words.length;
      await drop(page, files(...words));
      return waitFor(page, (count) => document.querySelectorAll('#sampleList li').length >= count, count, { what: 'the drop' });
    }
    case 'new':
      await page.click('#newSample');
      return;
    case 'paste':
      return paste(page, '#editor .cm-content', sampleBytes(words[0]).toString('utf8'));
    case 'choose':
      return page.click(`#sampleList li[data-index="${words[0]}"]`);
    case 'remove':
      return page.click('#removeSample');
    case 'delete':
      await page.evaluate(() => document.querySelector('#sampleList').focus());
      return page.press('Delete');
  }
  throw new Error(`no such step: ${what}`);
}

const cases = [
  { name: 'open three', steps: [['open', 'a.json', 'b.json', 'c.json']], listed: ['a.json', 'b.json', 'c.json'], shown: 'a.json', files: allThree },
  { name: 'drop three', steps: [['drop', 'a.json', 'b.json', 'c.json']], listed: ['a.json', 'b.json', 'c.json'], shown: 'a.json', files: allThree },
  { name: 'one file, one text', steps: [['open', 'b.json']], listed: [], shown: 'b.json', files: allThree },
  {
    name: 'the chosen one removed with 移除',
    steps: [['open', 'a.json', 'b.json', 'c.json'], ['choose', 1], ['remove']],
    listed: ['a.json', 'c.json'],
    shown: 'c.json',
    files: withoutLicense,
  },
  {
    name: 'the last one removed with Delete',
    steps: [['open', 'a.json', 'b.json', 'c.json'], ['choose', 2], ['delete']],
    listed: ['a.json', 'b.json'],
    shown: 'b.json',
    files: allThree,
  },
  { name: 'pasted into a new sample', steps: [['open', 'a.json'], ['new'], ['paste', 'b.json']], listed: ['a.json', '样本 2'], shown: 'b.json', files: allThree },
  {
    name: 'a pasted sample moves up',
    steps: [['open', 'a.json'], ['new'], ['paste', 'b.json'], ['choose', 0], ['delete']],
    listed: [],
    shown: 'b.json',
    files: allThree,
  },
];

describe(`several samples in ${engineName}`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
    await fill(page, '#className', 'repo');
  });
  after(() => browser?.close());

  for (const c of cases) {
    test(c.name, async () => {
      await clearText(page);
      for (const step of c.steps) await act(page, step);
      await previewed(page, c.files);
      assert.deepEqual(await sampleEntries(page), c.listed);
      assert.equal(await textOf(page, '#jsonHeading'), c.listed.length ? `JSON（${c.listed.length} 个样本）` : 'JSON');
      // The clipboard of some engines changes blanks; the document is the same.
      assert.deepEqual(JSON.parse(await editorText(page)), JSON.parse(sampleBytes(c.shown)));
      assert.equal(await textOf(page, '#previewMessage'), '');
      assert.equal(await textOf(page, '#inputMessage'), '');
    });
  }

  test('a failing sample is marked in the list, where it fails, and by Start', async () => {
    await clearText(page);
    await openSamples(page, files('a.json', 'broken.json', 'c.json'));
    const line = '第 2 个样本“broken.json”解析失败，请输入正确的json字符串!';
    const place = '第 4 行第 3 列：缺少逗号或右花括号';
    await waitFor(page, (text) => document.querySelector('#previewMessage').textContent === text, `${line}\n${place}`, {
      what: 'the preview to name the failing sample',
    });
    assert.deepEqual(await sampleEntries(page), ['a.json', 'broken.json（解析失败）', 'c.json']);
    assert.deepEqual(await textsOf(page, '#sampleList li.failed'), ['broken.json（解析失败）']);
    assert.equal(await textOf(page, '#inputMessage'), '');

    // Chosen, its line is marked and the place told; the list keeps the focus.
    await page.click('#sampleList li[data-index="1"]');
    assert.equal(await textOf(page, '#inputMessage'), place);
    assert.deepEqual(await textsOf(page, '#editor .cm-failed-line'), ['  "owner": {"login": "cy"}']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sampleList');

    // Start from the first shows the failing one, and the console names it.
    await page.click('#sampleList li[data-index="0"]');
    assert.equal(await textOf(page, '#inputMessage'), '');
    await shownAfter(page, () => page.click('#start'));
    assert.deepEqual(await textsOf(page, '#console > div'), ['开始解析json字符串', line]);
    assert.equal(await textOf(page, '#sampleList li.chosen'), 'broken.json（解析失败）');
    assert.equal(await editorText(page), sampleBytes('broken.json').toString('utf8'));
    assert.equal(await textOf(page, '#inputMessage'), place);
  });

  test('a JSON Lines file holds a sample a line, and is not offered 格式化', async () => {
    await clearText(page);
    const lines = ['a.json', 'b.json'].map((name) => JSON.stringify(JSON.parse(sampleBytes(name)))).join('\n');
    await openSamples(page, [{ name: 'log.jsonl', bytes: Buffer.from(lines) }]);
    await previewed(page, allThree);
    await waitFor(page, () => !document.querySelector('#format').hasAttribute('aria-busy'), null, { what: '格式化 to be offered or not' });
    assert.equal(await page.evaluate(() => document.querySelector('#format').disabled), true);
    // The same lines in a .json file are one document, which fails.
    await openSamples(page, [{ name: 'log.json', bytes: Buffer.from(lines) }]);
    await waitFor(page, () => document.querySelector('#previewMessage').textContent.includes('第 2 个样本“log.json”'), null, {
      what: 'the document to fail',
    });
    await waitFor(page, () => !document.querySelector('#format').disabled, null, { what: '格式化 to be offered' });
  });
});
