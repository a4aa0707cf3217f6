// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only view of a text too large for the editor: it keeps the text as
// one string and lays out only the rows on screen. A long line is shown in
// rows of kRowChars characters, so a single line of megabytes scrolls like
// any other text.
const kRowChars = 256;
// Browsers cap an element's height; beyond this the scroll bar maps to rows
// by proportion instead of by pixels.
const kMaxSpacerPixels = 8_000_000;
// UTF-16 units whose lines are found in one task.
const kScanSlice = 2 * 1024 * 1024;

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
    this.scans = 0;
    this.clear();
    host.addEventListener('scroll', () => this.render());
    new ResizeObserver(() => this.render()).observe(host);
  }

  clear() {
    this.setText('');
  }

  // Finds the lines (LF, CR LF or a lone CR end one) a slice at a time, so
  // that a text of megabytes is on screen at once and the page keeps
  // answering while the rest is counted. onScanned runs once all are known.
  setText(text, onScanned) {
    this.text = text;
    this.lineStarts = new Float64Array(1024);
    this.lineEnds = new Float64Array(1024);
    // firstRow[i]: the first row of line i+1; a line takes at least one.
    this.firstRow = new Float64Array(1025);
    this.lines = 0;
    this.rowCount = 0;
    this.scanAt = 0;
    this.nextCr = text.indexOf('\r');
    this.nextLf = text.indexOf('\n');
    this.scanned = false;
    this.onScanned = onScanned;
    this.markedLine = 0;
    this.host.scrollTop = 0;
    const scanning = ++this.scans;
    const step = () => {
      if (scanning !== this.scans) return;
      this.scan(kScanSlice);
      this.updateHeight();
      this.render();
      if (!this.scanned) setTimeout(step, 0);
    };
    step();
  }

  scan(budget) {
    const text = this.text;
    const stop = Math.min(text.length, this.scanAt + budget);
    while (!this.scanned && this.scanAt <= stop) {
      if (this.nextLf >= 0 && this.nextLf < this.scanAt) this.nextLf = text.indexOf('\n', this.scanAt);
      if (this.nextCr >= 0 && this.nextCr < this.scanAt) this.nextCr = text.indexOf('\r', this.scanAt);
      let end = text.length;
      if (this.nextLf >= 0) end = this.nextLf;
      if (this.nextCr >= 0 && this.nextCr < end) end = this.nextCr;
      let next = end + 1;
      if (end < text.length && text.charCodeAt(end) === 13 && text.charCodeAt(end + 1) === 10) next++;
      this.addLine(this.scanAt, end);
      if (end === text.length) {
        this.scanned = true;
        this.onScanned?.();
      }
      this.scanAt = next;
    }
  }

  addLine(start, end) {
    if (this.lines === this.lineStarts.length) {
      const grow = (array, size) => {
        const grown = new Float64Array(size);
        grown.set(array);
        return grown;
      };
      this.lineStarts = grow(this.lineStarts, this.lines * 2);
      this.lineEnds = grow(this.lineEnds, this.lines * 2);
      this.firstRow = grow(this.firstRow, this.lines * 2 + 1);
    }
    this.lineStarts[this.lines] = start;
    this.lineEnds[this.lines] = end;
    this.rowCount += Math.max(1, Math.ceil((end - start) / kRowChars));
    this.firstRow[++this.lines] = this.rowCount;
  }

  // All lines, at once, for what needs them now.
  finishScan() {
    if (this.scanned) return;
    this.scan(Infinity);
    this.updateHeight();
  }

  updateHeight() {
    this.spacer.style.height = `${Math.min(this.rowCount * this.rowHeight, kMaxSpacerPixels)}px`;
  }

  lineCount() {
    this.finishScan();
    return this.lines;
  }

  // Marks line `line` (1-based), or none for 0, and scrolls it into view.
  mark(line) {
    this.finishScan();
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
    let high = this.lines - 1;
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
      while (line + 1 < this.lines && this.firstRow[line + 1] <= row) line++;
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
