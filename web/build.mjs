// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles the page into one HTML file: the worker (with the WebAssembly
// module inside it) as a string in the page's script, the script and the
// style sheet inline. Nothing is loaded from anywhere when the page runs.
//   node web/build.mjs CORE_DIR OUT.html
import * as esbuild from 'esbuild';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [coreDir, outFile] = process.argv.slice(2);
if (!coreDir || !outFile) {
  console.error('usage: node web/build.mjs CORE_DIR OUT.html');
  process.exit(2);
}

const common = { bundle: true, minify: true, format: 'iife', platform: 'browser', target: 'chrome111', write: false, legalComments: 'none' };

// A module that only exists at build time, given as its source text.
const virtual = (name, contents, loader = 'js') => ({
  name,
  setup(build) {
    build.onResolve({ filter: new RegExp(`^${name.replace('.', '\\.')}$`) }, () => ({ path: name, namespace: 'virtual' }));
    build.onLoad({ filter: /.*/, namespace: 'virtual' }, () => ({ contents, loader, resolveDir: here }));
  },
});

const worker = await esbuild.build({
  ...common,
  entryPoints: [path.join(here, 'src/worker.js')],
  alias: { 'quillmorph-core': path.resolve(coreDir, 'quillmorph-core.js') },
  plugins: [virtual('quillmorph-core.wasm', await readFile(path.resolve(coreDir, 'quillmorph-core.wasm')), 'binary')],
});

const page = await esbuild.build({
  ...common,
  entryPoints: [path.join(here, 'src/main.js')],
  outdir: 'out',
  plugins: [virtual('quillmorph-worker', `export default ${JSON.stringify(worker.outputFiles[0].text)};`)],
});
const script = page.outputFiles.find((f) => f.path.endsWith('.js')).text;
const style = page.outputFiles.find((f) => f.path.endsWith('.css'))?.text ?? '';

// Inside <script> and <style> the only sequences that end them early or
// change how they are read are "</script", "</style" and "<!--"; escaped,
// they mean the same in JavaScript strings and CSS.
const inline = (text) => text.replace(/<\/(script|style)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const template = await readFile(path.join(here, 'src/index.html'), 'utf8');
const html = template
  .replace('/* STYLE */', () => inline(style))
  .replace('/* SCRIPT */', () => inline(script));
await writeFile(outFile, html);
console.log(`${outFile}: ${html.length} bytes`);
