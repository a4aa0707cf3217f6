// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles the page into one HTML file: the worker (with the WebAssembly
// module inside it, deflated) as a string in the page's script, the script and the
// style sheet inline. Nothing is loaded from anywhere when the page runs.
//   node web/build.mjs CORE_DIR OUT.html
import * as esbuild from 'esbuild';
import { readFile, writeFile } from 'node:fs/promises';
import { deflateRawSync } from 'node:zlib';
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
const virtual = (name, contents, loader = 'js') => {
  const filter = new RegExp(`^${name.replace('.', '\\.')}$`);
  return {
    name,
    setup(build) {
      build.onResolve({ filter }, () => ({ path: name, namespace: 'virtual' }));
      build.onLoad({ filter, namespace: 'virtual' }, () => ({ contents, loader, resolveDir: here }));
    },
  };
};

// The version of the core's records, from the line of web/core/binding.cpp
// that defines it, for the worker and the page (web/src/wire.js).
const binding = await readFile(path.join(here, 'core/binding.cpp'), 'utf8');
const wireVersion = /^constexpr int kWireVersion = (\d+);$/m.exec(binding)?.[1];
if (!wireVersion) {
  console.error('web/core/binding.cpp: no line "constexpr int kWireVersion = N;"');
  process.exit(1);
}
const wire = virtual('quillmorph-wire', `export const version = ${wireVersion};`);

const worker = await esbuild.build({
  ...common,
  entryPoints: [path.join(here, 'src/worker.js')],
  alias: { 'quillmorph-core': path.resolve(coreDir, 'quillmorph-core.js') },
  // Deflated, the module takes a third of the page that its base64 took;
  // the worker inflates it with fflate.
  plugins: [
    virtual('quillmorph-core.wasm', deflateRawSync(await readFile(path.resolve(coreDir, 'quillmorph-core.wasm')), { level: 9 }), 'binary'),
    wire,
  ],
});

const page = await esbuild.build({
  ...common,
  entryPoints: [path.join(here, 'src/main.js')],
  outdir: 'out',
  plugins: [virtual('quillmorph-worker', `export default ${JSON.stringify(worker.outputFiles[0].text)};`), wire],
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
console.log(`${outFile}: ${Buffer.byteLength(html)} bytes`);
