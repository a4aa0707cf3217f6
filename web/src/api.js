// SPDX-License-Identifier: GPL-3.0-or-later
// window.quillmorph: the conversion for scripts and for pages that embed
// this one, with the command line's inputs and outputs.

// options: { json, className, prefix, style (the core's default style when
// absent), folderUrl, date ({ year, month, day }, today's when absent), and
// the command line's options in camelCase: a flag true or false
// (validNames, ...), a list of words (conformances: ['Hashable']), a text
// (author) }. Resolves to
// { lines, files: [{ name, bytes }], failed, skipped, warnings, error,
// completed }.
export function makeApi(core) {
  async function convert(options) {
    if (options === null || typeof options !== 'object') throw new TypeError('convert takes an object of options');
    const { json, className, prefix = '', style: chosenStyle, folderUrl = '', date = today(), ...flags } = options;
    if (typeof json !== 'string' && !(json instanceof Uint8Array))
      throw new TypeError('json must be a string or a Uint8Array of UTF-8');
    const description = await core.ready;
    const style = chosenStyle === undefined ? description.styles.find((s) => s.isDefault).id : chosenStyle;
    for (const [name, value] of Object.entries({ className, prefix, style, folderUrl }))
      if (typeof value !== 'string') throw new TypeError(`${name} must be a string`);
    if (!description.styles.some((s) => s.id === style))
      throw new TypeError(`style must be one of ${description.styles.map((s) => s.id).join(', ')}, not "${style}"`);
    const on = [];
    const values = {};
    for (const [name, value] of Object.entries(flags)) {
      const option = description.options.find((o) => o.name === name);
      if (!option) throw new TypeError(`no such option: ${name}`);
      if (option.kind === 'flag') {
        if (typeof value !== 'boolean') throw new TypeError(`${name} must be true or false`);
        if (value) on.push(name);
      } else if (option.kind === 'choices') {
        if (!Array.isArray(value) || value.some((word) => !option.choices.includes(word)))
          throw new TypeError(`${name} must be a list of ${option.choices.join(', ')}`);
        values[name] = value;
      } else {
        if (typeof value !== 'string') throw new TypeError(`${name} must be a string`);
        values[name] = value;
      }
    }
    // As the command line reads its input, a leading byte-order mark goes.
    const request = { className, prefix, style, folderUrl, options: on, values, date, dropByteOrderMark: true };
    const raw = await core.run(request, json);
    return publicResult(raw);
  }

  // A settings file's text (a string or a Uint8Array of UTF-8), read as
  // the command line reads one: { choices, text, error }. choices holds
  // every choice, those the file leaves out at their defaults, under
  // convert's names; text is the file as the core writes it; error is null,
  // or { line, column, message, cliMessage } for a file that cannot be
  // used, cliMessage in the command line's words.
  async function readChoices(text) {
    if (typeof text !== 'string' && !(text instanceof Uint8Array))
      throw new TypeError('readChoices takes a string or a Uint8Array of UTF-8');
    const { choices, text: written, error } = await core.readChoices(text);
    return { choices, text: written, error };
  }

  return {
    convert,
    readChoices,
    // The core's table of styles, of options and of the options' groups,
    // once it is ready: [{ id, label, summary, isDefault, files:
    // [{ extension, language }], implied }], [{ name, cliName, label, hint,
    // help, kind ('flag', 'choices' or 'text'), group (a group's id),
    // choices, valueName, implies }] and [{ id, label, heading }], in the
    // order the page shows them.
    styles: () => core.ready.then((d) => d.styles),
    options: () => core.ready.then((d) => d.options),
    groups: () => core.ready.then((d) => d.groups),
    ready: core.ready.then(() => true),
  };
}

// The day it is where the user is, as the banners with an author write it.
export function today() {
  const now = new Date();
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}

export function publicResult(raw) {
  const names = (result) => raw.files.filter((f) => f.result === result).map((f) => f.name);
  return {
    lines: raw.lines,
    files: raw.files.filter((f) => f.result === 'written').map(({ name, bytes }) => ({ name, bytes })),
    failed: names('failed'),
    skipped: names('skipped'),
    warnings: raw.warnings,
    error: raw.error && {
      line: raw.error.line,
      column: raw.error.column,
      offset: raw.error.offset,
      reason: raw.error.reason,
      message: raw.error.message,
    },
    completed: raw.completed,
  };
}
