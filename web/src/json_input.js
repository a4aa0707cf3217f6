// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON text: an editor with JSON colours and line numbers for ordinary
// texts, and the read-only large view for a text too large for the editor
// or with a line too long (a minified response, say), by the window's
// limits, which the core describes (run/json_text.h).
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { json } from '@codemirror/lang-json';
import { defaultHighlightStyle, syntaxHighlighting } from '@codemirror/language';
import { Compartment, EditorState, StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, drawSelection, keymap, lineNumbers } from '@codemirror/view';
import { LargeTextView } from './large_text_view.js';
import { indexOf } from './text_position.js';

export function utf8Length(text, from = 0, to = text.length) {
  let bytes = to - from;
  for (let i = from; i < to; i++) {
    const c = text.charCodeAt(i);
    if (c < 0x80) continue;
    bytes += c < 0x800 ? 1 : 2;
    // A pair: four bytes for its two units.
    if (c >= 0xd800 && c <= 0xdbff && i + 1 < to) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next <= 0xdfff) i++;
    }
  }
  return bytes;
}

// Whether the UTF-8 of text[from, to) takes at most `bytes`. Bytes are at
// least the UTF-16 length and at most three times it, so most texts are
// decided without counting.
const fitsIn = (bytes, text, from = 0, to = text.length) =>
  to - from <= bytes && ((to - from) * 3 <= bytes || utf8Length(text, from, to) <= bytes);

// Whether the text goes to the editor rather than the large view, by the
// core's limits (the description's `editor`, as run/json_text.h has them).
export function suitsEditor(text, limits) {
  if (!fitsIn(limits.textBytes, text)) return false;
  const lineFits = (start, end) => fitsIn(limits.lineBytes, text, start, end);
  let nextLf = text.indexOf('\n');
  let nextCr = text.indexOf('\r');
  let start = 0;
  for (;;) {
    if (nextLf >= 0 && nextLf < start) nextLf = text.indexOf('\n', start);
    if (nextCr >= 0 && nextCr < start) nextCr = text.indexOf('\r', start);
    const ends = [nextLf, nextCr].filter((at) => at >= 0);
    const end = ends.length ? Math.min(...ends) : text.length;
    if (!lineFits(start, end)) return false;
    if (end === text.length) return true;
    start = end + 1;
  }
}

export function sizeText(bytes) {
  if (bytes >= 1024 * 1024) return `${(bytes / (1024 * 1024)).toFixed(1)} MiB`;
  if (bytes >= 1024) return `${(bytes / 1024).toFixed(1)} KiB`;
  return `${bytes} 字节`;
}

// The failing line's mark, set after a run and gone with the next change.
const setMark = StateEffect.define();
const markField = StateField.define({
  create: () => Decoration.none,
  update(marks, transaction) {
    if (transaction.docChanged) return Decoration.none;
    for (const effect of transaction.effects) if (effect.is(setMark)) marks = effect.value;
    return marks;
  },
  provide: (field) => EditorView.decorations.from(field),
});
const errorLine = Decoration.line({ class: 'cm-failed-line' });

export class JsonInput {
  // host: where the editor and the large view go; info: the bar above the
  // large view; onChange: called on every change of the text. The limits
  // come with the core (useLimits); until then a text set or pasted waits
  // in the large view, which takes any text.
  constructor({ editorHost, largeHost, info, infoText, clearButton, onChange }) {
    this.onChange = onChange;
    this.limits = null;
    this.info = info;
    this.infoText = infoText;
    this.colours = new Compartment();
    this.large = new LargeTextView(largeHost);
    this.largeHost = largeHost;
    this.editorHost = editorHost;
    this.holdsLarge = false;
    this.editor = new EditorView({
      parent: editorHost,
      state: this.editorState(''),
    });
    clearButton.addEventListener('click', () => this.setText(''));
    // In the large view, Ctrl+A then Delete empties it, and Ctrl+A then a
    // paste replaces it, as in the window.
    this.allSelected = false;
    largeHost.addEventListener('keydown', (event) => {
      const key = event.key;
      if ((event.ctrlKey || event.metaKey) && key === 'a') {
        this.allSelected = true;
        event.preventDefault();
      } else if (this.allSelected && (key === 'Delete' || key === 'Backspace')) {
        this.setText('');
        event.preventDefault();
      } else if ((event.ctrlKey || event.metaKey) && key === 'End') {
        this.large.scrollToEnd();
        event.preventDefault();
      } else if (this.allSelected && key.length === 1 && !event.ctrlKey && !event.metaKey) {
        this.setText(key);
        event.preventDefault();
      } else if (!['Control', 'Meta', 'Shift'].includes(key)) {
        this.allSelected = false;
      }
    });
    // Firefox sends a paste outside editable text to the body rather than
    // to the element that has the focus, so the paste is taken where every
    // engine sends it: the document, while the large view has the focus.
    largeHost.ownerDocument.addEventListener('paste', (event) => {
      if (!this.holdsLarge || largeHost.ownerDocument.activeElement !== largeHost) return;
      const text = event.clipboardData?.getData('text/plain');
      if (text == null) return;
      event.preventDefault();
      this.setText(text);
    });
    this.show(false);
  }

