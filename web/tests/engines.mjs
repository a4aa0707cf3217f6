// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines the page is tested in, each Debian's own build
// driven by a client that downloads nothing: Chromium over the DevTools
// protocol and Firefox ESR over WebDriver BiDi, both with puppeteer-core;
// WebKitGTK's MiniBrowser over W3C WebDriver through WebKitWebDriver, under
// an Xvfb of its own (./webdriver.mjs). QM_ENGINE chooses one (chromium by
// default); every engine's page offers the same few calls, so the tests and
// the benchmark are written once.
//
// A page: goto(url), evaluate(fn, arg) (fn runs in the page, may be async,
// and returns what JSON can carry), click(selector), press('Control+a'),
// uploadFile(selector, path), screenshot(path), setViewport(width, height),
// close(); errors (uncaught errors and rejections) and requests (the
// addresses it asked for beyond file: and blob:) fill as it runs. A browser:
// newPage(), downloads (the folder its downloads go to), name, version,
// close().
import { accessSync, constants, mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { WebDriverSession, startProcess } from './webdriver.mjs';

export const kEngines = ['chromium', 'firefox', 'webkit'];
export const engineName = process.env.QM_ENGINE ?? 'chromium';
if (!kEngines.includes(engineName)) throw new Error(`QM_ENGINE must be one of ${kEngines.join(', ')}, not "${engineName}"`);

const asRoot = process.getuid?.() === 0;
const viewport = { width: 1200, height: 900 };

function findBinary(variable, names, packageName) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    const dirs = path.isAbsolute(name) ? [''] : (process.env.PATH ?? '').split(path.delimiter);
    for (const dir of dirs) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error(`${names[0]} not found (install Debian's ${packageName}, or set ${variable})`);
}

// Keys by their names in press(); a name of one character is that key.
const kKeys = { Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Meta: '\uE03D', Enter: '\uE007', Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017', End: '\uE010', Home: '\uE011' };

// --- Chromium and Firefox, through puppeteer-core -------------------------

class PuppeteerPage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.requests = [];
    page.on('pageerror', (error) => this.errors.push(String(error)));
    page.on('request', (request) => {
      const url = request.url();
      if (!url.startsWith('file:') && !url.startsWith('blob:')) this.requests.push(url);
    });
  }
  async goto(url) {
    await this.page.goto(url);
  }
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  click(selector) {
    return this.page.click(selector);
  }
  async press(combination) {
    const keys = combination.split('+');
    for (const key of keys.slice(0, -1)) await this.page.keyboard.down(key);
    await this.page.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await this.page.keyboard.up(key);
  }
  async uploadFile(selector, file) {
    const input = await this.page.$(selector);
    await input.uploadFile(file);
  }
  screenshot(file) {
    return this.page.screenshot({ path: file });
  }
  setViewport(width, height) {
    return this.page.setViewport({ width, height });
  }
  close() {
    return this.page.close();
  }
}

async function launchPuppeteer(name, scratch) {
  const downloads = path.join(scratch, 'downloads');
  mkdirSync(downloads);
  const options =
    name === 'chromium'
      ? {
          browser: 'chrome',
          executablePath: findBinary('QM_CHROMIUM', ['chromium', 'chromium-browser'], 'chromium'),
          userDataDir: path.join(scratch, 'profile'),
          args: [
            ...(asRoot ? ['--no-sandbox'] : []),
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
          ],
        }
      : {
          browser: 'firefox',
          executablePath: findBinary('QM_FIREFOX', ['firefox-esr', 'firefox'], 'firefox-esr'),
          userDataDir: path.join(scratch, 'profile'),
          // What the browser fetches for itself (its settings, its updates)
          // stays off; the page's own requests are what the tests count.
          extraPrefsFirefox: {
            'app.update.disabledForTesting': true,
            'services.settings.server': 'data:,',
            'network.captive-portal-service.enabled': false,
            'network.connectivity-service.enabled': false,
          },
        };
  const browser = await puppeteer.launch({ ...options, headless: true, defaultViewport: viewport });
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  // "Chrome/156.0.8078.159", "firefox/153.9.0"
  const number = (await browser.version()).split('/')[1];
  return {
    name,
    version: `${name === 'chromium' ? 'Chromium' : 'Firefox'} ${number}`,
    downloads,
    newPage: async () => new PuppeteerPage(await context.newPage()),
    close: () => browser.close(),
  };
}

// --- WebKitGTK, through WebKitWebDriver ------------------------------------

