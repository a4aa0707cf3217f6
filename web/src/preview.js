// SPDX-License-Identifier: GPL-3.0-or-later
// The files a run with the page's inputs makes: a list, the chosen file's
// text with Objective-C or Swift colours and a button that copies it, what
// the run said when it made none, and 下载全部, a zip of every file the
// command line would have written.
import { StreamLanguage, defaultHighlightStyle, syntaxHighlighting } from '@codemirror/language';
import { objectiveC } from '@codemirror/legacy-modes/mode/clike';
import { swift } from '@codemirror/legacy-modes/mode/swift';
import { EditorState } from '@codemirror/state';
import { EditorView, lineNumbers } from '@codemirror/view';
import { zipSync } from 'fflate';
import { saveFile } from './save_file.js';

// Colours by the language the core gives each file of a run.
const languages = {
  objc: StreamLanguage.define(objectiveC),
  swift: StreamLanguage.define(swift),
};

export const kZipName = '__ModelResult.zip';

// The files a run wrote, as one zip; the names are the files' own.
export function zipOf(files) {
  const entries = {};
  for (const file of files) entries[file.name] = [file.bytes, { level: 6 }];
  return zipSync(entries);
}

export class Preview {
  constructor({ title, message, list, nameLabel, viewHost, copyButton, downloadButton }) {
    this.title = title;
    this.message = message;
    this.list = list;
    this.nameLabel = nameLabel;
    this.copyButton = copyButton;
    this.downloadButton = downloadButton;
    this.decoder = new TextDecoder();
    this.view = new EditorView({ parent: viewHost, state: this.stateOf('', []) });
    this.files = [];
    this.chosen = null;
    copyButton.addEventListener('click', () => this.copy());
    downloadButton.addEventListener('click', () => this.download());
    list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item && !item.classList.contains('failed')) this.choose(Number(item.dataset.index));
    });
    list.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : -1;
      for (let i = (this.chosen ?? -1) + step; i >= 0 && i < this.files.length; i += step) {
        if (this.files[i].result === 'written') {
          this.choose(i);
          break;
        }
      }
    });
    this.show([]);
  }

  stateOf(text, language) {
    return EditorState.create({
      doc: text,
      extensions: [
        EditorState.readOnly.of(true),
        EditorView.editable.of(false),
        lineNumbers(),
        language,
        syntaxHighlighting(defaultHighlightStyle),
      ],
    });
  }

  // files: every file of the run, { name, bytes, result, language }; a
  // name a disk refuses stands in the list as failed and goes into no zip.
  // message: what the run said when it ended before its files. The file of
  // the same name as the one shown stays chosen, so that a new preview of
  // a changed text keeps the file the user reads.
  show(files, message = '') {
    const before = this.chosen === null ? null : this.files[this.chosen].name;
    this.files = files.filter((f) => f.result !== 'skipped');
    const fragment = document.createDocumentFragment();
    this.files.forEach((file, index) => {
      const item = document.createElement('li');
      item.dataset.index = String(index);
      item.textContent = file.name;
      if (file.result === 'failed') {
        item.classList.add('failed');
        item.title = '导出失败';
        item.append(' 失败');
      }
      fragment.appendChild(item);
    });
    this.list.replaceChildren(fragment);
    this.message.textContent = message;
    this.message.hidden = message === '';
    this.title.textContent = this.files.length ? `预览：${this.files.length} 个文件` : '预览';
    const written = (f) => f.result === 'written';
    this.downloadButton.disabled = !this.files.some(written);
    const same = this.files.findIndex((f) => written(f) && f.name === before);
    const first = same >= 0 ? same : this.files.findIndex(written);
    if (first >= 0) this.choose(first);
    else this.clearView();
  }

  clearView() {
    this.chosen = null;
    this.shownLanguage = null;
    this.nameLabel.textContent = '';
    this.copyButton.disabled = true;
    this.view.setState(this.stateOf('', []));
  }

  choose(index) {
    const file = this.files[index];
    this.chosen = index;
    for (const item of this.list.children) item.classList.toggle('chosen', Number(item.dataset.index) === index);
    this.nameLabel.textContent = file.name;
    this.copyButton.disabled = false;
    // A change elsewhere in the text often leaves this file as it was; the
    // view then keeps its place and its scroll.
    const text = this.decoder.decode(file.bytes);
    if (this.view.state.doc.toString() === text && this.shownLanguage === file.language) return;
    this.shownLanguage = file.language;
    this.view.setState(this.stateOf(text, languages[file.language]));
  }

  async copy() {
    if (this.chosen === null) return;
    const text = this.decoder.decode(this.files[this.chosen].bytes);
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Without the clipboard API (some browsers on file://), the old way.
      const area = document.body.appendChild(document.createElement('textarea'));
      area.value = text;
      area.select();
      document.execCommand('copy');
      area.remove();
    }
  }

  download() {
    const written = this.files.filter((f) => f.result === 'written');
    if (!written.length) return;
    saveFile(zipOf(written), 'application/zip', kZipName);
  }
}
