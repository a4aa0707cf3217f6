// SPDX-License-Identifier: GPL-3.0-or-later
// For a table of inputs, the page gives exactly what quillmorph-cli gives:
// the API's console lines, files and warnings, and the files of the zip
// that 下载全部 saves, byte for byte.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { engineName, hostileJson, launchBrowser, openPage, runApi, runCli, runPage } from './harness.mjs';

const readme = '{"id": 7, "profile": {"nick": "k"}}';

// A document of several megabytes: a page of users with nested objects,
// lists, escapes, non-ASCII texts, numbers of every kind and nulls.
function severalMegabytes() {
  const users = [];
  for (let i = 0; users.length < 9000; i++) {
    users.push({
      id: i,
      login: `user_${i}`,
      name: ['Zoë', 'München', '東京', 'naïve', 'tab\there', 'quote "q"'][i % 6],
      score: i / 7,
      active: i % 2 === 0,
      manager: null,
      profile: { bio: 'línea\nnueva', links: [{ rel: 'self', href: `https://example.invalid/u/${i}` }], stats: { followers: i * 3, ratio: 0.5 } },
      tags: ['a', 'b', 'c'],
    });
  }
  return JSON.stringify({ page: 1, per_page: users.length, users }, null, 2).replaceAll('\n', '\r\n');
}

const refusedNames = `{"a/b": {"x": 1}, "${'k'.repeat(300)}": {"y": 2}, "ok": {"z": 3}}`;
const broken = '{\n  "id": 7,\n  "full_name": "quillmorph/quillmorph",\n  "owner": {\n    "login": "ann"\n  }\n  "topics": ["json"]\n}';

const cases = [
  { name: 'README example, Objective-C', text: readme, className: 'user', prefix: 'XY', ui: true },
  { name: 'README example, Swift', text: readme, className: 'user', prefix: 'XY', style: 'swift', ui: true },
  { name: 'README example, Codable', text: readme, className: 'user', prefix: 'XY', style: 'codable', ui: true },
  ...['', 'XY'].flatMap((prefix) =>
    ['objc', 'swift', 'codable'].flatMap((style) =>
      [false, true].map((validNames) => ({
        name: `hostile names, ${style}, prefix "${prefix}", ${validNames ? 'valid names' : 'default'}`,
        text: hostileJson(),
        className: 'root',
        prefix,
        style,
        validNames,
        ui: prefix === 'XY',
      })),
    ),
  ),
  // The options of the models, each alone and all at once, on a document
  // whose arrays differ from element to element.
  ...[
    { allElements: true },
    { mergeClasses: true },
    { idiomaticNames: true },
    { allElements: true, mergeClasses: true, idiomaticNames: true },
    // The types' and the declarations' options, a list and a text among them.
    { specificTypes: true, maps: true, enums: true, required: true, nullability: true },
    { idiomaticNames: true, let: true, public: true, conformances: ['Hashable', 'Sendable'], author: 'Ann\nLee' },
  ].flatMap(
    (flags) =>
      ['objc', 'swift', 'codable'].map((style) => ({
        name: `${Object.keys(flags).join(' + ')}, ${style}`,
        text: '{"hourly_items": [{"id": 1, "pop": 0, "user_name": "a", "tags": [[1, 2]]},' +
          ' {"id": 2, "pop": 0.07, "rain": {"1h": 0.2}, "value": "x"}, {"value": 3}],' +
          ' "owner": {"login": "a", "site_admin": false}, "sender": {"login": "b", "site_admin": true}}',
        className: 'payment_intent',
        style,
        flags,
      })),
  ),
  { name: 'a leading byte-order mark', bytes: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(readme)]), className: 'user', prefix: 'XY' },
  { name: 'a broken text', text: broken, className: 'Repo', error: { line: 7, column: 3, reason: '缺少逗号或右花括号' }, ui: true },
  { name: 'names a disk refuses', text: refusedNames, className: 'Root', failures: 4, ui: true },
  { name: 'an empty class name', text: readme, className: ' \n ' },
  { name: 'several megabytes, CR LF', text: severalMegabytes(), className: 'Page', style: 'swift', ui: true },
  // A lone surrogate in the page's string reaches the reader as the bytes
  // of its code unit, which the command line refuses at that place too.
  { name: 'a lone surrogate', text: '{"a": 1,\n "b": "x\ud800y"}', bytes: Buffer.from([...Buffer.from('{"a": 1,\n "b": "x'), 0xed, 0xa0, 0x80, ...Buffer.from('y"}')]), className: 'Root', error: { line: 2, column: 9, reason: '不是有效的 UTF-8 字符' } },
];

describe(`the page in ${engineName} against quillmorph-cli`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
  });
  after(() => browser?.close());

  for (const c of cases) {
    test(c.name, async () => {
      const bytes = c.bytes ?? Buffer.from(c.text, 'utf8');
      const options = { className: c.className, prefix: c.prefix ?? '', style: c.style ?? 'objc' };
      const flags = { ...(c.flags ?? {}), ...(c.validNames ? { validNames: true } : {}) };
      const cli = runCli({ bytes, ...options, flags });
      const apiOptions = { ...options, folderUrl: cli.folderUrl, ...flags };

      // The bytes, and the text as a string where there is one.
      const inputs = [{ bytes }];
      if (c.text !== undefined) inputs.push({ text: c.text });
      for (const input of inputs) {
        const api = await runApi(page, { ...input, ...apiOptions });
        assert.deepEqual(api.lines, cli.lines);
        assert.deepEqual([...api.files.keys()], [...cli.files.keys()]);
        for (const [name, content] of cli.files) assert.ok(api.files.get(name).equals(content), `${name} differs`);
        assert.deepEqual(api.warnings.map((w) => w.line), cli.warnings);
        const failedLines = cli.lines.filter((l) => l.endsWith('失败'));
        assert.equal(failedLines.length, c.failures ?? 0);
        assert.equal(api.failed.length, failedLines.length);
        if (c.error) {
          // The command line tells the same place on standard error.
          assert.match(cli.stderr, new RegExp(`^quillmorph-cli: line ${c.error.line}, column ${c.error.column}: `, 'm'));
          assert.deepEqual({ line: api.error.line, column: api.error.column, reason: api.error.reason }, c.error);
          assert.equal(api.error.message, `第 ${c.error.line} 行第 ${c.error.column} 列：${c.error.reason}`);
        } else {
          assert.equal(api.error, null);
        }
      }

      if (!c.ui) return;
      const shown = await runPage(page, browser, { text: c.text, ...options, validNames: c.validNames ?? false });
      assert.deepEqual(shown.consoleLines, cli.lines.map((line) => line.replace(cli.folderUrl, '')));
      if (cli.files.size === 0) {
        assert.equal(shown.zip, null);
        return;
      }
      assert.equal(shown.zip.name, '__ModelResult.zip');
      assert.deepEqual([...shown.zip.files.keys()], [...cli.files.keys()]);
      for (const [name, content] of cli.files) assert.ok(Buffer.from(shown.zip.files.get(name)).equals(content), `${name} differs in the zip`);
      // A refused name is listed as failed and is in no zip.
      const failed = shown.listed.filter((item) => item.failed).length;
      assert.equal(failed, cli.lines.filter((l) => l.endsWith('失败')).length);
    });
  }
});
