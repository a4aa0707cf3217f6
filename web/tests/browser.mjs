// SPDX-License-Identifier: GPL-3.0-or-later
// The system's Chromium (Debian's chromium package), headless, with a fresh
// profile and nothing that reaches the network by itself. QM_CHROMIUM names
// another binary.
import { chromium } from 'playwright-core';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

function findChromium() {
  if (process.env.QM_CHROMIUM) return process.env.QM_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('chromium not found on PATH (install Debian\'s chromium, or set QM_CHROMIUM)');
}

export async function launchBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'qm-chromium-'));
  // Playwright adds --no-sandbox itself when the process runs as root.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    viewport: { width: 1200, height: 900 },
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

export const pageUrl = (file) => new URL(`file://${path.resolve(file)}`).href;
