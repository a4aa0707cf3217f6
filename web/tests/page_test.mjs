// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a user meets it, from file:// in headless Chromium.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { cliFile, launchBrowser, openPage, paste, runPage, selectAllText } from './harness.mjs';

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

// The core's tables of styles (run/output_style.cpp) and of options
// (run/conversion_options.cpp), row by row, with what each row implies.
const coreStyles = [
  {
    id: 'objc', label: 'Objective-C (MJExtension)', summary: 'Objective-C with MJExtension', isDefault: true,
    files: [{ extension: '.h', language: 'objc' }, { extension: '.m', language: 'objc' }], implied: [],
  },
  {
    id: 'swift', label: 'Swift (HandyJSON)', summary: 'Swift with HandyJSON', isDefault: false,
    files: [{ extension: '.swift', language: 'swift' }], implied: [],
  },
  {
    id: 'codable', label: 'Swift (Codable)', summary: 'Swift with Codable', isDefault: false,
    files: [{ extension: '.swift', language: 'swift' }], implied: ['validNames', 'allElements'],
  },
];
const coreOptions = [
  { name: 'validNames', cliName: '--valid-names', label: '生成可编译的名称', implies: [] },
  { name: 'allElements', cliName: '--all-elements', label: '读取数组的全部元素', implies: [] },
  { name: 'mergeClasses', cliName: '--merge-classes', label: '合并相同的类', implies: [] },
  { name: 'idiomaticNames', cliName: '--idiomatic-names', label: '惯用的命名', implies: ['validNames'] },
];

// quillmorph-cli --help: the ids of --style, each with whether it is the
// default, and each flag's help, its lines joined.
function cliHelp() {
  const help = spawnSync(cliFile, ['--help']).stdout.toString('utf8');
  const styleLine = /^ {2}--style STYLE +(.*)\.$/m.exec(help)[1];
  const styles = [...styleLine.matchAll(/(\w+)( \(default\))?/g)].filter((m) => m[1] !== 'or').map((m) => [m[1], !!m[2]]);
  const flags = new Map();
  let flag = null;
  for (const line of help.split('\n')) {
    const start = /^ {2}(--[a-z-]+)(?: [A-Z]+)? +(.*)$/.exec(line);
    const more = /^ {20}(\S.*)$/.exec(line);
    if (start) flags.set((flag = start[1]), start[2]);
    else if (more && flag) flags.set(flag, `${flags.get(flag)}\n${more[1]}`);
    else flag = null;
  }
  return { styles, flags };
}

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

  test('offers the core\'s styles and options, each with what it implies, as the command line does', async () => {
    const styles = await page.evaluate(() => window.quillmorph.styles());
    assert.deepEqual(styles, coreStyles);
    const options = await page.evaluate(() => window.quillmorph.options());
    assert.deepEqual(options.map(({ name, cliName, label, implies }) => ({ name, cliName, label, implies })), coreOptions);
    // The pop-up button lists the styles with the default chosen; the
    // boxes are the options, each with its hint.
    const shown = await page.evaluate(() => ({
      styles: [...document.querySelectorAll('#style option')].map((o) => [o.value, o.textContent, o.defaultSelected]),
      chosen: document.querySelector('#style').value,
      boxes: [...document.querySelectorAll('#options input[type=checkbox]')].map((box) => [box.name, box.parentElement.title]),
    }));
    assert.deepEqual(shown.styles, styles.map((s) => [s.id, s.label, s.isDefault]));
    assert.equal(shown.chosen, 'objc');
    assert.deepEqual(shown.boxes, options.map((o) => [o.name, o.hint]));
    // The command line offers the same styles, the same default, and the
    // same flags with the same help.
    const cli = cliHelp();
    assert.deepEqual(cli.styles, styles.map((s) => [s.id, s.isDefault]));
    for (const option of options) {
      assert.ok(option.help, option.name);
      assert.equal(cli.flags.get(option.cliName), option.help, option.cliName);
    }
    // A run that names no style is in the default one.
    const names = await page.evaluate(async () => (await window.quillmorph.convert({ json: '{"a": 1}', className: 'A' })).files.map((f) => f.name));
    assert.deepEqual(names, ['A.h', 'A.m']);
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

  test('a line of 32 KiB of UTF-8 stays in the editor, a line of a byte more goes to the read-only view', async () => {
    // Two-byte characters, so that the line's UTF-16 length is half its
    // bytes: the limit counts bytes, as the window does.
    const line = (bytes) => {
      const twoByte = Math.floor((bytes - 10) / 2);
      return `{"a": "${'é'.repeat(twoByte)}${'x'.repeat(bytes - 9 - 2 * twoByte)}"}`;
    };
    for (const [bytes, large] of [[32 * 1024, false], [32 * 1024 + 1, true]]) {
      await selectAllText(page);
      await paste(page, '#editor .cm-content', line(bytes));
      assert.equal(await page.evaluate(() => !document.querySelector('#largeView').hidden), large, `${bytes} bytes`);
    }
    await page.click('#clearLarge');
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
