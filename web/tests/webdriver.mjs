// SPDX-License-Identifier: GPL-3.0-or-later
// A W3C WebDriver client of the few commands the tests use, over Node's
// fetch, and the launcher of the processes behind it. Written here rather
// than taken from npm: the clients there bring driver managers that fetch
// browsers and drivers, and this needs a dozen lines of protocol.
import { spawn } from 'node:child_process';

export class WebDriverSession {
  static async create(server, capabilities) {
    const session = new WebDriverSession(server);
    const created = await session.request('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    session.id = created.sessionId;
    session.capabilities = created.capabilities;
    return session;
  }

  constructor(server) {
    this.server = server;
  }

  async request(method, route, body) {
    const response = await fetch(this.server + route, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${value?.error}: ${value?.message}`);
    return value;
  }

  // A command of this session: route is what follows /session/{id}.
  command(method, route, body) {
    return this.request(method, `/session/${this.id}${route}`, body);
  }

  // fn(...args) in the page; a promise it returns is waited for.
  execute(fn, ...args) {
    return this.command('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  }

  // The id of the first element that matches the CSS selector.
  async find(selector) {
    const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return Object.values(element)[0];
  }

  close() {
    return this.request('DELETE', `/session/${this.id}`);
  }
}

// Starts a program and waits until it is ready: until it writes a line to
// file descriptor 3 (readyFrom: 'fd3'; ready is that line), or until
// readyUrl answers. stop() ends it and waits for it to go.
export function startProcess(file, args, { env = process.env, readyFrom, readyUrl, timeout = 30_000 }) {
  return new Promise((resolve, reject) => {
    const child = spawn(file, args, { env, stdio: ['ignore', 'ignore', 'pipe', readyFrom === 'fd3' ? 'pipe' : 'ignore'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => {
      stderr = (stderr + chunk).slice(-4000);
    });
    const exited = new Promise((done) => child.once('exit', done));
    const stop = async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await exited;
    };
    const timer = setTimeout(() => fail(new Error(`${file} not ready after ${timeout} ms`)), timeout);
    let settled = false;
    const fail = (error) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      stop().then(() => reject(new Error(`${error.message}${stderr ? `\n${stderr}` : ''}`)));
    };
    const succeed = (ready) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      resolve({ ready, stop });
    };
    child.once('error', fail);
    child.once('exit', (code, signal) => fail(new Error(`${file} ended (${signal ?? `exit ${code}`}) before it was ready`)));
    if (readyFrom === 'fd3') {
      let line = '';
      child.stdio[3].on('data', (chunk) => {
        line += chunk;
        if (line.includes('\n')) succeed(line.slice(0, line.indexOf('\n')));
      });
    } else {
      const poll = () =>
        fetch(readyUrl)
          .then((response) => (response.ok ? succeed('') : setTimeout(poll, 50)))
          .catch(() => !settled && setTimeout(poll, 50));
      poll();
    }
  });
}