  editorState(text) {
    return EditorState.create({
      doc: text,
      extensions: [
        // Only LF splits lines, so the text is kept exactly, CR included.
        EditorState.lineSeparator.of('\n'),
        lineNumbers(),
        history(),
        drawSelection(),
        keymap.of([...defaultKeymap, ...historyKeymap]),
        this.colours.of(this.coloursFor(text)),
        markField,
        EditorView.updateListener.of((update) => {
          if (update.docChanged) this.changed();
        }),
        EditorView.domEventHandlers({ paste: (event, view) => this.pasteIntoEditor(event, view) }),
      ],
    });
  }

  // The editor's colours for a text it takes; before the limits are known
  // it holds only what was typed.
  coloursFor(text) {
    const colour = !this.limits || fitsIn(this.limits.colourBytes, text);
    return colour ? [json(), syntaxHighlighting(defaultHighlightStyle)] : [];
  }

  // The core's limits: the text moves to the editor if it suits it.
  useLimits(limits) {
    this.limits = limits;
    if (this.holdsLarge && this.suits(this.large.text)) this.setText(this.large.text);
  }

  suits(text) {
    return this.limits ? suitsEditor(text, this.limits) : text === '';
  }

  // A paste that would make the editor's text too large moves the whole
  // text to the large view.
  pasteIntoEditor(event, view) {
    const pasted = event.clipboardData?.getData('text/plain');
    if (pasted == null) return false;
    const { from, to } = view.state.selection.main;
    const doc = view.state.doc;
    const whole = from === 0 && to === doc.length ? pasted : doc.sliceString(0, from) + pasted + doc.sliceString(to);
    if (this.suits(whole)) {
      if (whole === pasted) {
        // A text pasted over everything is set as it is, colours decided anew.
        event.preventDefault();
        this.setText(pasted);
        return true;
      }
      return false;
    }
    event.preventDefault();
    this.setText(whole);
    return true;
  }

  show(large) {
    this.holdsLarge = large;
    this.editorHost.hidden = large;
    this.largeHost.hidden = !large;
    this.info.hidden = !large;
  }

  changed() {
    this.onChange?.();
  }

  text() {
    return this.holdsLarge ? this.large.text : this.editor.state.doc.toString();
  }

  // Whether the text is larger than the editor takes, whatever its lines:
  // only the large view holds such a text.
  exceedsEditorSize() {
    return this.holdsLarge && !!this.limits && !fitsIn(this.limits.textBytes, this.large.text);
  }

  setText(text) {
    this.allSelected = false;
    if (this.suits(text)) {
      this.large.clear();
      this.show(false);
      this.editor.setState(this.editorState(text));
    } else {
      this.editor.setState(this.editorState(''));
      this.infoText.textContent = '';
      this.show(true);
      this.large.setText(text, () => this.describeLarge(text));
      this.largeHost.focus();
    }
    this.changed();
  }

  // The byte count of a large text is counted in slices between tasks, so
  // that a paste of megabytes is shown at once.
  describeLarge(text) {
    const lines = this.large.lines;
    let bytes = 0;
    let at = 0;
    const step = () => {
      if (this.large.text !== text) return;
      const end = Math.min(text.length, at + (1 << 21));
      bytes += utf8Length(text, at, end);
      at = end;
      if (at < text.length) {
        setTimeout(step, 0);
        return;
      }
      this.infoText.textContent = `文本较大，只读显示，已完整保留：${sizeText(bytes)}（${bytes} 字节），${lines} 行。粘贴、打开或拖入文件即可替换。`;
    };
    step();
  }

  // The caret, a UTF-16 index into the text: the editor's, or the start
  // of a large text.
  caret() {
    return this.holdsLarge ? 0 : this.editor.state.selection.main.head;
  }

  // Puts the formatted text in place of the text: in the editor as one
  // transaction, so that one undo brings the text back, with the caret at
  // `caret`; a text from the large view, or one too large for the editor,
  // as setText places it.
  replaceWithFormatted(text, caret) {
    const view = this.editor;
    if (this.holdsLarge || !this.suits(text)) {
      this.setText(text);
      if (!this.holdsLarge) this.editor.focus();
      return;
    }
    if (text !== view.state.doc.toString())
      view.dispatch({
        changes: { from: 0, to: view.state.doc.length, insert: text },
        selection: { anchor: caret },
        effects: [this.colours.reconfigure(this.coloursFor(text)), EditorView.scrollIntoView(caret, { y: 'center' })],
        userEvent: 'input.format',
      });
    view.focus();
  }

  // Marks the failing place, given by its line and column.
  markFailure(error) {
    if (this.holdsLarge) {
      this.large.mark(error.line);
      return;
    }
    const view = this.editor;
    const at = Math.min(indexOf(view.state.doc.toString(), error.line, error.column), view.state.doc.length);
    const line = view.state.doc.lineAt(at);
    view.dispatch({
      selection: { anchor: at },
      effects: [setMark.of(Decoration.set([errorLine.range(line.from)])), EditorView.scrollIntoView(at, { y: 'center' })],
    });
    view.focus();
  }

  clearMark() {
    if (this.holdsLarge) this.large.mark(0);
    else this.editor.dispatch({ effects: setMark.of(Decoration.none) });
  }

  focus() {
    if (this.holdsLarge) this.largeHost.focus();
    else this.editor.focus();
  }
}
