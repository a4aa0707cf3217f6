// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's benchmark figures from file://, in the engine QM_ENGINE
// names (Chromium by default):
//   node web/bench/web_bench.mjs --html FILE --cli QUILLMORPH_CLI --samples DIR [--runs N]
// Prints one table of figures and one of targets, and exits 1 when a target
// is missed. Every engine gives the time to ready and api-10m; the figures
// that need what only Chromium has (its long-task entries, its renderer
// processes, a paste event made by a script that carries its text) and the
// file's size come in Chromium's tables alone.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { engineName, launchBrowser, openFile, openPage, waitFor } from '../tests/harness.mjs';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []),
);
for (const needed of ['html', 'cli', 'samples']) {
  if (!args[needed]) {
    console.error('usage: node web/bench/web_bench.mjs --html FILE --cli QUILLMORPH_CLI --samples DIR [--runs N]');
    process.exit(2);
  }
}
const runs = Number(args.runs ?? 7);
const MiB = 1024 * 1024;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;
const mib = (bytes) => `${(bytes / MiB).toFixed(1)} MiB`;
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

// The document with each member and element on a line of its own and two
// blanks of indentation per level, as the window's paste benchmark makes it.
function prettyPrinted(json) {
  const out = [];
  let depth = 0;
  let i = 0;
  const newline = () => out.push('\n', '  '.repeat(depth));
  const isSpace = (c) => c === ' ' || c === '\n' || c === '\r' || c === '\t';
  while (i < json.length) {
    const c = json[i];
    if (c === '"') {
      const start = i++;
      while (i < json.length && json[i] !== '"') i += json[i] === '\\' ? 2 : 1;
      out.push(json.slice(start, i + 1));
    } else if (c === '{' || c === '[') {
      let next = i + 1;
      while (next < json.length && isSpace(json[next])) next++;
      if (json[next] === '}' || json[next] === ']') {
        out.push(c, json[next]);
        i = next + 1;
        continue;
      }
      out.push(c);
      depth++;
      newline();
    } else if (c === '}' || c === ']') {
      depth--;
      newline();
      out.push(c);
    } else if (c === ',') {
      out.push(c);
      newline();
    } else if (c === ':') {
      out.push(': ');
    } else if (!isSpace(c)) {
      out.push(c);
    }
    i++;
  }
  return out.join('');
}

// quillmorph-cli on the sample file, a fresh folder a run; wall time from
// spawn to exit.
function cliTimes(file, count) {
  const times = [];
  for (let i = 0; i < count + 1; i++) {
    const dir = mkdtempSync(path.join(tmpdir(), 'qm-bench-'));
    const started = process.hrtime.bigint();
    const run = spawnSync(args.cli, ['--out', dir, '--class', 'Root', '--style', 'objc', file], { stdio: ['ignore', 'ignore', 'inherit'] });
    const elapsed = Number(process.hrtime.bigint() - started) / 1e6;
    rmSync(dir, { recursive: true, force: true });
    if (run.status !== 0) throw new Error(`quillmorph-cli failed on ${file}`);
    if (i > 0) times.push(elapsed);
  }
  return times;
}

// The page, and the time from the start of its navigation to its core
// answering and its form filled and drawn.
async function openTimedPage(browser) {
  const page = await openPage(browser);
  return { page, ready: Number(await page.evaluate(() => document.documentElement.dataset.readyMilliseconds)) };
}

// Puts `text` into the page's editor as a paste does, and returns how long
// the paste took to handle. The text is first handed to the page, which
// takes the test driver a while.
async function handOver(page, text) {
  await page.evaluate((text) => {
    window.benchText = text;
  }, text);
}
async function pasteText(page) {
  return page.evaluate(() => {
    const target = document.querySelector('#largeView').hidden ? document.querySelector('#editor .cm-content') : document.querySelector('#largeView');
    const data = new DataTransfer();
    data.setData('text/plain', window.benchText);
    const started = performance.now();
    target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    const elapsed = performance.now() - started;
    window.benchText = null;
    return elapsed;
  });
}

// Start, to every file in the list and the first one's text painted.
async function startToPreview(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const started = performance.now();
        window.addEventListener(
          'quillmorph:shown',
          () => resolve({ milliseconds: performance.now() - started, files: document.querySelectorAll('#fileList li').length }),
          { once: true },
        );
        document.querySelector('#start').click();
      }),
  );
}

