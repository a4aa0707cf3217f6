// SPDX-License-Identifier: GPL-3.0-or-later
// The page's choices in the command line's settings file: read by the core
// exactly as quillmorph-cli reads one, with the same place and reason for a
// broken file; exported, imported into every control, and kept in the
// browser only while 记住这些选项 is checked.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { cliFile, download, engineName, fill, launchBrowser, openPage, runApi, setOption, textOf, waitFor } from './harness.mjs';

const kStorageKey = 'quillmorph.choices';

// quillmorph-cli with `bytes` as the project's .quillmorph.json of its
// output folder, in a home of its own: its exit status, standard error and
// files.
function cliWithProjectFile(bytes, json, scratch) {
  const home = mkdtempSync(path.join(scratch, 'home-'));
  const project = path.join(home, 'project');
  mkdirSync(project);
  const file = path.join(project, '.quillmorph.json');
  writeFileSync(file, bytes);
  const out = path.join(project, 'out');
  const env = { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), XDG_CONFIG_DIRS: path.join(home, 'etc') };
  // From a file: a command that stops on its settings reads no standard input.
  const input = path.join(home, 'input.json');
  writeFileSync(input, json);
  const run = spawnSync(cliFile, ['--class', 'Root', '--out', out, input], { env });
  if (run.error) throw run.error;
  const files = new Map();
  if (run.status === 0) for (const name of readdirSync(out).sort()) files.set(name, readFileSync(path.join(out, name)));
  return { status: run.status, stderr: run.stderr.toString('utf8'), file, files };
}

// Settings files, each as bytes: read alike, or refused alike.
const files = [
  { name: 'every kind of choice', text: '{"style": "codable", "prefix": "XY", "let": true, "public": true, "conformances": ["Hashable", "Sendable"], "author": "Ann"}' },
  { name: 'a byte-order mark and idiomatic names', bytes: Buffer.from('\xEF\xBB\xBF{"idiomaticNames": true, "style": "swift"}', 'latin1') },
  { name: 'nothing given', text: '{}' },
  { name: 'a trailing comma', text: '{"let": true,}' },
  { name: 'a comment', text: '{\n  "let": true // mine\n}' },
  { name: 'bytes that are not UTF-8', bytes: Buffer.from('{"author": "\xFF"}', 'latin1') },
  { name: 'an array', text: '[{"let": true}]' },
  { name: 'an unknown key', text: '{\n  "style": "swift",\n  "publik": true\n}' },
  { name: 'the flag\'s spelling', text: '{"valid-names": true}' },
  { name: 'a key twice', text: '{"let": true, "let": false}' },
  { name: 'a flag as a text', text: '{"public": "yes"}' },
  { name: 'a list as a text', text: '{"conformances": "Hashable"}' },
  { name: 'a word of no list', text: '{"conformances": ["名字", "Hashible"]}' },
  { name: 'an unknown style', text: '{"style": "java"}' },
  { name: 'larger than a settings file', text: `{"author": "${'a'.repeat(1 << 20)}"}` },
];

const json = '{"id": 7, "tags": ["a"], "owner": {"login": "k", "since": "2024-05-01T10:00:00Z"}}';

