// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a user meets it, from file:// in headless Chromium.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openPage, paste, runPage, selectAllText } from './harness.mjs';

const windowExample = `{
  "id": 7,
  "full_name": "quillmorph/quillmorph",
  "description": "JSON → MJExtension / HandyJSON 模型",
  "owner": {
    "login": "ann",
    "site_admin": false
  }
  "topics": ["json", "models"],
  "stargazers_count": 42,
  "license": null
}`;

describe('the page', () => {
  let browser;
  let opened;
  let page;
  before(async () => {
    browser = await launchBrowser();
    opened = await openPage(browser.context);
    page = opened.page;
  });
  after(() => browser?.close());

  test('offers the window\'s inputs in its words', async () => {
    const labels = await page.$$eval('#inputs label', (all) =>
      all.map((l) => [...l.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim()),
    );
    assert.deepEqual(labels, ['类名', '前缀', '输出风格', '生成可编译的名称', '读取数组的全部元素', '合并相同的类', '惯用的命名']);
    const styles = await page.$$eval('#style option', (all) => all.map((o) => [o.value, o.textContent]));
    assert.deepEqual(styles, [['objc', 'Objective-C (MJExtension)'], ['swift', 'Swift (HandyJSON)'], ['codable', 'Swift (Codable)']]);
    assert.equal(await page.textContent('#start'), '开始');
    assert.equal(await page.textContent('#downloadAll'), '下载全部');
  });

  test('a pasted text gives its preview, with colours and line numbers, and Ctrl+Enter starts', async () => {
    await page.fill('#className', 'user');
    await page.fill('#prefix', 'XY');
    await selectAllText(page);
    await paste(page, '#editor .cm-content', '{"id": 7, "profile": {"nick": "k"}}');
    const shown = page.evaluate(() => new Promise((resolve) => window.addEventListener('quillmorph:shown', resolve, { once: true })));
    await page.keyboard.press('Control+Enter');
    await shown;
    assert.deepEqual(await page.$$eval('#fileList li', (all) => all.map((i) => i.textContent)), ['XYUser.h', 'XYUser.m', 'XYProfile.h', 'XYProfile.m']);
    assert.equal(await page.textContent('#fileName'), 'XYUser.h');
    assert.match(await page.textContent('#fileView .cm-content'), /@interface XYUser : NSObject/);
    // The editor's JSON and the preview's Objective-C are coloured.
    assert.ok((await page.$$('#editor .cm-content span[class]')).length > 0);
    assert.ok((await page.$$('#fileView .cm-content span[class]')).length > 0);
    assert.ok((await page.$$('#editor .cm-lineNumbers .cm-gutterElement')).length > 0);
    await page.click('#fileList li:nth-child(4)');
    assert.equal(await page.textContent('#fileName'), 'XYProfile.m');
    assert.match(await page.textContent('#fileView .cm-content'), /@implementation XYProfile/);
    assert.deepEqual(await page.$$eval('#console > div', (all) => all.map((d) => d.textContent)), [
      '开始解析json字符串', '导出XYUser.h', '导出XYUser.m', '导出XYProfile.h', '导出XYProfile.m', '转换完成!',
    ]);
    // The console is white on dark, as in the window.
    const colours = await page.$eval('#console', (c) => [getComputedStyle(c).color, getComputedStyle(c).backgroundColor]);
    assert.deepEqual(colours, ['rgb(255, 255, 255)', 'rgb(32, 33, 36)']);
    assert.equal(await page.isVisible('#warnings'), false);
  });

  test('the name warnings stand under the console', async () => {
    await runPage(page, { text: '{"description": 1, "default": 2, "@type": 3}', className: 'Root' });
    assert.equal(await page.textContent('#warningCount'), '名称警告：3 个名称无法编译');
    const lines = (await page.textContent('#warningList')).split('\n');
    assert.equal(lines.length, 3);
    assert.equal(lines[0], 'Root.description：与 NSObject 的 description 冲突');
    await runPage(page, { text: '{"description": 1}', className: 'Root', validNames: true });
    assert.equal(await page.isVisible('#warnings'), false);
  });

  test('a failure is marked at its line, with the place and the reason under the text, until the next change', async () => {
    const { consoleLines } = await runPage(page, { text: windowExample, className: 'Repo', prefix: 'QM' });
    assert.deepEqual(consoleLines, ['开始解析json字符串', '解析失败，请输入正确的json字符串!']);
    assert.equal(await page.textContent('#inputMessage'), '第 9 行第 3 列：缺少逗号或右花括号');
    assert.equal(await page.textContent('#editor .cm-failed-line'), '  "topics": ["json", "models"],');
    await page.keyboard.type(' ');
    assert.equal(await page.$('#editor .cm-failed-line'), null);
    assert.equal(await page.textContent('#inputMessage'), '');
  });

  test('a large text goes to the read-only view, is converted whole and marked there', async () => {
    const big = `{"items": [${'{"n": 12345, "s": "abcdefgh"},'.repeat(120000)}{"n": 1}], "last": tru}`;
    await runPage(page, { text: big, className: 'Root' });
    assert.equal(await page.isVisible('#largeView'), true);
    assert.equal(await page.isVisible('#editor'), false);
    assert.match(await page.textContent('#largeInfoText'), /^文本较大，只读显示，已完整保留：3\.4 MiB（\d+ 字节），1 行。/);
    assert.match(await page.textContent('#inputMessage'), /^第 1 行第 \d+ 列：无效的字面量，应为 true、false 或 null$/);
    assert.equal(await page.locator('#largeView .large-row.marked').count() > 0, true);
    await page.click('#clearLarge');
    assert.equal(await page.isVisible('#editor'), true);
  });

  test('an opened file loses its byte-order mark; a file that is not UTF-8 leaves the text as it was', async () => {
    const json = '{"id": 1}';
    await page.setInputFiles('#file', { name: 'a.json', mimeType: 'application/json', buffer: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(json)]) });
    await page.waitForFunction((expected) => document.querySelector('#editor .cm-content').textContent === expected, json);
    await page.setInputFiles('#file', { name: 'latin.json', mimeType: 'application/json', buffer: Buffer.from([0x7b, 0xe9, 0x7d]) });
    await page.waitForFunction(() => document.querySelector('#inputMessage').textContent !== '');
    assert.equal(await page.textContent('#inputMessage'), '文件“latin.json”不是 UTF-8 文本，未载入，文本未改变');
    assert.equal(await page.textContent('#editor .cm-content'), json);
  });

  test('loads nothing but its own file and reports no error', () => {
    const foreign = opened.requests.filter((url) => !url.startsWith('file:') && !url.startsWith('blob:'));
    assert.deepEqual(foreign, []);
    assert.deepEqual(opened.errors, []);
  });
});