// Long tasks of the main thread from here on, and the longest delay of a
// timer that asks every 10 ms whether the page answers.
async function watchMainThread(page) {
  await page.evaluate(() => {
    window.benchLongest = 0;
    window.benchLag = 0;
    window.benchObserver = new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.benchLongest = Math.max(window.benchLongest, entry.duration);
    });
    window.benchObserver.observe({ type: 'longtask' });
    let expected = performance.now() + 10;
    window.benchTimer = setInterval(() => {
      const now = performance.now();
      window.benchLag = Math.max(window.benchLag, now - expected);
      expected = now + 10;
    }, 10);
  });
}
async function mainThreadFigures(page) {
  return page.evaluate(() => {
    clearInterval(window.benchTimer);
    window.benchObserver.disconnect();
    return { longestTask: window.benchLongest, lag: window.benchLag };
  });
}

// The renderer's memory: the worker runs in the page's renderer process, so
// the rise of that process's peak resident memory over a run is what the
// run took there: the worker's copy of the text, the module's memory, the
// files. Every renderer's peak is reset first (clear_refs 5); the page's is
// the one that rose.
function renderers() {
  return readdirSync('/proc')
    .filter((pid) => /^\d+$/.test(pid))
    .filter((pid) => {
      try {
        return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
      } catch {
        return false;
      }
    });
}
const statusKiB = (pid, field) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(new RegExp(`${field}:\\s+(\\d+)`))[1]);

const rows = [];
const targets = [];
const figure = (what, value) => rows.push([what, value]);
const target = (what, measured, shown, limit, limitShown) => targets.push([what, shown, limitShown, measured <= limit ? 'PASS' : 'FAIL']);

const chromium = engineName === 'chromium';
if (chromium) {
  const html = readFileSync(args.html);
  const gzipped = gzipSync(html, { level: 9 }).length;
  figure('quillmorph.html', `${kib(html.length)} (${html.length} bytes)`);
  figure('quillmorph.html gzipped (-9)', `${kib(gzipped)} (${gzipped} bytes)`);
  target('the whole HTML file ≤ 1.5 MiB, or ≤ 500 KiB gzipped', Math.min(html.length / (1.5 * MiB), gzipped / (500 * 1024)), `${kib(html.length)}, ${kib(gzipped)} gzipped`, 1, '1536 KiB / 500 KiB');
}

