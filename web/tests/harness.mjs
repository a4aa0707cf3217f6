// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the page in the engine QM_ENGINE names
// (./engines.mjs), the command line on the same input, and the page's API
// and buttons driven from here.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';
import { engineName, launchBrowser, pageUrl } from './engines.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const htmlFile = process.env.QM_WEB_HTML ?? path.join(root, 'build-web/quillmorph.html');
export const cliFile = process.env.QM_CLI ?? path.join(root, 'build/cli/quillmorph-cli');

export { engineName, launchBrowser, pageUrl };

// Asks fn(arg) in the page until it gives something true, and returns it.
export async function waitFor(page, fn, arg, { timeout = 60_000, what = String(fn) } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${engineName}: still waiting after ${timeout} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The page from file://, once it is ready: its core answers and its form
// is filled. Its requests and errors are kept (page.requests, page.errors).
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl(htmlFile));
  await waitFor(page, () => document.documentElement.dataset.ready, null, { what: 'the page to be ready' });
  return page;
}

// Reads a selector's text, or every match's (all).
export const textOf = (page, selector) => page.evaluate((selector) => document.querySelector(selector)?.textContent ?? null, selector);
export const textsOf = (page, selector) =>
  page.evaluate((selector) => [...document.querySelectorAll(selector)].map((element) => element.textContent), selector);
export const isShown = (page, selector) =>
  page.evaluate((selector) => {
    const element = document.querySelector(selector);
    return !!element && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  }, selector);

// A field's value as a script sets it, with the input event the page would
// see from typing; what is typed into fields is not what these tests test.
export function fill(page, selector, value) {
  return page.evaluate(
    ({ selector, value }) => {
      const field = document.querySelector(selector);
      field.value = value;
      field.dispatchEvent(new Event('input', { bubbles: true }));
      field.dispatchEvent(new Event('change', { bubbles: true }));
    },
    { selector, value },
  );
}

// Sets an option's box (by its name: validNames, conformances:Hashable)
// as a user does: its group's button opens the panel, the box is clicked,
// and the button closes the panel again. A box that the style or another
// option implies cannot be changed and is left as it is.
export async function setOption(page, name, on) {
  const selector = `input[name="${name}"]`;
  const box = await page.evaluate((selector) => {
    const input = document.querySelector(selector);
    return { checked: input.checked, disabled: input.disabled, button: input.closest('.option-group').querySelector('button').id };
  }, selector);
  if (box.checked === on || box.disabled) return;
  await page.click(`#${box.button}`);
  await page.click(selector);
  await page.click(`#${box.button}`);
}

const lines = (text) => text.split('\n').slice(0, -1);

