// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the window's inputs, its console and name warnings, and a
// preview of every file that follows the inputs, over the core in a worker.
import './page.css';
import { makeApi, today } from './api.js';
import { CoreClient } from './core_client.js';
import { FormatAction } from './format_action.js';
import { JsonInput } from './json_input.js';
import { OptionControls } from './option_controls.js';
import { Preview } from './preview.js';
import { PreviewSchedule } from './preview_schedule.js';
import { ChoicesFile } from './saved_choices.js';

const $ = (id) => document.getElementById(id);

const core = new CoreClient();
window.quillmorph = makeApi(core);

const inputMessage = $('inputMessage');
const showInputMessage = (text) => {
  inputMessage.textContent = text;
};

const input = new JsonInput({
  editorHost: $('editor'),
  largeHost: $('largeView'),
  info: $('largeInfo'),
  infoText: $('largeInfoText'),
  clearButton: $('clearLarge'),
  // The failure's mark and text go with the next change (the editor drops
  // its mark itself). A large text goes to the worker at once, once the
  // page has shown it, so that Start has only to convert it.
  onChange: () => {
    showInputMessage('');
    formatAction.offer();
    if (input.holdsLarge) setTimeout(() => input.holdsLarge && core.stage(input.text()), 0);
    inputsChanged();
  },
});

// The editor's limits are the core's.
core.ready.then((description) => input.useLimits(description.editor), () => {});
// A core that stops (before it is ready, or after) is told under the text,
// and again by every Start, which fails with it.
const showFailure = (error) =>
  showInputMessage(error === core.failure ? `转换核心已停止，请重新载入页面：${error.message}` : `转换失败：${error.message}`);
core.failed.then(showFailure);

// 格式化: its button, Ctrl+Shift+F (below), and the text's changes (above).
const formatAction = new FormatAction({ button: $('format'), input, core, showInputMessage, showFailure });

const preview = new Preview({
  title: $('previewTitle'),
  message: $('previewMessage'),
  list: $('fileList'),
  nameLabel: $('fileName'),
  viewHost: $('fileView'),
  copyButton: $('copy'),
  downloadButton: $('downloadAll'),
});

// The console follows its tail while it shows its bottom, and stays put
// once scrolled up, as the window's does.
const consoleView = $('console');
function showLines(lines) {
  const atBottom = consoleView.scrollTop + consoleView.clientHeight >= consoleView.scrollHeight - 1;
  const fragment = document.createDocumentFragment();
  for (const line of lines) {
    const div = document.createElement('div');
    div.textContent = line;
    fragment.appendChild(div);
  }
  consoleView.appendChild(fragment);
  if (atBottom) consoleView.scrollTop = consoleView.scrollHeight;
}

function showWarnings(warnings, title) {
  $('warnings').hidden = warnings.length === 0;
  $('warningCount').textContent = title;
  $('warningList').textContent = warnings.map((w) => w.text).join('\n');
}

// The options' controls, once the core has described its options.
let optionControls = null;
let runs = 0;

// A run's request of the inputs as the page's controls hold them.
function runRequest() {
  return {
    className: $('className').value,
    prefix: $('prefix').value,
    style: $('style').value,
    folderUrl: '',
    ...optionControls.chosen(),
    date: today(),
    // The text is taken exactly as the editor holds it, as the window does.
    dropByteOrderMark: false,
  };
}

// Tells scripts (the tests, the benchmark) once the page has painted what
// a run gave; detail() is asked then.
function announce(name, detail = () => null) {
  requestAnimationFrame(() => setTimeout(() => window.dispatchEvent(new CustomEvent(name, { detail: detail() }))));
}

// A run's files, or what it said when it made none, and its warnings: the
// preview's, and Start's while the inputs are those it ran.
function showResult(result) {
  const message = result.completed ? '' : [result.lines.at(-1), result.error?.message].filter(Boolean).join('\n');
  preview.show(result.files, message);
  showWarnings(result.warnings, result.warningTitle);
}

// The preview follows every input the run reads, run in the worker. The
// text goes ahead to the worker, so that a Start of the same text has only
// to convert it.
const schedule = new PreviewSchedule({
  run: () => {
    const text = input.text();
    core.stage(text);
    return core.run(runRequest(), text);
  },
  show: (result) => {
    showResult(result);
    announce('quillmorph:previewed');
  },
  empty: () => {
    preview.show([], '文本较大，预览不随修改更新：按“更新预览”生成。');
    showWarnings([], '');
  },
});

// The choices as the controls hold them, in the settings file's format:
// the style, the prefix, and the options as the user chose them.
function currentChoices() {
  return { style: $('style').value, prefix: $('prefix').value, ...optionControls.choices() };
}

// Every control as the choices say (the core gives every one).
function showChoices(choices) {
  $('style').value = choices.style;
  $('prefix').value = choices.prefix;
  optionControls.setChoices(choices, choices.style);
  inputsChanged();
}