const browser = await launchBrowser();
const version = browser.version;
try {
  // Load to ready: from the start of navigation to the core answering and
  // the form filled and drawn, in a fresh page each time.
  const loads = [];
  for (let i = 0; i < runs + 1; i++) {
    const { page, ready } = await openTimedPage(browser);
    if (i > 0) loads.push(ready);
    await page.close();
  }
  const load = median(loads);
  figure('load to ready from file:// (median)', ms(load));
  target('load to ready from file://', load, ms(load), 500, '500 ms');

  const sample = (name) => path.join(args.samples, `${name}.json`);

  // api-10m on one line, opened as a file: Start to every preview shown,
  // against the command line on the same bytes.
  const { page } = await openTimedPage(browser);
  await page.evaluate(() => {
    document.querySelector('#className').value = 'Root';
  });
  await openFile(page, 'api-10m.json', readFileSync(sample('api-10m')));
  await waitFor(page, () => document.querySelector('#largeInfoText').textContent !== '', null, { what: 'api-10m in the large view' });
  // The text reaches the worker while the user reaches for Start.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
  const pageTimes = [];
  let files = 0;
  for (let i = 0; i < runs + 1; i++) {
    const shown = await startToPreview(page);
    files = shown.files;
    if (i > 0) pageTimes.push(shown.milliseconds);
  }
  // The same bytes through the API, as a Uint8Array: handed to the worker,
  // converted and answered.
  await page.evaluate((base64) => {
    window.benchBytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  }, readFileSync(sample('api-10m')).toString('base64'));
  const apiTimes = [];
  for (let i = 0; i < runs + 1; i++) {
    const milliseconds = await page.evaluate(async () => {
      const started = performance.now();
      await window.quillmorph.convert({ json: window.benchBytes, className: 'Root' });
      return performance.now() - started;
    });
    if (i > 0) apiTimes.push(milliseconds);
  }
  await page.evaluate(() => {
    window.benchBytes = null;
  });
  const cli10m = median(cliTimes(sample('api-10m'), runs));
  const page10m = median(pageTimes);
  const api10m = median(apiTimes);
  figure(`api-10m (one line, ${files} files): Start to every preview shown (median)`, ms(page10m));
  figure('api-10m: as a Uint8Array through the API (median)', ms(api10m));
  figure('api-10m: quillmorph-cli on the same bytes (median)', ms(cli10m));
  const ratio = (value) => `${(value / cli10m).toFixed(2)}×`;
  target('api-10m from bytes, through the API ÷ quillmorph-cli', api10m / cli10m, ratio(api10m), 2.5, '2.50×');
  // From the editor's text to the previews painted, the page's own way; a
  // target in Chromium, where it has been measured from the first, and a
  // figure elsewhere.
  if (chromium) target('api-10m, from the editor\'s text to every preview shown ÷ quillmorph-cli', page10m / cli10m, ratio(page10m), 2.5, '2.50×');
  else figure('api-10m: from the editor\'s text to every preview shown ÷ quillmorph-cli', ratio(page10m));

  if (chromium) {
    // 25 MB pretty-printed: pasted, converted and previewed while the main
    // thread is watched.
    const pretty = prettyPrinted(readFileSync(sample('api-10m'), 'utf8'));
    await handOver(page, pretty);
    await watchMainThread(page);
    const pasteMs = await pasteText(page);
    const prettyShown = await startToPreview(page);
    const main = await mainThreadFigures(page);
    figure(`api-10m pretty-printed (${mib(Buffer.byteLength(pretty))}): paste handled`, ms(pasteMs));
    figure('api-10m pretty-printed: Start to every preview shown', ms(prettyShown.milliseconds));
    figure('api-10m pretty-printed: longest main-thread task (paste to preview)', main.longestTask ? ms(main.longestTask) : 'none over 50 ms');
    figure('api-10m pretty-printed: longest delay of a 10 ms timer', ms(main.lag));
    target('25 MB pretty-printed, pasted and previewed: longest main-thread task', Math.max(main.longestTask, pasteMs), ms(Math.max(main.longestTask, pasteMs)), 200, '200 ms');
  }
  await page.close();

  // api-50m through the API, as bytes and as the editor's string: the
  // renderer's peak memory over the run (the worker's share of it).
  for (const form of chromium ? ['bytes', 'string'] : []) {
    const { page: memoryPage } = await openTimedPage(browser);
    const bytes = readFileSync(sample('api-50m'));
    await memoryPage.evaluate(
      ({ base64, form }) => {
        const raw = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        window.benchJson = form === 'bytes' ? raw : new TextDecoder().decode(raw);
      },
      { base64: bytes.toString('base64'), form },
    );
    // Let the transfer's garbage go before the peak is taken.
    await memoryPage.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    const pids = renderers();
    const before = new Map(pids.map((pid) => [pid, statusKiB(pid, 'VmRSS')]));
    for (const pid of pids) writeFileSync(`/proc/${pid}/clear_refs`, '5');
    const result = await memoryPage.evaluate(async () => {
      const started = performance.now();
      const r = await window.quillmorph.convert({ json: window.benchJson, className: 'Root' });
      return { milliseconds: performance.now() - started, files: r.files.length };
    });
    const rise = Math.max(...pids.map((pid) => statusKiB(pid, 'VmHWM') - before.get(pid))) * 1024;
    figure(`api-50m as ${form === 'bytes' ? 'a Uint8Array' : 'a string'} through the API (${result.files} files)`, ms(result.milliseconds));
    figure(`api-50m as ${form === 'bytes' ? 'a Uint8Array' : 'a string'}: rise of the renderer's peak memory over the run`, mib(rise));
    if (form === 'bytes') target('peak memory of the worker on api-50m', rise / MiB, mib(rise), 64, '64 MiB');
    await memoryPage.close();
  }
} finally {
  await browser.close();
}

const table = (header, body) => {
  console.log(`| ${header.join(' | ')} |`);
  console.log(`|${header.map((_, i) => (i === 0 ? '---' : '---:')).join('|')}|`);
  for (const row of body) console.log(`| ${row.join(' | ')} |`);
};
console.log(`#### The web page in ${version} (file://)\n`);
table(['figure', 'measured'], rows);
console.log(`\n#### Web page targets, ${engineName}\n`);
table(['target', 'measured', 'limit', 'result'], targets);
const missed = targets.filter((t) => t[3] !== 'PASS').length;
console.log(missed ? `\n${missed} web target(s) missed` : '\nall web targets met');
process.exit(missed ? 1 : 0);