// What the page asks for beyond its file, seen by an HTTP proxy the
// browser is told to use: WebDriver has no event for a request.
async function startRecordingProxy() {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    response.writeHead(502);
    response.end();
  });
  server.on('connect', (request, socket) => {
    requests.push(`https://${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { requests, address: `127.0.0.1:${server.address().port}`, close: () => server.close() };
}

class WebKitPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.session = browser.session;
    this.handle = handle;
    this.errors = [];
  }
  // What any page of this browser asked for: the tests use one at a time.
  get requests() {
    return this.browser.proxy.requests;
  }
  async focus() {
    if (this.browser.current !== this.handle) {
      await this.session.command('POST', '/window', { handle: this.handle });
      this.browser.current = this.handle;
    }
  }
  // Errors are gathered by listeners put in once the page has loaded; one
  // that stops the page before then shows as a page that never gets ready.
  async goto(url) {
    await this.focus();
    await this.session.command('POST', '/url', { url });
    await this.session.execute(() => {
      window.qmErrors = [];
      window.addEventListener('error', (event) => window.qmErrors.push(String(event.error ?? event.message)));
      window.addEventListener('unhandledrejection', (event) => window.qmErrors.push(String(event.reason)));
    });
  }
  async evaluate(fn, arg) {
    await this.focus();
    const { value, errors } = await this.session.command('POST', '/execute/sync', {
      script: `return Promise.resolve((${fn})(arguments[0])).then((value) => ({ value, errors: (window.qmErrors || []).splice(0) }));`,
      args: [arg ?? null],
    });
    this.errors.push(...errors);
    return value;
  }
  async click(selector) {
    await this.focus();
    await this.session.command('POST', `/element/${await this.session.find(selector)}/click`, {});
  }
  async press(combination) {
    await this.focus();
    const keys = combination.split('+').map((key) => kKeys[key] ?? key);
    const actions = [...keys.map((value) => ({ type: 'keyDown', value })), ...keys.reverse().map((value) => ({ type: 'keyUp', value }))];
    await this.session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.session.command('DELETE', '/actions');
  }
  async uploadFile(selector, file) {
    await this.focus();
    await this.session.command('POST', `/element/${await this.session.find(selector)}/value`, { text: file });
  }
  async screenshot(file) {
    await this.focus();
    writeFileSync(file, Buffer.from(await this.session.command('GET', '/screenshot'), 'base64'));
  }
  async setViewport(width, height) {
    await this.focus();
    await this.session.command('POST', '/window/rect', { width, height });
  }
  async close() {
    await this.focus();
    await this.session.command('DELETE', '/window');
    await this.session.command('POST', '/window', { handle: this.browser.keeper });
    this.browser.current = this.browser.keeper;
  }
}

async function launchWebKit(scratch) {
  const driver = findBinary('QM_WEBKIT_DRIVER', ['WebKitWebDriver'], 'webkit2gtk-driver');
  // Debian keeps MiniBrowser in the library folder of the machine's triplet.
  const triplet = { x64: 'x86_64-linux-gnu', arm64: 'aarch64-linux-gnu' }[process.arch] ?? `${process.arch}-linux-gnu`;
  const miniBrowser = findBinary('QM_MINIBROWSER', [`/usr/lib/${triplet}/webkit2gtk-4.1/MiniBrowser`], 'libwebkit2gtk-4.1-0');
  // MiniBrowser saves a download, unasked, into the XDG download folder of
  // the home it is given.
  const home = path.join(scratch, 'home');
  const downloads = path.join(scratch, 'downloads');
  mkdirSync(path.join(home, '.config'), { recursive: true });
  mkdirSync(downloads);
  writeFileSync(path.join(home, '.config/user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);

  const started = [];
  const stopAll = async () => {
    for (const child of started.reverse()) await child.stop();
  };
  try {
    const xvfb = await startProcess(findBinary('QM_XVFB', ['Xvfb'], 'xvfb'), ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      readyFrom: 'fd3',
    });
    started.push(xvfb);
    const port = await freePort();
    const env = { ...process.env, DISPLAY: `:${xvfb.ready.trim()}`, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config') };
    const webDriver = await startProcess(driver, [`--port=${port}`], { env, readyUrl: `http://127.0.0.1:${port}/status` });
    started.push(webDriver);
    const proxy = await startRecordingProxy();
    started.push({ stop: () => proxy.close() });
    const session = await WebDriverSession.create(`http://127.0.0.1:${port}`, {
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      proxy: { proxyType: 'manual', httpProxy: proxy.address, sslProxy: proxy.address },
      timeouts: { script: 600_000, pageLoad: 120_000 },
    });
    const keeper = await session.command('GET', '/window');
    const browser = {
      name: 'webkit',
      version: `WebKitGTK ${session.capabilities.browserVersion}`,
      downloads,
      session,
      proxy,
      keeper,
      current: keeper,
      // A page is a window of its own: WebKit stops drawing a tab behind
      // another one, and its frames with it. The first window stays open
      // and empty, so that closing a page never closes the session's last.
      async newPage() {
        const { handle } = await session.command('POST', '/window/new', { type: 'window' });
        const page = new WebKitPage(browser, handle);
        await page.setViewport(viewport.width, viewport.height);
        return page;
      },
      async close() {
        try {
          await session.close();
        } finally {
          await stopAll();
        }
      },
    };
    return browser;
  } catch (error) {
    await stopAll();
    throw error;
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = http.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The engine QM_ENGINE names, with a fresh profile and download folder that
// go when it closes.
export async function launchBrowser() {
  const scratch = mkdtempSync(path.join(tmpdir(), `qm-${engineName}-`));
  let browser;
  try {
    browser = engineName === 'webkit' ? await launchWebKit(scratch) : await launchPuppeteer(engineName, scratch);
  } catch (error) {
    rmSync(scratch, { recursive: true, force: true });
    throw new Error(`${engineName} cannot run here: ${error.message}`, { cause: error });
  }
  const close = browser.close;
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  };
  return browser;
}

export const pageUrl = (file) => new URL(`file://${path.resolve(file)}`).href;