const choicesFile = new ChoicesFile({
  core,
  exportButton: $('exportChoices'),
  importButton: $('importChoices'),
  fileInput: $('choicesFile'),
  rememberBox: $('rememberChoices'),
  message: $('choicesMessage'),
  current: currentChoices,
  show: showChoices,
});

// A text larger than the editor takes is previewed only when asked, as in
// the window: each change would cost a run over megabytes.
function inputsChanged() {
  // Until the core has filled the form there is nothing to run; the first
  // preview follows the fill.
  if (!optionControls) return;
  choicesFile.changed();
  const onRequest = input.exceedsEditorSize();
  $('updatePreview').hidden = !onRequest;
  schedule.changed(onRequest);
}
$('updatePreview').addEventListener('click', () => schedule.updateNow());
$('className').addEventListener('input', inputsChanged);
$('prefix').addEventListener('input', inputsChanged);
$('style').addEventListener('change', () => {
  optionControls?.showStyle($('style').value);
  inputsChanged();
});

// Start runs what the preview shows, and writes the console; its files
// and marks are shown while the inputs are still those it ran.
async function start() {
  const id = ++runs;
  const generation = schedule.generation;
  consoleView.replaceChildren();
  const started = performance.now();
  let result;
  try {
    result = await core.run(runRequest(), input.text());
  } catch (error) {
    if (id === runs) showFailure(error);
    return;
  }
  // A later Start has taken over.
  if (id !== runs) return;
  showLines(result.lines);
  if (schedule.offer(generation, result) && result.error) {
    input.markFailure(result.error);
    showInputMessage(result.error.message);
  }
  announce('quillmorph:shown', () => ({ milliseconds: performance.now() - started }));
}

async function openFile(file) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    showInputMessage(`无法读取文件“${file.name}”，文本未改变`);
    return;
  }
  // Editors on some systems start UTF-8 files with a byte-order mark.
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) bytes = bytes.subarray(3);
  let text;
  try {
    text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    showInputMessage(`文件“${file.name}”不是 UTF-8 文本，未载入，文本未改变`);
    return;
  }
  input.setText(text);
}

$('inputs').addEventListener('submit', (event) => {
  event.preventDefault();
  if (!$('start').disabled) start();
});
$('open').addEventListener('click', () => $('file').click());
$('file').addEventListener('change', () => {
  const file = $('file').files[0];
  $('file').value = '';
  if (file) openFile(file);
});

// Ctrl+Return (or Ctrl+Enter) starts, Ctrl+O opens a file and Ctrl+Shift+F
// formats anywhere on the page, before the editor takes the keys for itself.
window.addEventListener(
  'keydown',
  (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    if (event.shiftKey) {
      if (event.key !== 'f' && event.key !== 'F') return;
      event.preventDefault();
      event.stopPropagation();
      formatAction.run();
      return;
    }
    if (event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      if (!$('start').disabled) start();
    } else if (event.key === 'o' || event.key === 'O') {
      event.preventDefault();
      event.stopPropagation();
      $('file').click();
    }
  },
  true,
);

// A file dropped anywhere on the page is opened; dropped text goes where
// the editor puts it, or in place of a large text.
const carriesFiles = (event) => [...(event.dataTransfer?.types ?? [])].includes('Files');
window.addEventListener('dragover', (event) => {
  if (carriesFiles(event) || input.holdsLarge) {
    event.preventDefault();
    document.body.classList.toggle('dragging', carriesFiles(event));
  }
});
window.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
window.addEventListener(
  'drop',
  (event) => {
    document.body.classList.remove('dragging');
    if (carriesFiles(event)) {
      event.preventDefault();
      event.stopPropagation();
      const file = event.dataTransfer.files[0];
      if (file) openFile(file);
    } else if (input.holdsLarge) {
      const text = event.dataTransfer?.getData('text/plain');
      if (text) {
        event.preventDefault();
        input.setText(text);
      }
    }
  },
  true,
);

// Until the core answers, the style pop-up and the option boxes say they
// are loading (index.html); once it has, they are filled, and the page
// counts as ready from the frame that shows them.
core.ready.then(
  async (description) => {
    const select = $('style');
    select.replaceChildren(...description.styles.map((style) => new Option(style.label, style.id, style.isDefault, style.isDefault)));
    select.disabled = false;
    optionControls = new OptionControls($('options'), description, inputsChanged);
    $('start').disabled = false;
    for (const id of ['exportChoices', 'importChoices', 'rememberChoices']) $(id).disabled = false;
    // The page is ready once it shows the choices it remembered.
    await choicesFile.restore();
    inputsChanged();
    requestAnimationFrame(() =>
      setTimeout(() => {
        document.documentElement.dataset.ready = 'true';
        document.documentElement.dataset.readyMilliseconds = String(performance.now());
        window.dispatchEvent(new CustomEvent('quillmorph:ready', { detail: { milliseconds: performance.now() } }));
      }),
    );
  },
  (error) => {
    const failed = document.createElement('span');
    failed.className = 'failed';
    failed.textContent = `转换核心未能启动：${error.message}`;
    $('options').replaceChildren(failed);
  },
);

input.focus();
