// SPDX-License-Identifier: GPL-3.0-or-later
// When the preview runs: as the window's does, 150 ms after the last change
// to any input the run reads, so that typing does not start a run per key,
// or, for a text larger than the editor takes, only when asked. The worker
// runs one conversion at a time and cannot stop one under way, so at most
// one preview is sent at a time: the changes made while it runs wait for
// it, and then only the newest inputs are run. Only a result of the inputs
// as they are now is ever shown.
export class PreviewSchedule {
  static kDelayMs = 150;

  // run(): a promise of the result of a run of the inputs as they are now;
  // show(result): shows it; empty(): shows that the preview waits to be
  // asked for.
  constructor({ run, show, empty }) {
    this.run = run;
    this.show = show;
    this.empty = empty;
    // Counts the changes; a result of an older count is not shown.
    this.generation = 0;
    this.timer = null;
    this.running = false;
    // A preview was asked for while one was running.
    this.again = false;
  }

  // The inputs changed: a preview follows after the delay, or, with
  // `onRequest`, only once updateNow() asks for it.
  changed(onRequest) {
    this.generation++;
    clearTimeout(this.timer);
    this.timer = null;
    this.again = false;
    if (onRequest) this.empty();
    else this.timer = setTimeout(() => this.updateNow(), PreviewSchedule.kDelayMs);
  }

  // Runs a preview of the inputs as they are now, once the one under way,
  // if any, has answered.
  updateNow() {
    clearTimeout(this.timer);
    this.timer = null;
    if (this.running) {
      this.again = true;
      return;
    }
    const generation = this.generation;
    this.running = true;
    // A run that fails has a core that stopped, which the page tells once
    // for every run; nothing is shown here.
    this.run()
      .then((result) => this.offer(generation, result), () => {})
      .finally(() => {
        this.running = false;
        if (this.again) {
          this.again = false;
          if (generation !== this.generation) this.updateNow();
        }
      });
  }

  // Shows `result`, a run of the inputs of `generation` (a preview's, or
  // Start's), if the inputs have not changed since; a preview waiting for
  // the same inputs is then not needed.
  offer(generation, result) {
    if (generation !== this.generation) return false;
    clearTimeout(this.timer);
    this.timer = null;
    this.again = false;
    this.show(result);
    return true;
  }
}
