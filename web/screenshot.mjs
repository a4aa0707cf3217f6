// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/web.png: the page in headless Chromium after a run with name
// warnings, the first file's preview open.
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
  const { page } = await openPage(browser.context);
  await page.setViewportSize({ width: 1200, height: 760 });
  await runPage(page, { text: json, className: 'Repo', prefix: 'QM', style: 'swift' });
  await page.screenshot({ path: out });
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
}
