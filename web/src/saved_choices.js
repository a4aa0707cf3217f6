// SPDX-License-Identifier: GPL-3.0-or-later
// The page's choices (the style, the prefix and every option) in a settings
// file of the command line's format, which the core reads and writes as the
// command line does: 导出选项 downloads it, 导入选项… sets every control from
// one, and 记住这些选项 keeps it in the browser's storage for this page, only
// while it is checked; by default the page keeps nothing.
import { saveFile } from './save_file.js';

const kStorageKey = 'quillmorph.choices';
// Browsers drop or change a leading dot of a downloaded file's name: the
// project's .quillmorph.json is saved without it.
const kFileName = 'quillmorph.json';

export class ChoicesFile {
  // current(): the choices as the controls hold them; show(choices): every
  // control set from them.
  constructor({ core, exportButton, importButton, fileInput, rememberBox, message, current, show }) {
    Object.assign(this, { core, rememberBox, message, current, show });
    this.stored = null;
    exportButton.addEventListener('click', () => this.export());
    importButton.addEventListener('click', () => fileInput.click());
    fileInput.addEventListener('change', () => {
      const file = fileInput.files[0];
      fileInput.value = '';
      if (file) this.import(file);
    });
    rememberBox.addEventListener('change', () => this.remember(rememberBox.checked));
  }

  say(text) {
    this.message.textContent = text;
  }

  // The core's answer for a settings file's text; null, once said, when the
  // core has stopped (the page says so under the text too).
  async read(text, name) {
    try {
      return await this.core.readChoices(text, name);
    } catch (failure) {
      this.say(`转换核心已停止，请重新载入页面：${failure.message}`);
      return null;
    }
  }

  async export() {
    const answer = await this.read(JSON.stringify(this.current()));
    if (!answer) return;
    const { text, error } = answer;
    if (error) {
      this.say(error.message);
      return;
    }
    this.say('');
    saveFile(text, 'application/json', kFileName);
  }

  // The file's bytes go to the core as they are, a byte-order mark or bytes
  // that are not UTF-8 among them, up to one byte more than a settings file
  // holds.
  async import(file) {
    let bytes;
    try {
      const { settingsBytes } = await this.core.ready;
      bytes = new Uint8Array(await file.slice(0, settingsBytes).arrayBuffer());
    } catch {
      this.say(`无法读取选项文件“${file.name}”`);
      return;
    }
    const answer = await this.read(bytes, file.name);
    if (!answer) return;
    const { choices, error } = answer;
    if (error) {
      this.say(error.message);
      return;
    }
    this.say('');
    this.show(choices);
    await this.changed();
  }

  // Called on every change of the controls: while remembering, the choices
  // are written as the core writes the file.
  async changed() {
    if (!this.rememberBox.checked) return;
    const asked = JSON.stringify(this.current());
    if (asked === this.stored) return;
    this.stored = asked;
    const answer = await this.read(asked);
    // Turned off while the core wrote it: nothing is kept.
    if (!answer || !this.rememberBox.checked) return;
    const { text, error } = answer;
    if (error) this.say(error.message);
    else this.store(() => localStorage.setItem(kStorageKey, text));
  }

  async remember(on) {
    this.stored = null;
    if (on) await this.changed();
    else this.store(() => localStorage.removeItem(kStorageKey));
  }

  // A page whose browser keeps no storage for it (some do not on file://,
  // or in a private window) says so and remembers nothing.
  store(change) {
    try {
      change();
    } catch (failure) {
      this.rememberBox.checked = false;
      this.say(`浏览器不让此页面保存选项：${failure.message}`);
    }
  }

  // At load: the remembered choices, if there are any. What cannot be used
  // is said, and the page starts with its defaults, remembering nothing
  // until asked again.
  async restore() {
    let text = null;
    try {
      text = localStorage.getItem(kStorageKey);
    } catch {
      return;
    }
    if (text === null) return;
    const answer = await this.read(text);
    if (!answer) return;
    const { choices, error } = answer;
    if (error) {
      this.say(`未恢复记住的选项：${error.message}`);
      return;
    }
    this.show(choices);
    this.rememberBox.checked = true;
    this.stored = JSON.stringify(this.current());
  }
}
