// SPDX-License-Identifier: GPL-3.0-or-later
// Parses each Swift file named on the command line with the tree-sitter
// Swift grammar and prints one line per file whose tree holds an ERROR or a
// MISSING node. Exits 0 when every file parses cleanly, 1 otherwise, 2 when
// the grammar cannot be loaded.
'use strict';
const fs = require('fs');
let Parser, Swift;
try {
  Parser = require('tree-sitter');
  Swift = require('tree-sitter-swift');
} catch (e) {
  console.log('cannot load the tree-sitter Swift grammar: ' + e.message);
  process.exit(2);
}
const parser = new Parser();
parser.setLanguage(Swift);

function firstFault(node) {
  if (node.type === 'ERROR' || node.isMissing) return node;
  for (const child of node.children) {
    const fault = firstFault(child);
    if (fault) return fault;
  }
  return null;
}

let failed = 0;
for (const file of process.argv.slice(2)) {
  const text = fs.readFileSync(file, 'utf8');
  // The default buffer is too small for the largest generated files.
  const tree = parser.parse(text, null, { bufferSize: Math.max(32 * 1024, 2 * Buffer.byteLength(text)) });
  const fault = firstFault(tree.rootNode);
  if (fault || tree.rootNode.hasError) {
    ++failed;
    const where = fault ? `${fault.startPosition.row + 1}:${fault.startPosition.column + 1}` : '?';
    const kind = fault ? (fault.isMissing ? 'MISSING ' + fault.type : 'ERROR') : 'error';
    console.log(`${file}:${where}: ${kind}`);
  }
}
process.exit(failed ? 1 : 0);