// quillmorph-cli on the bytes into a fresh folder: its console lines, its
// files and its warning lines; `flags` are the options that are on, by the
// API's names (validNames gives --valid-names).
export function runCli({ bytes, className, prefix = '', style = 'objc', flags = {} }) {
  const dir = mkdtempSync(path.join(tmpdir(), 'qm-cli-'));
  try {
    // The inputs given alone: no settings file of the machine's.
    const args = ['--no-config', '--class', className, '--prefix', prefix, '--style', style, '--out', dir];
    for (const [name, value] of Object.entries(flags)) {
      const flag = `--${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`;
      if (Array.isArray(value)) args.push(flag, value.join(','));
      else if (typeof value === 'string') args.push(flag, value);
      else if (value) args.push(flag);
    }
    const run = spawnSync(cliFile, args, { input: bytes, maxBuffer: 1 << 28 });
    if (run.error) throw run.error;
    const files = new Map();
    for (const name of readdirSync(dir).sort()) files.set(name, readFileSync(path.join(dir, name)));
    const stderr = run.stderr.toString('utf8');
    return {
      folderUrl: `file://${dir}/`,
      status: run.status,
      lines: lines(run.stdout.toString('utf8')),
      files,
      warnings: lines(stderr).filter((line) => line.startsWith('warning: ')),
      stderr,
    };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// window.quillmorph.convert in the page; json goes in as the bytes given,
// or as the string given.
export async function runApi(page, { bytes, text, ...options }) {
  const result = await page.evaluate(
    async ({ base64, text, options }) => {
      const json = text ?? Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const result = await window.quillmorph.convert({ json, ...options });
      const toBase64 = (b) => {
        let s = '';
        for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode(...b.subarray(i, i + 0x8000));
        return btoa(s);
      };
      return { ...result, files: result.files.map((f) => ({ name: f.name, base64: toBase64(f.bytes) })) };
    },
    { base64: bytes ? Buffer.from(bytes).toString('base64') : null, text: text ?? null, options },
  );
  result.files = new Map(result.files.sort((a, b) => (a.name < b.name ? -1 : 1)).map((f) => [f.name, Buffer.from(f.base64, 'base64')]));
  return result;
}

// A paste as a user makes one: the text is copied with Ctrl+C from a text
// area made for it, and pasted with Ctrl+V into the element, so that the
// page gets the engine's own paste event with the clipboard's text: a
// paste event made by a script reaches the page without its data in
// Firefox.
export async function paste(page, selector, text) {
  await page.evaluate((text) => {
    const area = document.body.appendChild(document.createElement('textarea'));
    area.id = 'qmClipboard';
    area.value = text;
    area.focus();
    area.select();
  }, text);
  await page.press('Control+c');
  await page.evaluate((selector) => {
    document.getElementById('qmClipboard').remove();
    document.querySelector(selector).focus();
  }, selector);
  await page.press('Control+v');
}

// Resolves once the page has shown a run, started by start().
export async function shownAfter(page, start) {
  await page.evaluate(() => {
    window.qmShown = false;
    window.addEventListener('quillmorph:shown', () => (window.qmShown = true), { once: true });
  });
  await start();
  await waitFor(page, () => window.qmShown, null, { what: 'the run to be shown' });
}

// The names in the preview's list once they are `names`, the preview
// having followed a change by itself.
export const previewed = (page, names) =>
  waitFor(
    page,
    (names) => JSON.stringify([...document.querySelectorAll('#fileList li')].map((item) => item.textContent)) === JSON.stringify(names),
    names,
    { what: `the preview of ${names.join(', ') || 'no file'}` },
  );

// Runs ahead of the page's script: keeps the page's worker in reach
// (qmWorker), holds back the runs sent to it while qmHold is set (qmHeld,
// each with its transfer list) until qmRelease() sends them on, counts the
// runs sent (qmRuns) and the previews shown (qmPreviews).
export const workerWatcher = `
window.qmHeld = [];
window.qmRuns = 0;
window.qmPreviews = 0;
window.addEventListener('quillmorph:previewed', () => window.qmPreviews++);
window.Worker = class extends Worker {
  constructor(...args) {
    super(...args);
    window.qmWorker = this;
    this.addEventListener('message', (event) => {
      if (event.data?.ready) window.qmVersion = event.data.version;
    });
  }
  postMessage(message, transfer) {
    if (message?.convert !== undefined) window.qmRuns++;
    if (window.qmHold && message?.convert !== undefined) window.qmHeld.push([message, transfer]);
    else super.postMessage(message, transfer);
  }
  postNow(message, transfer) {
    super.postMessage(message, transfer);
  }
};
window.qmRelease = () => {
  for (const [message, transfer] of window.qmHeld.splice(0)) qmWorker.postNow(message, transfer);
};`;

// The page's file with `script` run ahead of its own, written into `dir`.
export function watchedPage(dir, script) {
  const file = path.join(dir, 'watched.html');
  writeFileSync(file, readFileSync(htmlFile, 'utf8').replace('<script>', () => `<script>${script}</script><script>`));
  return file;
}

// The file a click saved into the browser's download folder: its name and
// bytes, once no part of it is still being written.
export async function download(browser, click) {
  for (const name of readdirSync(browser.downloads)) rmSync(path.join(browser.downloads, name), { force: true });
  await click();
  const deadline = Date.now() + 30_000;
  for (;;) {
    const names = readdirSync(browser.downloads);
    const partial = names.some((name) => /\.(crdownload|part|wkdownload|download)$/.test(name) || name.startsWith('.'));
    if (names.length === 1 && !partial && statSync(path.join(browser.downloads, names[0])).size > 0) {
      const file = path.join(browser.downloads, names[0]);
      const bytes = readFileSync(file);
      rmSync(file);
      return { name: names[0], bytes };
    }
    if (Date.now() > deadline) throw new Error(`${engineName}: no download after 30 s (the folder holds ${JSON.stringify(names)})`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The page's own way: the fields, a paste into the editor, Start, and the
// files the 下载全部 button saves.
export async function runPage(page, browser, { text, className, prefix = '', style = 'objc', validNames = false }) {
  await fill(page, '#className', className);
  await fill(page, '#prefix', prefix);
  await fill(page, '#style', style);
  await setOption(page, 'validNames', validNames);
  await clearText(page);
  await paste(page, '#editor .cm-content', text);
  await shownAfter(page, () => page.click('#start'));
  const consoleLines = await textsOf(page, '#console > div');
  const listed = await page.evaluate(() =>
    [...document.querySelectorAll('#fileList li')].map((i) => ({ text: i.textContent, failed: i.classList.contains('failed') })),
  );
  let zip = null;
  if (await page.evaluate(() => !document.querySelector('#downloadAll').disabled)) {
    const saved = await download(browser, () => page.click('#downloadAll'));
    zip = { name: saved.name, files: new Map(Object.entries(unzipSync(saved.bytes)).sort()) };
  }
  return { consoleLines, listed, zip };
}

// Empties the editor (or the large view, with 清除) and leaves it focused.
export async function clearText(page) {
  if (await isShown(page, '#largeView')) await page.click('#clearLarge');
  await page.evaluate(() => document.querySelector('#editor .cm-content').focus());
  await page.press('Control+a');
  await page.press('Delete');
}

// A file opened with 打开文件…: written to a scratch folder, which goes when
// the tests end, and handed to the file chooser's input as a user picks it.
let openedFiles = null;
export async function openFile(page, name, bytes) {
  if (!openedFiles) {
    openedFiles = mkdtempSync(path.join(tmpdir(), 'qm-open-'));
    process.once('exit', () => rmSync(openedFiles, { recursive: true, force: true }));
  }
  const dir = mkdtempSync(path.join(openedFiles, 'f-'));
  const file = path.join(dir, name);
  writeFileSync(file, bytes);
  await page.uploadFile('#file', file);
}

// The hostile-names document of tests/generate/hostile_names_test.cpp,
// made from its members exactly as that test makes it.
export function hostileJson() {
  const source = readFileSync(path.join(root, 'tests/generate/hostile_names_test.cpp'), 'utf8');
  const members = source.match(/kHostileMembers = R"\(([\s\S]*?)\)";/)[1];
  return `{${members}, "data": {"data": {"data": {${members}}}},\n      "list": [{${members}}]}`;
}
