// SPDX-License-Identifier: GPL-3.0-or-later
// The page's samples: the texts a run reads as one model, in order, each a
// file's or pasted, as the window's list holds them. The chosen one is in
// the JSON input, which holds its text while it is chosen; the others are
// kept here. Above the input, a list names them and a button removes the
// chosen one (as Delete on the list does); with one sample the list is
// hidden and the page looks as it does with one text.
export class SampleList {
  // host: the list's box (hidden with one sample); list: its <ul>;
  // removeButton: 移除; heading: the text's heading, which counts them;
  // input: the JsonInput; onChange(): what a run reads changed (a sample
  // added or removed; the input tells of its own changes); onChoose(index):
  // another sample is shown in the input.
  constructor({ host, list, removeButton, heading, input, onChange, onChoose }) {
    Object.assign(this, { host, list, heading, input, onChange, onChoose });
    this.samples = [this.pasted()];
    this.chosen = 0;
    // The input is being given another sample's text.
    this.showing = false;
    // The endings of JSON Lines files, as the core tells them.
    this.jsonLinesExtensions = [];
    removeButton.addEventListener('click', () => this.remove(this.chosen));
    list.addEventListener('click', (event) => {
      const item = event.target.closest('li');
      if (item) this.choose(Number(item.dataset.index));
    });
    list.addEventListener('keydown', (event) => {
      if (event.key === 'Delete') {
        event.preventDefault();
        this.remove(this.chosen);
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        this.choose(this.chosen + (event.key === 'ArrowDown' ? 1 : -1));
      }
    });
    this.render();
  }

  pasted() {
    return { name: null, text: '', form: 'document', failure: null };
  }

  get count() {
    return this.samples.length;
  }

  // The file's name, or 样本 N for a pasted text (N its place in the list).
  nameOf(index) {
    return this.samples[index].name ?? `样本 ${index + 1}`;
  }

  formOf(index) {
    return this.samples[index].form;
  }

  failureOf(index) {
    return this.samples[index].failure;
  }

  // The run's samples, in the list's order: { text, form, name }, the name
  // a file's, empty for a pasted text.
  texts() {
    return this.samples.map((sample, index) => ({
      text: index === this.chosen ? this.input.text() : sample.text,
      form: sample.form,
      name: sample.name ?? '',
    }));
  }

  // Keeps the input's text as the chosen sample's, and puts sample
  // `index`'s there.
  show(index) {
    this.samples[this.chosen].text = this.input.text();
    this.chosen = index;
    this.showing = true;
    try {
      this.input.setText(this.samples[index].text);
    } finally {
      this.showing = false;
    }
    // The input holds it now.
    this.samples[index].text = '';
  }

  choose(index) {
    if (index < 0 || index >= this.count || index === this.chosen) return;
    this.show(index);
    this.render();
    this.onChoose(index);
  }

  // A file's text as a sample, of the form its name tells, chosen: in
  // place of the chosen sample when that is empty (as on a page just
  // opened), else after the others.
  addFile(name, text) {
    const shown = this.samples[this.chosen];
    const form = this.jsonLinesExtensions.some((ending) => name.endsWith(ending)) ? 'lines' : 'document';
    if (this.input.text() === '') {
      Object.assign(shown, { name, form, failure: null });
      this.showing = true;
      try {
        this.input.setText(text);
      } finally {
        this.showing = false;
      }
    } else {
      this.samples.push({ name, text, form, failure: null });
      this.show(this.count - 1);
    }
    this.changed();
  }

  // An empty sample after the others, chosen, to paste into.
  addPasted() {
    this.samples.push(this.pasted());
    this.show(this.count - 1);
    this.changed();
    this.input.focus();
  }

  // The chosen one, or another, goes; the one after it (or before) is
  // chosen. The last one left is emptied instead.
  remove(index) {
    if (index < 0 || index >= this.count) return;
    if (this.count === 1) {
      this.samples = [this.pasted()];
      this.showing = true;
      try {
        this.input.setText('');
      } finally {
        this.showing = false;
      }
    } else if (index !== this.chosen) {
      this.samples.splice(index, 1);
      if (index < this.chosen) this.chosen--;
      this.render();
      this.onChange();
      return;
    } else {
      // The removed text is not kept: the next one is shown in its place.
      this.samples.splice(index, 1);
      this.chosen = Math.min(index, this.count - 1);
      const next = this.samples[this.chosen];
      this.showing = true;
      try {
        this.input.setText(next.text);
      } finally {
        this.showing = false;
      }
      next.text = '';
    }
    this.changed();
  }

  changed() {
    this.render();
    this.onChange();
    this.onChoose(this.chosen);
  }

  // What a run found: the sample at `index` (null for none) marked with
  // `error`, every other one unmarked.
  showFailure(index, error) {
    this.samples.forEach((sample, i) => {
      sample.failure = i === index ? error : null;
    });
    this.render();
  }

  // One entry a sample, a failing one in red, its title saying where and
  // why; the text's heading counts them. The entries are kept and changed
  // in place, so that one being clicked stays where it is.
  render() {
    this.host.hidden = this.count < 2;
    this.heading.textContent = this.count > 1 ? `JSON（${this.count} 个样本）` : 'JSON';
    const items = this.list.children;
    while (items.length > this.count) items[items.length - 1].remove();
    while (items.length < this.count) {
      const item = document.createElement('li');
      item.setAttribute('role', 'option');
      this.list.appendChild(item);
    }
    this.samples.forEach((sample, index) => {
      const item = items[index];
      const name = this.nameOf(index);
      item.dataset.index = String(index);
      item.textContent = sample.failure ? `${name}（解析失败）` : name;
      item.title = sample.failure ? `${name}：${sample.failure.message}` : name;
      item.classList.toggle('failed', !!sample.failure);
      item.classList.toggle('chosen', index === this.chosen);
      item.setAttribute('aria-selected', String(index === this.chosen));
    });
    this.list.querySelector('.chosen')?.scrollIntoView({ block: 'nearest' });
  }
}
