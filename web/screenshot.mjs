// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/web.png: the page after a run with name warnings, the first
// file's preview open, in the engine QM_ENGINE names (Chromium by default);
// with --samples, the page after a Codable run of the three samples of
// docs/samples/, the second shown; with --options, the Codable style with
// its 读取 panel open, the option the style implies checked and disabled.
//   node web/screenshot.mjs [--samples | --options] [OUT.png]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, openPage, runPage, setOption } from './tests/harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const args = process.argv.slice(2);
const mode = ['--samples', '--options'].includes(args[0]) ? args.shift() : '';
const samples = mode === '--samples';
const out = args[0] ?? path.resolve(here, '../docs/web.png');
const json = `{
  "id": 7,
  "full_name": "quillmorph/quillmorph",
  "description": "JSON → MJExtension / HandyJSON 模型",
  "owner": {
    "login": "ann",
    "site_admin": false
  },
  "topics": ["json", "models"],
  "stargazers_count": 42,
  "license": null
}`;
const browser = await launchBrowser();
try {
  const page = await openPage(browser);
  await page.setViewport(1200, 760);
  if (samples) {
    const files = ['repo-7.json', 'repo-8.json', 'repo-9.json'].map((name) => ({
      name,
      bytes: readFileSync(path.resolve(here, '../docs/samples', name)),
    }));
    // What every sample holds is declared as always there.
    await setOption(page, 'required', true);
    await runPage(page, browser, { samples: files, className: 'Repo', style: 'codable' });
    await page.click('#sampleList li[data-index="1"]');
  } else if (mode === '--options') {
    await setOption(page, 'required', true);
    await runPage(page, browser, { text: json, className: 'Repo', prefix: 'QM', style: 'codable' });
    const button = await page.evaluate(() => document.querySelector('input[name="allElements"]').closest('.option-group').querySelector('button').id);
    await page.click(`#${button}`);
  } else {
    await runPage(page, browser, { text: json, className: 'Repo', prefix: 'QM', style: 'swift' });
  }
  await page.screenshot(out);
  console.log(`wrote ${out} (${browser.version})`);
} finally {
  await browser.close();
}
