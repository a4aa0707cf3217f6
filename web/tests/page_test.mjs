// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a user meets it, from file://, in the engine QM_ENGINE names.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  clearText, cliFile, engineName, fill, htmlFile, isShown, launchBrowser, openFile, openPage, pageUrl, paste, previewed, runPage,
  setOption, shownAfter, textOf, textsOf, waitFor,
} from './harness.mjs';

const windowExample = `{
  "id": 7,
  "full_name": "quillmorph/quillmorph",
  "description": "JSON → MJExtension / HandyJSON 模型",
  "owner": {
    "login": "ann",
    "site_admin": false
  }
  "topics": ["json", "models"],
  "stargazers_count": 42,
  "license": null
}`;

// The core's tables of styles (run/output_style.cpp) and of options
// (run/conversion_options.cpp), row by row, with what each row implies.
const coreStyles = [
  {
    id: 'objc', label: 'Objective-C (MJExtension)', summary: 'Objective-C with MJExtension', isDefault: true,
    files: [{ extension: '.h', language: 'objc' }, { extension: '.m', language: 'objc' }], implied: [],
  },
  {
    id: 'swift', label: 'Swift (HandyJSON)', summary: 'Swift with HandyJSON', isDefault: false,
    files: [{ extension: '.swift', language: 'swift' }], implied: [],
  },
  {
    id: 'codable', label: 'Swift (Codable)', summary: 'Swift with Codable', isDefault: false,
    files: [{ extension: '.swift', language: 'swift' }], implied: ['validNames', 'allElements'],
  },
];
const coreGroups = [
  { id: 'models', label: '读取', heading: 'What the models read' },
  { id: 'names', label: '命名', heading: 'What the names are' },
  { id: 'types', label: '类型', heading: 'What the types are' },
  { id: 'declarations', label: '声明', heading: 'How the code is declared' },
];
const coreOptions = [
  { name: 'validNames', cliName: '--valid-names', label: '生成可编译的名称', implies: [] },
  { name: 'allElements', cliName: '--all-elements', label: '读取数组的全部元素', implies: [] },
  { name: 'mergeClasses', cliName: '--merge-classes', label: '合并相同的类', implies: [] },
  { name: 'idiomaticNames', cliName: '--idiomatic-names', label: '惯用的命名', implies: ['validNames'] },
  { name: 'specificTypes', cliName: '--specific-types', label: '具体的类型', implies: [] },
  { name: 'maps', cliName: '--maps', label: '识别映射', implies: [] },
  { name: 'enums', cliName: '--enums', label: '可扩展的枚举', implies: ['allElements'] },
  { name: 'required', cliName: '--required', label: '必有的属性', implies: ['allElements'] },
  { name: 'nullability', cliName: '--nullability', label: '标注可空性', implies: [] },
  { name: 'author', cliName: '--author', label: '作者', implies: [] },
  { name: 'let', cliName: '--let', label: 'let 属性', implies: [] },
  { name: 'public', cliName: '--public', label: 'public', implies: [] },
  { name: 'conformances', cliName: '--conformances', label: '遵循的协议', implies: [] },
];

// quillmorph-cli --help: the ids of --style, each with whether it is the
// default, each flag's help, its lines joined, and the flags under each
// heading.
function cliHelp() {
  const help = spawnSync(cliFile, ['--help']).stdout.toString('utf8');
  const styleLine = /^ {2}--style STYLE +(.*)\.$/m.exec(help)[1];
  const styles = [...styleLine.matchAll(/(\w+)( \(default\))?/g)].filter((m) => m[1] !== 'or').map((m) => [m[1], !!m[2]]);
  const flags = new Map();
  const headings = new Map();
  let heading = null;
  let flag = null;
  for (const line of help.split('\n')) {
    // A long flag stands alone on its line, its help on the lines after.
    const start = /^ {2}(--[a-z-]+)(?: [A-Z]+)?(?: +(.*))?$/.exec(line);
    const more = /^ {20}(\S.*)$/.exec(line);
    const title = /^(\S.*):$/.exec(line);
    if (title) headings.set((heading = title[1]), []);
    if (start) {
      flags.set((flag = start[1]), start[2] ?? '');
      headings.get(heading)?.push(flag);
    } else if (more && flag) flags.set(flag, flags.get(flag) ? `${flags.get(flag)}\n${more[1]}` : more[1]);
    else flag = null;
  }
  return { styles, flags, headings };
}

