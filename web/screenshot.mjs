// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/web.png: the page after a run with name warnings, the first
// file's preview open, in the engine QM_ENGINE names (Chromium by default).
//   node web/screenshot.mjs [OUT.png]
import path from 'node:path';
import { launchBrowser, openPage, runPage } from './tests/harness.mjs';

const out = process.argv[2] ?? path.resolve(path.dirname(new URL(import.meta.url).pathname), '../docs/web.png');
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
  await runPage(page, browser, { text: json, className: 'Repo', prefix: 'QM', style: 'swift' });
  await page.screenshot(out);
  console.log(`wrote ${out} (${browser.version})`);
} finally {
  await browser.close();
}
