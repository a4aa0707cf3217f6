// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the page in headless Chromium, the command
// line on the same input, and the page's API and buttons driven from here.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';
import { launchBrowser, pageUrl } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const htmlFile = process.env.QM_WEB_HTML ?? path.join(root, 'build-web/quillmorph.html');
export const cliFile = process.env.QM_CLI ?? path.join(root, 'build/cli/quillmorph-cli');

export { launchBrowser, pageUrl };

// The page from file://, once its core is ready. Every request it makes is
// kept, to show that it reaches nothing beyond its own file.
export async function openPage(context) {
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(pageUrl(htmlFile));
  await page.waitForSelector('html[data-ready]');
  return { page, requests, errors };
}

const lines = (text) => text.split('\n').slice(0, -1);

// quillmorph-cli --out into a fresh folder; its console lines, its files
// and its warning lines.
// quillmorph-cli on the bytes; `flags` are the options that are on, by the
// API's names (validNames gives --valid-names).
export function runCli({ bytes, className, prefix = '', style = 'objc', flags = {} }) {
  const dir = mkdtempSync(path.join(tmpdir(), 'qm-cli-'));
  try {
    const args = ['--class', className, '--prefix', prefix, '--style', style, '--out', dir];
    for (const [name, on] of Object.entries(flags))
      if (on) args.push(`--${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`);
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
    { base64: bytes ? Buffer.from(bytes).toString('base64') : null, text, options },
  );
  result.files = new Map(result.files.sort((a, b) => (a.name < b.name ? -1 : 1)).map((f) => [f.name, Buffer.from(f.base64, 'base64')]));
  return result;
}

// A paste of `text` into the element, as the browser delivers one.
export async function paste(page, selector, text) {
  await page.evaluate(
    ({ selector, text }) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.querySelector(selector).dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    },
    { selector, text },
  );
}

// The page's own way: the fields, a paste into the editor, Start, and the
// files the 下载全部 button saves.
export async function runPage(page, { text, className, prefix = '', style = 'objc', validNames = false }) {
  await page.fill('#className', className);
  await page.fill('#prefix', prefix);
  await page.selectOption('#style', style);
  await page.setChecked('input[name=validNames]', validNames);
  await selectAllText(page);
  await paste(page, (await page.isVisible('#largeView')) ? '#largeView' : '#editor .cm-content', text);
  const shown = page.evaluate(() => new Promise((resolve) => window.addEventListener('quillmorph:shown', resolve, { once: true })));
  await page.click('#start');
  await shown;
  const consoleLines = await page.$$eval('#console > div', (divs) => divs.map((d) => d.textContent));
  const listed = await page.$$eval('#fileList li', (items) => items.map((i) => ({ text: i.textContent, failed: i.classList.contains('failed') })));
  let zip = null;
  if (await page.isEnabled('#downloadAll')) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#downloadAll')]);
    const saved = await download.path();
    zip = { name: download.suggestedFilename(), files: new Map(Object.entries(unzipSync(readFileSync(saved))).sort()) };
  }
  return { consoleLines, listed, zip };
}

export async function selectAllText(page) {
  if (await page.isVisible('#largeView')) await page.click('#clearLarge');
  await page.evaluate(() => {
    const content = document.querySelector('#editor .cm-content');
    content.focus();
  });
  await page.keyboard.press('Control+a');
}

// The hostile-names document of tests/generate/hostile_names_test.cpp,
// made from its members exactly as that test makes it.
export function hostileJson() {
  const source = readFileSync(path.join(root, 'tests/generate/hostile_names_test.cpp'), 'utf8');
  const members = source.match(/kHostileMembers = R"\(([\s\S]*?)\)";/)[1];
  return `{${members}, "data": {"data": {"data": {${members}}}},\n      "list": [{${members}}]}`;
}