// Each option box as the page shows it: its name, whether it is checked
// and disabled, and its tooltip; and each group's button.
const optionState = () => ({
  boxes: Object.fromEntries(
    [...document.querySelectorAll('#options input[type=checkbox]')].map((box) => [
      box.name,
      [box.checked, box.disabled, box.parentElement.title],
    ]),
  ),
  buttons: [...document.querySelectorAll('#options .group-button')].map((button) => button.textContent),
});

describe(`the page in ${engineName}`, () => {
  let browser;
  let page;
  before(async () => {
    browser = await launchBrowser();
    page = await openPage(browser);
  });
  after(() => browser?.close());

  test('offers the window\'s inputs in its words, the options in its groups', async () => {
    const labels = await page.evaluate(() => {
      const words = (label) =>
        [...label.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim();
      return {
        bar: [...document.querySelectorAll('#inputs > label')].map(words),
        groups: [...document.querySelectorAll('#options .option-group')].map((group) => [
          group.querySelector('.group-button').textContent,
          [...group.querySelectorAll('.option-panel label, .option-heading')].map((l) => (l.matches('label') ? words(l) : `${l.textContent}:`)),
        ]),
      };
    });
    assert.deepEqual(labels.bar, ['类名', '前缀', '输出风格']);
    assert.deepEqual(labels.groups, [
      ['读取', ['读取数组的全部元素', '合并相同的类', '识别映射', '必有的属性']],
      ['命名', ['生成可编译的名称', '惯用的命名']],
      ['类型', ['具体的类型', '可扩展的枚举']],
      ['声明', ['标注可空性', '作者', 'let 属性', 'public', '遵循的协议:', 'Equatable', 'Hashable', 'Sendable', 'Identifiable']],
    ]);
    const styles = await page.evaluate(() => [...document.querySelectorAll('#style option')].map((o) => [o.value, o.textContent]));
    assert.deepEqual(styles, [['objc', 'Objective-C (MJExtension)'], ['swift', 'Swift (HandyJSON)'], ['codable', 'Swift (Codable)']]);
    assert.equal(await textOf(page, '#start'), '开始');
    assert.equal(await textOf(page, '#downloadAll'), '下载全部');
  });

  test('says it is loading until its core answers, and is ready once its form is filled', async () => {
    const form = () => ({
      style: [...document.querySelectorAll('#style option')].map((o) => o.textContent),
      styleOff: document.querySelector('#style').disabled,
      loading: document.querySelector('#options .loading')?.textContent ?? null,
      groups: [...document.querySelectorAll('#options .group-button')].map((b) => b.textContent),
      boxes: document.querySelectorAll('#options input[type=checkbox]').length,
      startOff: document.querySelector('#start').disabled,
    });
    // The page as it is drawn before its script has run.
    const dir = mkdtempSync(path.join(tmpdir(), 'qm-early-'));
    try {
      const early = path.join(dir, 'early.html');
      writeFileSync(early, readFileSync(htmlFile, 'utf8').replace(/<script>[\s\S]*?<\/script>/, ''));
      const earlyPage = await browser.newPage();
      await earlyPage.goto(pageUrl(early));
      assert.deepEqual(await earlyPage.evaluate(form), { style: ['载入中…'], styleOff: true, loading: '载入中…', groups: [], boxes: 0, startOff: true });
      await earlyPage.close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    const ready = await page.evaluate(form);
    assert.deepEqual(ready, {
      style: ['Objective-C (MJExtension)', 'Swift (HandyJSON)', 'Swift (Codable)'],
      styleOff: false,
      loading: null,
      groups: ['读取', '命名', '类型', '声明'],
      boxes: 15,
      startOff: false,
    });
  });

  test('offers the core\'s styles and options, each with what it implies, as the command line does', async () => {
    const styles = await page.evaluate(() => window.quillmorph.styles());
    assert.deepEqual(styles, coreStyles);
    const options = await page.evaluate(() => window.quillmorph.options());
    assert.deepEqual(options.map(({ name, cliName, label, implies }) => ({ name, cliName, label, implies })), coreOptions);
    const groups = await page.evaluate(() => window.quillmorph.groups());
    assert.deepEqual(groups, coreGroups);
    // The pop-up button lists the styles with the default chosen; the
    // boxes are the options, each with its hint.
    const shown = await page.evaluate(() => ({
      styles: [...document.querySelectorAll('#style option')].map((o) => [o.value, o.textContent, o.defaultSelected]),
      chosen: document.querySelector('#style').value,
      boxes: [...document.querySelectorAll('#options input[type=checkbox]')].map((box) => [box.name, box.parentElement.title]),
    }));
    assert.deepEqual(shown.styles, styles.map((s) => [s.id, s.label, s.isDefault]));
    assert.equal(shown.chosen, 'objc');
    // A box for each flag and each word of a list, group by group.
    const inGroup = (group) => options.filter((o) => o.group === group.id);
    assert.deepEqual(
      shown.boxes,
      groups.flatMap((group) =>
        inGroup(group).flatMap((o) => (o.kind === 'flag' ? [[o.name, o.hint]] : o.kind === 'choices' ? o.choices.map((word) => [`${o.name}:${word}`, o.hint]) : [])),
      ),
    );
    // The command line offers the same styles, the same default, and the
    // same flags with the same help.
    const cli = cliHelp();
    assert.deepEqual(cli.styles, styles.map((s) => [s.id, s.isDefault]));
    for (const option of options) {
      assert.ok(option.help, option.name);
      assert.equal(cli.flags.get(option.cliName), option.help, option.cliName);
    }
    // Under the same headings, in the same order.
    for (const group of groups) assert.deepEqual(cli.headings.get(group.heading), inGroup(group).map((o) => o.cliName), group.heading);
    // A run that names no style is in the default one.
    const names = await page.evaluate(async () => (await window.quillmorph.convert({ json: '{"a": 1}', className: 'A' })).files.map((f) => f.name));
    assert.deepEqual(names, ['A.h', 'A.m']);
  });

  test('a box that the style or another option implies stands checked and disabled, saying why; each group counts what is on', async () => {
    const options = await page.evaluate(() => window.quillmorph.options());
    const hint = Object.fromEntries(options.map((o) => [o.name, o.hint]));
    const boxes = async () => (await page.evaluate(optionState)).boxes;
    const buttons = async () => (await page.evaluate(optionState)).buttons;
    const off = (name) => [false, false, hint[name.split(':')[0]]];
    // As the page opens: every box off and free, with its hint.
    for (const [name, box] of Object.entries(await boxes())) assert.deepEqual(box, off(name), name);
    assert.deepEqual(await buttons(), ['读取', '命名', '类型', '声明']);

    // Codable reads every element and makes names that compile; the other
    // Swift style implies nothing.
    const byCodable = '“Swift (Codable)”风格总是如此';
    await fill(page, '#style', 'codable');
    let shown = await boxes();
    assert.deepEqual([shown.allElements, shown.validNames, shown.idiomaticNames], [[true, true, byCodable], [true, true, byCodable], off('idiomaticNames')]);
    assert.deepEqual(await buttons(), ['读取 (1)', '命名 (1)', '类型', '声明']);
    await fill(page, '#style', 'swift');
    for (const [name, box] of Object.entries(await boxes())) assert.deepEqual(box, off(name), name);
    await fill(page, '#style', 'objc');

    // An option that implies another; once it is off, the other is as the
    // user chose it, off or on.
    const byIdiomatic = '由“惯用的命名”隐含';
    for (const chosen of [false, true]) {
      await setOption(page, 'validNames', chosen);
      await setOption(page, 'idiomaticNames', true);
      assert.deepEqual((await boxes()).validNames, [true, true, byIdiomatic]);
      assert.deepEqual(await buttons(), ['读取', '命名 (2)', '类型', '声明']);
      await setOption(page, 'idiomaticNames', false);
      assert.deepEqual((await boxes()).validNames, [chosen, false, hint.validNames]);
    }
    await setOption(page, 'validNames', false);
    // Two options that imply the same one: the reason names the first in
    // the table's order that is on.
    await setOption(page, 'required', true);
    assert.deepEqual((await boxes()).allElements, [true, true, '由“必有的属性”隐含']);
    await setOption(page, 'enums', true);
    assert.deepEqual((await boxes()).allElements, [true, true, '由“可扩展的枚举”隐含']);
    assert.deepEqual(await buttons(), ['读取 (2)', '命名', '类型 (1)', '声明']);
    await setOption(page, 'required', false);
    assert.deepEqual((await boxes()).allElements, [true, true, '由“可扩展的枚举”隐含']);
    await setOption(page, 'enums', false);
    assert.deepEqual((await boxes()).allElements, off('allElements'));
    // A list's words count in their group, as a text does not.
    await setOption(page, 'conformances:Hashable', true);
    await fill(page, '#options input[name=author]', 'Ann');
    assert.deepEqual(await buttons(), ['读取', '命名', '类型', '声明 (1)']);
    await setOption(page, 'conformances:Hashable', false);
    await fill(page, '#options input[name=author]', '');
  });

  test('the options\' panels open one at a time under their buttons and close as menus do', async () => {
    const panels = () =>
      [...document.querySelectorAll('#options .option-group')].map((group) => [
        !group.querySelector('.option-panel').hidden,
        group.querySelector('.group-button').getAttribute('aria-expanded'),
      ]);
    const closed = [[false, 'false'], [false, 'false'], [false, 'false'], [false, 'false']];
    assert.deepEqual(await page.evaluate(panels), closed);
    assert.equal(await isShown(page, 'input[name=validNames]'), false);
    await page.click('#namesOptionsButton');
    assert.deepEqual(await page.evaluate(panels), [[false, 'false'], [true, 'true'], [false, 'false'], [false, 'false']]);
    assert.equal(await isShown(page, 'input[name=validNames]'), true);
    // Another's button opens that one in its place; its own closes it.
    await page.click('#typesOptionsButton');
    assert.deepEqual(await page.evaluate(panels), [[false, 'false'], [false, 'false'], [true, 'true'], [false, 'false']]);
    await page.click('#typesOptionsButton');
    assert.deepEqual(await page.evaluate(panels), closed);
    // Each opens within the page, however near its button is to the page's
    // right edge: the last ones then open leftwards.
    await page.setViewport(1150, 900);
    for (const group of ['models', 'names', 'types', 'declarations']) {
      await page.click(`#${group}OptionsButton`);
      const within = await page.evaluate((group) => {
        const panel = document.getElementById(`${group}OptionsPanel`).getBoundingClientRect();
        return panel.left >= 0 && panel.right <= document.documentElement.clientWidth;
      }, group);
      assert.ok(within, group);
      await page.click(`#${group}OptionsButton`);
    }
    await page.setViewport(1200, 900);
    // Escape closes it and gives the focus back to its button.
    await page.click('#declarationsOptionsButton');
    await page.evaluate(() => document.querySelector('#options input[name=author]').focus());
    await page.press('Escape');
    assert.deepEqual(await page.evaluate(panels), closed);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'declarationsOptionsButton');
    // So does a click anywhere else; a click inside it does not.
    await page.click('#modelsOptionsButton');
    await page.click('input[name=mergeClasses]');
    assert.deepEqual(await page.evaluate(panels), [[true, 'true'], [false, 'false'], [false, 'false'], [false, 'false']]);
    await page.click('input[name=mergeClasses]');
    await page.click('#console');
    assert.deepEqual(await page.evaluate(panels), closed);
    // And the focus leaving it for another control, as Tab takes it.
    await page.click('#typesOptionsButton');
    await page.evaluate(() => {
      document.querySelector('input[name=specificTypes]').focus();
      document.querySelector('#className').focus();
    });
    assert.deepEqual(await page.evaluate(panels), closed);
  });

  test('the preview follows every input by itself, with its warnings, and writes no console line', async () => {
    const consoleLines = await textsOf(page, '#console > div');
    const message = (text) =>
      waitFor(
        page,
        (text) => {
          const shown = document.querySelector('#previewMessage');
          return shown.textContent === text && shown.hidden === (text === '');
        },
        text,
        { what: `the preview's message "${text}"` },
      );
    const warnings = () => page.evaluate(() => !document.querySelector('#warnings').hidden && document.querySelector('#warningList').textContent);
    await fill(page, '#style', 'objc');
    await fill(page, '#prefix', '');
    await fill(page, '#className', '');
    await clearText(page);
    await paste(page, '#editor .cm-content', '{"a": {}}');
    // With no class name the preview says what the run would say.
    await message('请输入类名');
    assert.deepEqual(await textsOf(page, '#fileList li'), []);
    await fill(page, '#className', 'root');
    await previewed(page, ['Root.h', 'Root.m', 'A.h', 'A.m']);
    await message('');
    assert.equal(await textOf(page, '#previewTitle'), '预览：4 个文件');
    await fill(page, '#prefix', 'QM');
    await previewed(page, ['QMRoot.h', 'QMRoot.m', 'QMA.h', 'QMA.m']);
    await fill(page, '#prefix', '');
    await fill(page, '#style', 'swift');
    await previewed(page, ['Root.swift', 'A.swift']);

    // Its warnings are the run's, and follow it; the file chosen stays chosen.
    const named = '{"a": {}, "1": {}, "description": 2}';
    await clearText(page);
    await paste(page, '#editor .cm-content', named);
    await previewed(page, ['Root.swift', 'A.swift', '1.swift']);
    const expected = await page.evaluate((json) => window.quillmorph.convert({ json, className: 'root', style: 'swift' }), named);
    assert.ok(expected.warnings.length > 0);
    await waitFor(page, (text) => document.querySelector('#warningList').textContent === text, expected.warnings.map((w) => w.text).join('\n'), { what: 'the warnings' });
    await page.click('#fileList li:nth-child(2)');
    await setOption(page, 'validNames', true);
    await previewed(page, ['Root.swift', 'A.swift', '_1.swift']);
    assert.equal(await textOf(page, '#fileName'), 'A.swift');
    assert.equal(await warnings(), false);

    // A text that is no JSON object: the run's line, and where and why; the
    // text is not marked.
    await clearText(page);
    await paste(page, '#editor .cm-content', '{"a": 1,}');
    await message('解析失败，请输入正确的json字符串!\n第 1 行第 9 列：逗号后不能直接结束');
    assert.deepEqual(await textsOf(page, '#fileList li'), []);
    assert.equal(await textOf(page, '#previewTitle'), '预览');
    assert.equal(await page.evaluate(() => document.querySelector('#downloadAll').disabled), true);
    assert.equal(await textOf(page, '#editor .cm-failed-line'), null);
    assert.equal(await textOf(page, '#inputMessage'), '');
    assert.deepEqual(await textsOf(page, '#console > div'), consoleLines);
    await setOption(page, 'validNames', false);
    await fill(page, '#style', 'objc');
  });

  test('a pasted text gives its preview, with colours and line numbers, and Ctrl+Enter starts', async () => {
    await fill(page, '#className', 'user');
    await fill(page, '#prefix', 'XY');
    await clearText(page);
    await paste(page, '#editor .cm-content', '{"id": 7, "profile": {"nick": "k"}}');
    await shownAfter(page, () => page.press('Control+Enter'));
    assert.deepEqual(await textsOf(page, '#fileList li'), ['XYUser.h', 'XYUser.m', 'XYProfile.h', 'XYProfile.m']);
    assert.equal(await textOf(page, '#fileName'), 'XYUser.h');
    assert.match(await textOf(page, '#fileView .cm-content'), /@interface XYUser : NSObject/);
    // The editor's JSON and the preview's Objective-C are coloured.
    const marks = await page.evaluate(() =>
      ['#editor .cm-content span[class]', '#fileView .cm-content span[class]', '#editor .cm-lineNumbers .cm-gutterElement'].map(
        (selector) => document.querySelectorAll(selector).length,
      ),
    );
    for (const count of marks) assert.ok(count > 0);
    await page.click('#fileList li:nth-child(4)');
    assert.equal(await textOf(page, '#fileName'), 'XYProfile.m');
    assert.match(await textOf(page, '#fileView .cm-content'), /@implementation XYProfile/);
    assert.deepEqual(await textsOf(page, '#console > div'), [
      '开始解析json字符串', '导出XYUser.h', '导出XYUser.m', '导出XYProfile.h', '导出XYProfile.m', '转换完成!',
    ]);
    // The console is white on dark, as in the window.
    const colours = await page.evaluate(() => [getComputedStyle(document.querySelector('#console')).color, getComputedStyle(document.querySelector('#console')).backgroundColor]);
    assert.deepEqual(colours, ['rgb(255, 255, 255)', 'rgb(32, 33, 36)']);
    assert.equal(await isShown(page, '#warnings'), false);
    // 复制 puts the chosen file's text on the clipboard, where a paste finds it.
    // The click only starts the copy, so the paste is tried again until the
    // copied text is there. (The preview then follows the pasted text.)
    const copied = await textOf(page, '#fileView .cm-content');
    await page.click('#copy');
    const pastedBack = (copied) => document.querySelector('#editor .cm-content').textContent === copied;
    for (let tries = 0; tries < 50; tries++) {
      await clearText(page);
      await page.press('Control+v');
      if (await page.evaluate(pastedBack, copied)) break;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(await page.evaluate(pastedBack, copied), 'the copied file is pasted into the editor');
    assert.match(await textOf(page, '#editor .cm-content'), /@implementation XYProfile/);
  });

  test('the name warnings stand under the console', async () => {
    await runPage(page, browser, { text: '{"description": 1, "default": 2, "@type": 3}', className: 'Root' });
    assert.equal(await textOf(page, '#warningCount'), '名称警告：3 个名称无法编译');
    const lines = (await textOf(page, '#warningList')).split('\n');
    assert.equal(lines.length, 3);
    assert.equal(lines[0], 'Root.description：与 NSObject 的 description 冲突');
    await runPage(page, browser, { text: '{"description": 1}', className: 'Root', validNames: true });
    assert.equal(await isShown(page, '#warnings'), false);
  });

  test('a failure is marked at its line, with the place and the reason under the text, until the next change', async () => {
    const { consoleLines } = await runPage(page, browser, { text: windowExample, className: 'Repo', prefix: 'QM' });
    assert.deepEqual(consoleLines, ['开始解析json字符串', '解析失败，请输入正确的json字符串!']);
    assert.equal(await textOf(page, '#inputMessage'), '第 9 行第 3 列：缺少逗号或右花括号');
    assert.equal(await textOf(page, '#editor .cm-failed-line'), '  "topics": ["json", "models"],');
    await page.evaluate(() => document.querySelector('#editor .cm-content').focus());
    await page.press(' ');
    assert.equal(await textOf(page, '#editor .cm-failed-line'), null);
    assert.equal(await textOf(page, '#inputMessage'), '');
  });

  test('a large text goes to the read-only view, is converted whole and marked there; a paste there replaces it', async () => {
    const big = `{"items": [${'{"n": 12345, "s": "abcdefgh"},'.repeat(120000)}{"n": 1}], "last": tru}`;
    await runPage(page, browser, { text: big, className: 'Root' });
    assert.equal(await isShown(page, '#largeView'), true);
    assert.equal(await isShown(page, '#editor'), false);
    assert.match(await textOf(page, '#largeInfoText'), /^文本较大，只读显示，已完整保留：3\.4 MiB（\d+ 字节），1 行。/);
    assert.match(await textOf(page, '#inputMessage'), /^第 1 行第 \d+ 列：无效的字面量，应为 true、false 或 null$/);
    assert.ok((await page.evaluate(() => document.querySelectorAll('#largeView .large-row.marked').length)) > 0);
    // Start shows its run in the preview; a change empties it, as the
    // preview of so large a text waits to be asked for, and 更新预览 asks.
    const failed = /^解析失败，请输入正确的json字符串!\n第 1 行第 \d+ 列：无效的字面量，应为 true、false 或 null$/;
    assert.match(await textOf(page, '#previewMessage'), failed);
    assert.equal(await isShown(page, '#updatePreview'), true);
    await fill(page, '#prefix', 'QM');
    assert.equal(await textOf(page, '#previewMessage'), '文本较大，预览不随修改更新：按“更新预览”生成。');
    await page.evaluate(() => {
      window.qmPreviewed = false;
      window.addEventListener('quillmorph:previewed', () => (window.qmPreviewed = true), { once: true });
    });
    await page.click('#updatePreview');
    await waitFor(page, () => window.qmPreviewed, null, { what: 'the preview asked for' });
    assert.match(await textOf(page, '#previewMessage'), failed);
    await fill(page, '#prefix', '');
    // A small text pasted over the large one goes back to the editor.
    await paste(page, '#largeView', '{"small": 1}');
    await waitFor(page, () => document.querySelector('#editor .cm-content').textContent === '{"small": 1}', null, { what: 'the paste to replace the large text' });
    assert.equal(await isShown(page, '#largeView'), false);
    await paste(page, '#editor .cm-content', big);
    await page.click('#clearLarge');
    assert.equal(await isShown(page, '#editor'), true);
  });

  test('a line of 32 KiB of UTF-8 stays in the editor, a line of a byte more goes to the read-only view', async () => {
    // Two-byte characters, so that the line's UTF-16 length is half its
    // bytes: the limit counts bytes, as the window does.
    const line = (bytes) => {
      const twoByte = Math.floor((bytes - 10) / 2);
      return `{"a": "${'é'.repeat(twoByte)}${'x'.repeat(bytes - 9 - 2 * twoByte)}"}`;
    };
    // Either way, the preview follows by itself, as the text is well
    // within the editor's size.
    for (const [bytes, large] of [[32 * 1024, false], [32 * 1024 + 1, true]]) {
      await fill(page, '#className', `Line${bytes}`);
      await clearText(page);
      await paste(page, '#editor .cm-content', line(bytes));
      assert.equal(await page.evaluate(() => !document.querySelector('#largeView').hidden), large, `${bytes} bytes`);
      await previewed(page, [`Line${bytes}.h`, `Line${bytes}.m`]);
      assert.equal(await isShown(page, '#updatePreview'), false);
    }
    await page.click('#clearLarge');
  });

  test('an opened file loses its byte-order mark; a file that is not UTF-8 leaves the text as it was', async () => {
    const json = '{"id": 1}';
    await openFile(page, 'a.json', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(json)]));
    await waitFor(page, (expected) => document.querySelector('#editor .cm-content').textContent === expected, json, { what: 'the file in the editor' });
    await openFile(page, 'latin.json', Buffer.from([0x7b, 0xe9, 0x7d]));
    await waitFor(page, () => document.querySelector('#inputMessage').textContent !== '', null, { what: 'the file to be refused' });
    assert.equal(await textOf(page, '#inputMessage'), '文件“latin.json”不是 UTF-8 文本，未载入，文本未改变');
    assert.equal(await textOf(page, '#editor .cm-content'), json);
  });

  test('loads nothing but its own file and reports no error', async () => {
    assert.deepEqual(page.requests, []);
    assert.deepEqual(page.errors, []);
    // The watch on requests sees one when there is one.
    await page.evaluate(() => fetch('http://quillmorph.invalid/probe').catch(() => null));
    for (let tries = 0; !page.requests.length && tries < 100; tries++) await new Promise((resolve) => setTimeout(resolve, 20));
    assert.deepEqual(page.requests, ['http://quillmorph.invalid/probe']);
  });
});
