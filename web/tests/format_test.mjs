// SPDX-License-Identifier: GPL-3.0-or-later
// 格式化 on the page, in the engine QM_ENGINE names: the text re-indented in
// the editor as one step to undo, every token as written; a minified text
// moved from the large view into the editor when its result suits it; a
// text that is no JSON document marked as a run marks it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { clearText, engineName, isShown, launchBrowser, openFile, openPage, paste, runPage, textOf, textsOf, waitFor } from './harness.mjs';

// The editor's document exactly, CRs included, through the view CodeMirror
// keeps on its content element; and its caret.
const editorText = (page) => page.evaluate(() => document.querySelector('#editor .cm-content').cmView.rootView.view.state.doc.toString());
const editorCaret = (page) =>
  page.evaluate(() => document.querySelector('#editor .cm-content').cmView.rootView.view.state.selection.main.head);
const putCaret = (page, at) =>
  page.evaluate((at) => document.querySelector('#editor .cm-content').cmView.rootView.view.dispatch({ selection: { anchor: at } }), at);

// Waits for the page to say whether 格式化 is offered, and tells it.
async function offered(page) {
  await waitFor(page, () => !document.querySelector('#format').hasAttribute('aria-busy'), null, { what: '格式化 to be offered or not' });
  return page.evaluate(() => !document.querySelector('#format').disabled);
}

// 格式化 by the shortcut or the button, until the page has shown its result.
async function format(page, how) {
  await page.evaluate(() => {
    window.qmFormatted = false;
    window.addEventListener('quillmorph:formatted', () => (window.qmFormatted = true), { once: true });
  });
  if (how === 'button') await page.click('#format');
  else await page.press('Control+Shift+F');
  await waitFor(page, () => window.qmFormatted, null, { what: 'the text to be formatted' });
}

// The text in the editor, focused, with nothing to undo before it: pasted,
// or opened from a file, which keeps every byte, where a paste through a
// text area loses CRs, and WebKitGTK's clipboard no-break spaces.
async function enter(page, text, { file = false } = {}) {
  await clearText(page);
  if (file) await openFile(page, 'text.json', Buffer.from(text));
  else await paste(page, '#editor .cm-content', text);
  await waitFor(page, () => !document.querySelector('#largeView').hidden || document.querySelector('#editor .cm-content').textContent !== '', null, {
    what: 'the text to be entered',
  });
  await page.evaluate(() => document.querySelector('#largeView').hidden && document.querySelector('#editor .cm-content').focus());
}

// `{"items": [0, 1, ...]}` on one line, and as 格式化 lays it out.
function numbers(count) {
  const items = [...Array(count).keys()];
  return {
    minified: `{"items": [${items.join(', ')}]}`,
    formatted: `{\n  "items": [\n${items.map((i) => `    ${i}`).join(',\n')}\n  ]\n}`,
  };
}

describe(`格式化 in ${engineName}`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
  });
  after(() => browser?.close());

  test('re-indents the editor\'s text in one step to undo, every key, value, escape and number as written', async () => {
    const cases = [
      ['Control+Shift+F', '{"id":7,"tags":["a","b"],"owner":{}}', '{\n  "id": 7,\n  "tags": [\n    "a",\n    "b"\n  ],\n  "owner": {}\n}'],
      [
        'button',
        String.raw`{"s":"\u00e9\"\\\ud83d\ude00","n":[1E+2,-0,0.10]}`,
        String.raw`{
  "s": "\u00e9\"\\\ud83d\ude00",
  "n": [
    1E+2,
    -0,
    0.10
  ]
}`,
      ],
      ['Control+Shift+F', '{\r\n"a":1,\t"b":2}\r\n', '{\r\n  "a": 1,\r\n  "b": 2\r\n}\r\n'],
      ['button', '{"名字":"\u00a0\u2028😀"}', '{\n  "名字": "\u00a0\u2028😀"\n}'],
      ['Control+Shift+F', '[{"a":1}]', '[\n  {\n    "a": 1\n  }\n]'],
    ];
    for (const [how, text, expected] of cases) {
      await enter(page, text, { file: true });
      assert.equal(await editorText(page), text, 'opened as it is');
      assert.equal(await offered(page), true);
      await format(page, how);
      assert.equal(await editorText(page), expected, text);
      assert.equal(await isShown(page, '#largeView'), false);
      assert.equal(await textOf(page, '#inputMessage'), '');
      // One undo brings the text back; there is nothing before it.
      await page.press('Control+z');
      assert.equal(await editorText(page), text, `${text}, undone`);
      await page.press('Control+z');
      assert.equal(await editorText(page), text, `${text}, undone once only`);
    }
  });

  test('keeps the caret at its character', async () => {
    const text = '{"a":1,"bcd":[2,3]}';
    await enter(page, text);
    await putCaret(page, text.indexOf('cd'));
    await format(page, 'Control+Shift+F');
    const formatted = await editorText(page);
    assert.equal(formatted, '{\n  "a": 1,\n  "bcd": [\n    2,\n    3\n  ]\n}');
    assert.equal(await editorCaret(page), formatted.indexOf('cd'));
  });

  test('a text that is no JSON document stays, and is marked as Start marks it', async () => {
    const cases = [
      [String.raw`{"a": "\ud800"}`, '第 1 行第 14 列：\\u 转义的代理项不成对'],
      ['{\n  "a": 1,\n}', '第 3 行第 1 列：逗号后不能直接结束'],
      ['\n 42', '第 2 行第 2 列：顶层必须是 JSON 对象'],
    ];
    for (const [text, message] of cases) {
      await enter(page, text);
      const consoleLines = await textsOf(page, '#console > div');
      await format(page, 'button');
      assert.equal(await editorText(page), text);
      assert.equal(await textOf(page, '#inputMessage'), message);
      const marked = await textsOf(page, '#editor .cm-failed-line');
      assert.equal(marked.length, 1);
      assert.deepEqual(await textsOf(page, '#console > div'), consoleLines, 'formatting is no run');
      await runPage(page, browser, { text, className: 'Root' });
      assert.equal(await textOf(page, '#inputMessage'), message);
      assert.deepEqual(await textsOf(page, '#editor .cm-failed-line'), marked);
    }
  });

  test('a minified text in the large view goes formatted into the editor; one whose result the editor would not take is not offered', async () => {
    const small = numbers(12000);
    await enter(page, small.minified);
    assert.equal(await isShown(page, '#largeView'), true);
    assert.equal(await offered(page), true);
    await format(page, 'Control+Shift+F');
    assert.equal(await isShown(page, '#largeView'), false);
    assert.equal(await editorText(page), small.formatted);
    assert.equal(await editorCaret(page), 0);
    // Its result takes more than the editor's 3 MiB.
    const large = numbers(420000);
    await enter(page, large.minified);
    assert.equal(await isShown(page, '#largeView'), true);
    assert.equal(await offered(page), false);
    await page.evaluate(() => document.querySelector('#largeView').focus());
    await page.press('Control+Shift+F');
    assert.equal(await isShown(page, '#largeView'), true);
    assert.equal(await textOf(page, '#inputMessage'), '');
    // Emptied, the text is the editor's, where 格式化 is offered again.
    await page.click('#clearLarge');
    assert.equal(await offered(page), true);
  });
});