describe(`settings files in ${engineName}`, () => {
  let browser;
  let page;
  let scratch;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
    scratch = mkdtempSync(path.join(tmpdir(), 'qm-choices-'));
  });
  after(async () => {
    await browser?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  });

  test('the core reads a settings file as the command line does, and the same choices give the same files', async () => {
    for (const file of files) {
      const bytes = file.bytes ?? Buffer.from(file.text);
      const read = await page.evaluate(
        (base64) => window.quillmorph.readChoices(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))),
        bytes.toString('base64'),
      );
      const cli = cliWithProjectFile(bytes, json, scratch);
      if (read.error) {
        assert.equal(cli.status, 2, file.name);
        const where = cli.stderr.startsWith(`quillmorph-cli: cannot read ${cli.file}: `) ? `cannot read ${cli.file}: ` : `${cli.file}: `;
        assert.equal(cli.stderr, `quillmorph-cli: ${where}${read.error.cliMessage}\n`, file.name);
        if (read.error.line) assert.match(read.error.message, new RegExp(`^第 ${read.error.line} 行第 ${read.error.column} 列：`), file.name);
        assert.equal(read.choices, null, file.name);
        continue;
      }
      assert.equal(cli.status, 0, `${file.name}: ${cli.stderr}`);
      // Every choice is given, under convert's names, and the file's text
      // reads back to the same choices.
      const api = await runApi(page, { text: json, className: 'Root', ...read.choices });
      assert.deepEqual([...api.files.keys()], [...cli.files.keys()], file.name);
      for (const [name, bytes] of cli.files) assert.ok(bytes.equals(api.files.get(name)), `${file.name}: ${name}`);
      const again = await page.evaluate((text) => window.quillmorph.readChoices(text), read.text);
      assert.deepEqual(again, { ...read, error: null }, file.name);
    }
  });

  test('导出选项 saves the controls\' choices as the file the core writes', async () => {
    await fill(page, '#style', 'codable');
    await fill(page, '#prefix', 'QM');
    await fill(page, 'input[name=author]', 'Ann');
    for (const name of ['let', 'conformances:Sendable']) await setOption(page, name, true);
    const saved = await download(browser, () => page.click('#exportChoices'));
    assert.equal(saved.name, 'quillmorph.json');
    const text = saved.bytes.toString('utf8');
    const read = await page.evaluate((text) => window.quillmorph.readChoices(text), text);
    assert.equal(read.text, text);
    // The file's own order is in its text; WebDriver carries objects in no
    // order.
    assert.match(text, /^\{\n  "style": "codable",\n  "prefix": "QM",\n  "validNames": false,\n/);
    assert.deepEqual(
      Object.fromEntries(Object.entries(read.choices).filter(([, value]) => value !== false && value !== '' && !(Array.isArray(value) && !value.length))),
      { style: 'codable', prefix: 'QM', author: 'Ann', let: true, conformances: ['Sendable'] },
    );
    assert.equal(await textOf(page, '#choicesMessage'), '');
  });

  test('导入选项… sets every control, and a broken file changes none', async () => {
    const controls = () => ({
      style: document.querySelector('#style').value,
      prefix: document.querySelector('#prefix').value,
      author: document.querySelector('input[name=author]').value,
      // The user's choices: what the style implies stands checked and disabled.
      on: [...document.querySelectorAll('#options input[type=checkbox]')].filter((box) => box.checked && !box.disabled).map((box) => box.name),
      message: document.querySelector('#choicesMessage').textContent,
    });
    const dir = mkdtempSync(path.join(scratch, 'import-'));
    const choose = async (name, text) => {
      writeFileSync(path.join(dir, name), text);
      await page.uploadFile('#choicesFile', path.join(dir, name));
    };
    await fill(page, '#style', 'swift');
    await fill(page, '#prefix', 'Old');
    await fill(page, 'input[name=author]', 'Bob');
    await setOption(page, 'maps', true);

    await choose('broken.json', '{"let": true,}');
    await waitFor(page, () => document.querySelector('#choicesMessage').textContent, null, { what: 'the broken file to be told' });
    const kept = await page.evaluate(controls);
    assert.equal(kept.message, '选项文件“broken.json”第 1 行第 14 列：逗号后不能直接结束');
    assert.deepEqual({ ...kept, message: '' }, { style: 'swift', prefix: 'Old', author: 'Bob', on: kept.on, message: '' });
    assert.ok(kept.on.includes('maps'));

    await choose('project.json', '{"style": "codable", "public": true, "conformances": ["Hashable"]}');
    await waitFor(page, () => document.querySelector('#style').value === 'codable', null, { what: 'the file to be imported' });
    assert.deepEqual(await page.evaluate(controls), { style: 'codable', prefix: '', author: '', on: ['public', 'conformances:Hashable'], message: '' });
  });

  test('记住这些选项 keeps the choices in the browser only while it is checked', async () => {
    const shown = (p) =>
      p.evaluate(() => ({
        remember: document.querySelector('#rememberChoices').checked,
        style: document.querySelector('#style').value,
        prefix: document.querySelector('#prefix').value,
        let: document.querySelector('input[name=let]').checked,
        message: document.querySelector('#choicesMessage').textContent,
      }));
    const stored = (p) => p.evaluate((key) => localStorage.getItem(key), kStorageKey);
    const defaults = { remember: false, style: 'objc', prefix: '', let: false, message: '' };
    await page.evaluate((key) => localStorage.removeItem(key), kStorageKey);

    // By default nothing is kept.
    let first = await openPage(browser);
    await fill(first, '#prefix', 'XY');
    await setOption(first, 'let', true);
    assert.equal(await stored(first), null);
    await first.close();
    first = await openPage(browser);
    assert.deepEqual(await shown(first), defaults);

    // Checked, every change is kept at once, in the file's format.
    await fill(first, '#style', 'swift');
    await first.click('#rememberChoices');
    await waitFor(first, (key) => localStorage.getItem(key)?.includes('"style": "swift"'), kStorageKey, { what: 'the choices kept' });
    await fill(first, '#prefix', 'XZ');
    await setOption(first, 'let', true);
    await waitFor(first, (key) => /"prefix": "XZ"[\s\S]*"let": true/.test(localStorage.getItem(key)), kStorageKey, { what: 'a change kept' });
    const text = await stored(first);
    assert.equal((await first.evaluate((text) => window.quillmorph.readChoices(text), text)).text, text);
    await first.close();

    const second = await openPage(browser);
    assert.deepEqual(await shown(second), { remember: true, style: 'swift', prefix: 'XZ', let: true, message: '' });
    // Unchecked, nothing is left.
    await second.click('#rememberChoices');
    await waitFor(second, (key) => localStorage.getItem(key) === null, kStorageKey, { what: 'the choices to go' });
    await fill(second, '#prefix', 'AB');
    assert.equal(await stored(second), null);
    await second.close();

    // What cannot be used is told, and the page starts with its defaults.
    await page.evaluate((key) => localStorage.setItem(key, '{"prefix": 1}'), kStorageKey);
    const third = await openPage(browser);
    assert.deepEqual(await shown(third), { ...defaults, message: '未恢复记住的选项：第 1 行第 12 列："prefix" 应为双引号括起的文本' });
    await third.evaluate((key) => localStorage.removeItem(key), kStorageKey);
    await third.close();
  });
});
