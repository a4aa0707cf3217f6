// SPDX-License-Identifier: GPL-3.0-or-later
// The run's options in the core's groups, as the window shows them: a
// button per group, which names how many of its options are on and opens a
// panel with a box for each flag and each word of a list and a field for
// each text. A box that the chosen style or another option implies stands
// checked and disabled, its tooltip saying why; the user's own choice comes
// back once nothing implies it any more.

// Why a box cannot be changed, in the window's words.
const styleReason = (style) => `“${style.label}”风格总是如此`;
const optionReason = (option) => `由“${option.label}”隐含`;

export class OptionControls {
  // host: where the groups go; description: the core's ({ options, groups,
  // styles }); onChange: called on every change the user makes.
  constructor(host, { options, groups, styles }, onChange) {
    this.options = options;
    this.styles = styles;
    this.style = styles.find((s) => s.isDefault);
    this.onChange = onChange;
    // { option, word (a list's word, or undefined for a flag), input,
    // label, chosen (the user's own choice), group }
    this.boxes = [];
    // { option, input }
    this.fields = [];
    // { group, button, panel }
    this.groups = [];
    for (const group of groups) {
      const members = options.filter((o) => o.group === group.id);
      if (members.length) this.groups.push(this.makeGroup(group, members));
    }
    host.replaceChildren(...this.groups.map((g) => g.button.parentElement));

    // A panel closes as a menu does: on a click elsewhere, on Escape, when
    // another opens, or when the focus leaves it.
    document.addEventListener('pointerdown', (event) => {
      if (!this.groups.some((g) => g.button.parentElement.contains(event.target))) this.closePanels();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      const open = this.groups.find((g) => !g.panel.hidden);
      if (!open) return;
      event.preventDefault();
      this.closePanels();
      open.button.focus();
    });
    this.show();
  }

  makeGroup(group, members) {
    const box = document.createElement('span');
    box.className = 'option-group';
    const button = box.appendChild(document.createElement('button'));
    button.type = 'button';
    button.id = `${group.id}OptionsButton`;
    button.className = 'group-button';
    button.setAttribute('aria-haspopup', 'true');
    button.setAttribute('aria-expanded', 'false');
    const panel = box.appendChild(document.createElement('div'));
    panel.id = `${group.id}OptionsPanel`;
    panel.className = 'option-panel';
    panel.setAttribute('role', 'group');
    panel.setAttribute('aria-label', group.label);
    panel.hidden = true;
    button.setAttribute('aria-controls', panel.id);
    button.addEventListener('click', () => this.openPanel(panel.hidden ? panel : null));
    // The focus leaving for another control closes it too. (A click on a
    // box gives it no focus in some engines; that leaves it open.)
    box.addEventListener('focusout', (event) => {
      if (event.relatedTarget && !box.contains(event.relatedTarget) && !panel.hidden) this.closePanels();
    });

    for (const option of members) {
      if (option.kind === 'flag') {
        panel.append(this.makeBox(option, option.label, undefined, group));
      } else if (option.kind === 'choices') {
        // A list's words under its name, as the window lays them out.
        const choices = panel.appendChild(document.createElement('div'));
        choices.className = 'option-choices';
        choices.setAttribute('role', 'group');
        choices.setAttribute('aria-label', option.label);
        choices.title = option.hint;
        const heading = choices.appendChild(document.createElement('div'));
        heading.className = 'option-heading';
        heading.textContent = option.label;
        for (const word of option.choices) choices.append(this.makeBox(option, word, word, group));
      } else {
        const label = panel.appendChild(document.createElement('label'));
        label.className = 'text-option';
        label.title = option.hint;
        label.append(option.label);
        const input = label.appendChild(document.createElement('input'));
        input.type = 'text';
        input.name = option.name;
        input.spellcheck = false;
        input.addEventListener('input', () => this.onChange());
        this.fields.push({ option, input });
      }
    }
    return { group, button, panel };
  }

  makeBox(option, text, word, group) {
    const label = document.createElement('label');
    const input = label.appendChild(document.createElement('input'));
    input.type = 'checkbox';
    input.name = word === undefined ? option.name : `${option.name}:${word}`;
    label.append(text);
    const box = { option, word, input, label, chosen: false, group };
    // A disabled box takes no clicks, so every change here is the user's.
    input.addEventListener('change', () => {
      box.chosen = input.checked;
      this.show();
      this.onChange();
    });
    this.boxes.push(box);
    return label;
  }

  // Opens `panel` (or none) and closes the others. A panel that would pass
  // the page's right edge opens leftwards from its button's right edge.
  openPanel(panel) {
    for (const group of this.groups) {
      const open = group.panel === panel;
      group.panel.hidden = !open;
      group.button.setAttribute('aria-expanded', String(open));
    }
    if (!panel) return;
    panel.classList.remove('leftwards');
    if (panel.getBoundingClientRect().right > document.documentElement.clientWidth) panel.classList.add('leftwards');
  }

  closePanels() {
    this.openPanel(null);
  }

  // The style whose implied options the boxes show, by its id.
  showStyle(id) {
    this.style = this.styles.find((s) => s.id === id) ?? this.style;
    this.show();
  }

  // Each box as the user chose it, or checked and disabled with the reason
  // when the style or an option the user chose implies it: the style's
  // reason first, as the window gives it, then the first such option in
  // the table's order. Each group's button counts its boxes that are on.
  show() {
    const chosen = new Set(this.boxes.filter((b) => b.word === undefined && b.chosen).map((b) => b.option));
    const chosenFlags = this.options.filter((o) => chosen.has(o));
    for (const box of this.boxes) {
      let why = '';
      if (box.word === undefined) {
        const implier = chosenFlags.find((o) => o.implies.includes(box.option.name));
        if (this.style.implied.includes(box.option.name)) why = styleReason(this.style);
        else if (implier) why = optionReason(implier);
      }
      box.input.checked = why ? true : box.chosen;
      box.input.disabled = why !== '';
      box.label.classList.toggle('implied', why !== '');
      box.label.title = why || box.option.hint;
    }
    for (const { group, button } of this.groups) {
      const on = this.boxes.filter((b) => b.group === group && b.input.checked).length;
      button.textContent = on ? `${group.label} (${on})` : group.label;
    }
  }

  // The options as a settings file holds them: each flag and each list's
  // words as the user chose them (what is only implied is no choice), and
  // each text.
  choices() {
    const choices = {};
    for (const box of this.boxes) {
      if (box.word === undefined) choices[box.option.name] = box.chosen;
      else if (box.chosen) (choices[box.option.name] ??= []).push(box.word);
      else choices[box.option.name] ??= [];
    }
    for (const field of this.fields) choices[field.option.name] = field.input.value;
    return choices;
  }

  // Every box and field as `choices` (every option given, as the core
  // completes a settings file) say, shown for the style of that id.
  setChoices(choices, style) {
    for (const box of this.boxes)
      box.chosen = box.word === undefined ? choices[box.option.name] : choices[box.option.name].includes(box.word);
    for (const field of this.fields) field.input.value = choices[field.option.name];
    this.showStyle(style);
  }

  // The options as the user chose them, as a run's request takes them: the
  // names of the flags that are on, and each list's words and each text.
  // What the style or another option implies the core adds itself.
  chosen() {
    const values = {};
    for (const box of this.boxes.filter((b) => b.word !== undefined && b.chosen))
      (values[box.option.name] ??= []).push(box.word);
    for (const field of this.fields) values[field.option.name] = field.input.value;
    const options = this.boxes.filter((b) => b.word === undefined && b.chosen).map((b) => b.option.name);
    return { options, values };
  }
}
