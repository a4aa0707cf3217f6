// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only view of a text too large for the editor: it keeps the text as
// one string and lays out only the rows on screen. A long line is shown in
// rows of kRowChars characters, so a single line of megabytes scrolls like
// any other text.
const kRowChars = 256;
// Browsers cap an element's height; beyond this the scroll bar maps to rows
// by proportion instead of by pixels.
const kMaxSpacerPixels = 8_000_000;

export class LargeTextView {
  constructor(host) {
    this.host = host;
    host.classList.add('large-view');
    host.tabIndex = 0;
    this.spacer = host.appendChild(document.createElement('div'));
    this.spacer.className = 'large-spacer';
    this.rowsBox = host.appendChild(document.createElement('div'));
    this.rowsBox.className = 'large-rows';
    this.rowHeight = 18;
    this.markedLine = 0;
    this.clear();
    host.addEventListener('scroll', () => this.render());
    new ResizeObserver(() => this.render()).observe(host);
  }

  clear() {
    this.setText('');
  }

  // The text's lines: lineStarts[i] is where line i+1 starts; line ends
  // are LF, CR LF or a lone CR, as everywhere else.
  setText(text) {
    this.text = text;
    const starts = [0];
    const ends = [];
    if (text.indexOf('\r') < 0) {
      for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        ends.push(at);
        starts.push(at + 1);
      }
    } else {
      for (let i = 0; i < text.length; i++) {
        const c = text.charCodeAt(i);
        if (c !== 10 && c !== 13) continue;
        ends.push(i);
        if (c === 13 && text.charCodeAt(i + 1) === 10) i++;
        starts.push(i + 1);
      }
    }
    ends.push(text.length);
    this.lineStarts = Float64Array.from(starts);
    this.lineEnds = Float64Array.from(ends);
    // firstRow[i]: the first row of line i+1; a line takes at least one.
    const lines = starts.length;
    this.firstRow = new Float64Array(lines + 1);
    for (let i = 0; i < lines; i++) {
      const length = this.lineEnds[i] - this.lineStarts[i];
      this.firstRow[i + 1] = this.firstRow[i] + Math.max(1, Math.ceil(length / kRowChars));
    }
    this.rowCount = this.firstRow[lines];
    this.markedLine = 0;
    this.spacer.style.height = `${Math.min(this.rowCount * this.rowHeight, kMaxSpacerPixels)}px`;
    this.host.scrollTop = 0;
    this.render();
  }

  lineCount() {
    return this.lineStarts.length;
  }

  // The line holding the text's UTF-16 index `index`.
  lineAt(index) {
    let low = 0;
    let high = this.lineStarts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.lineStarts[middle] <= index) low = middle;
      else high = middle - 1;
    }
    return low + 1;
  }

  // Marks line `line` (1-based), or none for 0, and scrolls it into view.
  mark(line) {
    this.markedLine = line;
    if (line > 0) this.scrollToRow(this.firstRow[line - 1]);
    this.render();
  }

  scrollToRow(row) {
    const visible = this.visibleRows();
    const spacer = this.spacer.offsetHeight;
    if (this.rowCount * this.rowHeight <= kMaxSpacerPixels) {
      this.host.scrollTop = Math.max(0, (row - Math.floor(visible / 3)) * this.rowHeight);
    } else {
      const range = Math.max(1, this.rowCount - visible);
      this.host.scrollTop = (Math.max(0, row - Math.floor(visible / 3)) / range) * (spacer - this.host.clientHeight);
    }
  }

  scrollToEnd() {
    this.host.scrollTop = this.host.scrollHeight;
    this.render();
  }

  visibleRows() {
    return Math.ceil(this.host.clientHeight / this.rowHeight) + 1;
  }

  // The line of a row, by binary search over the lines' first rows.
  lineOfRow(row) {
    let low = 0;
    let high = this.lineStarts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.firstRow[middle] <= row) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  render() {
    const visible = this.visibleRows();
    const top = this.host.scrollTop;
    let first;
    let shift;
    if (this.rowCount * this.rowHeight <= kMaxSpacerPixels) {
      first = Math.floor(top / this.rowHeight);
      shift = first * this.rowHeight;
    } else {
      const range = Math.max(1, this.spacer.offsetHeight - this.host.clientHeight);
      first = Math.floor((Math.min(top, range) / range) * Math.max(0, this.rowCount - visible + 1));
      shift = top;
    }
    const fragment = document.createDocumentFragment();
    let line = this.lineOfRow(first);
    for (let row = first; row < Math.min(this.rowCount, first + visible); row++) {
      while (line + 1 < this.lineStarts.length && this.firstRow[line + 1] <= row) line++;
      const segment = row - this.firstRow[line];
      const from = this.lineStarts[line] + segment * kRowChars;
      const div = document.createElement('div');
      div.className = line + 1 === this.markedLine ? 'large-row marked' : 'large-row';
      const number = div.appendChild(document.createElement('span'));
      number.className = 'large-number';
      number.textContent = segment === 0 ? String(line + 1) : '';
      div.appendChild(document.createTextNode(this.text.substring(from, Math.min(this.lineEnds[line], from + kRowChars))));
      fragment.appendChild(div);
    }
    this.rowsBox.style.transform = `translateY(${shift}px)`;
    this.rowsBox.replaceChildren(fragment);
  }
}
