// SPDX-License-Identifier: GPL-3.0-or-later
// 格式化 on the page: the text re-indented in place by the core (formatJson,
// through the worker), and whether it is offered. It is offered once the
// core answers, for any text in the editor, and for a large text whose
// result the editor takes, which the core tells once the text has reached
// it; the button is busy (aria-busy) until that answer is in.
export class FormatAction {
  constructor({ button, input, core, showInputMessage, showFailure }) {
    Object.assign(this, { button, input, core, showInputMessage, showFailure });
    this.asks = 0;
    button.addEventListener('click', () => this.run());
    this.offer();
  }

  // Decides anew whether 格式化 is offered, for the text as it is now.
  offer() {
    const ask = ++this.asks;
    const answer = (offered) => {
      if (ask !== this.asks) return;
      this.button.disabled = !offered;
      this.button.removeAttribute('aria-busy');
    };
    this.button.disabled = true;
    this.button.setAttribute('aria-busy', 'true');
    this.core.ready.then(
      () => {
        if (ask !== this.asks) return;
        if (!this.input.holdsLarge) {
          answer(true);
          return;
        }
        // After the page has staged the text, so that it is sent once.
        setTimeout(() => {
          if (ask === this.asks) this.core.formatSuitsEditor(this.input.text()).then(answer, () => answer(false));
        }, 0);
      },
      () => answer(false),
    );
  }

  // The text re-indented in place; a text that is no JSON document is
  // marked as a run marks it. Tells 'quillmorph:formatted' once shown.
  async run() {
    if (this.button.disabled) return;
    const { input } = this;
    const text = input.text();
    let result;
    try {
      result = await this.core.format(text, input.caret());
    } catch (error) {
      this.showFailure(error);
      return;
    }
    // The text changed meanwhile: the result is of a text no longer there.
    if (input.text() !== text) return;
    this.showInputMessage('');
    if (result.error) {
      input.markFailure(result.error);
      this.showInputMessage(result.error.message);
    } else {
      input.replaceWithFormatted(result.text, result.caret);
    }
    window.dispatchEvent(new CustomEvent('quillmorph:formatted'));
  }
}
