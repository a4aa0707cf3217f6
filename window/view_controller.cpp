// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/view_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <map>
#include <QDate>
#include <QLineEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <iostream>
#include <string>
#include <string_view>

#include "generate/warning_text.h"
#include "output/disk_sink.h"
#include "output/process_runner.h"
#include "run/failure_text.h"
#include "run/json_text.h"
#include "output/settings_files.h"
#include "window/choices_file.h"
#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/message_console.h"
#include "window/name_warning_panel.h"
#include "window/qt_text.h"
#include "run/conversion_options.h"

namespace qm {
namespace {

// The day it is where the user is, for the banners that carry a date.
CivilDate today() {
  const QDate date = QDate::currentDate();
  return {date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

// How many kept files the note under the console names; the rest it counts.
constexpr std::size_t kKeptNamesShown = 10;

QString keptFilesNote(const std::vector<std::string>& kept) {
  QStringList names;
  for (std::size_t i = 0; i < kept.size() && i < kKeptNamesShown; ++i) names << fromUtf8(kept[i]);
  QString note = QStringLiteral("文件夹中已有 %1 个同名文件，保留未改：%2").arg(kept.size()).arg(names.join(u'、'));
  if (kept.size() > kKeptNamesShown) note += QStringLiteral(" 等");
  return note;
}

}  // namespace

ViewController::ViewController(QWidget* parent)
    : QMainWindow(parent),
      folder(fileSystem, std::cout),
      styleGroup(new QActionGroup(this)),
      nameWarnings(new NameWarningPanel(this)) {
  ui.setupUi(this);
  styleGroup->setObjectName(QStringLiteral("styleGroup"));
  for (const OutputStyle& style : outputStyles()) {
    QAction* item = styleGroup->addAction(fromUtf8(style.label));
    item->setObjectName(QStringLiteral("style-") + fromUtf8(style.id));
    item->setCheckable(true);
    item->setData(QVariant::fromValue(static_cast<int>(&style - outputStyles().data())));
    item->setChecked(&style == &defaultOutputStyle());
    ui.styleButton->addAction(item);
  }
  ui.styleButton->setText(fromUtf8(defaultOutputStyle().label));

  // The options stand before Start in their groups: a button each, in the
  // focus chain as on the screen, whose panel holds a check box for each
  // flag and each word of a choice, and a field for each text.
  QWidget* before = ui.styleButton;
  auto* groups = new QHBoxLayout;
  groups->setContentsMargins(0, 0, 0, 0);
  for (const OptionGroupText& group : optionGroups()) {
    auto* button = new QToolButton(this);
    button->setObjectName(fromUtf8(group.id) + QStringLiteral("OptionsButton"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    auto* panel = new QWidget(menu);
    auto* layout = new QVBoxLayout(panel);
    for (const ConversionOption& option : conversionOptions()) {
      if (option.group != group.group) continue;
      const auto box = [&](const QString& label, const QString& objectName, Option turnsOn) {
        auto* check = new QCheckBox(label, panel);
        check->setObjectName(objectName);
        check->setToolTip(fromUtf8(option.hint));
        layout->addWidget(check);
        optionBoxes.push_back({check, turnsOn, false, &option});
        connect(check, &QCheckBox::toggled, this, [this, check](bool on) {
          for (OptionBox& b : optionBoxes)
            if (b.box == check && b.box->isEnabled()) b.chosen = on;
          optionsChanged();
        });
      };
      switch (option.kind) {
        case OptionKind::Flag:
          box(fromUtf8(option.label), fromUtf8(option.name) + QStringLiteral("Box"), *option.option);
          break;
        case OptionKind::Choices:
          layout->addWidget(new QLabel(fromUtf8(option.label), panel));
          for (const OptionChoice& choice : option.choices)
            box(fromUtf8(choice.word), fromUtf8(option.name) + fromUtf8(choice.word) + QStringLiteral("Box"),
                choice.option);
          break;
        case OptionKind::Text: {
          auto* label = new QLabel(fromUtf8(option.label), panel);
          auto* field = new QLineEdit(panel);
          field->setObjectName(fromUtf8(option.name) + QStringLiteral("Field"));
          field->setToolTip(fromUtf8(option.hint));
          label->setBuddy(field);
          layout->addWidget(label);
          layout->addWidget(field);
          optionFields.push_back({field, &option});
          connect(field, &QLineEdit::textChanged, this, &ViewController::previewInputsChanged);
          connect(field, &QLineEdit::textChanged, this, &ViewController::choicesChanged);
          break;
        }
      }
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(panel);
    menu->addAction(action);
    button->setMenu(menu);
    groups->addWidget(button);
    groupButtons.push_back({button, &group});
    setTabOrder(before, button);
    before = button;
  }
  ui.actionsLayout->insertLayout(0, groups);
  setTabOrder(before, ui.startButton);

  // Wide enough for a long class name, and no wider however wide the
  // window: the room left goes to the spacer after the style.
  const int character = ui.tfClassName->fontMetrics().averageCharWidth();
  ui.tfClassName->setMinimumWidth(16 * character);
  ui.tfClassName->setMaximumWidth(40 * character);
  ui.tfPrefix->setMinimumWidth(6 * character);
  ui.tfPrefix->setMaximumWidth(14 * character);

  // The least each view needs to be of use; the window's minimum size
  // follows from these and the rows above them.
  ui.jsonInput->setMinimumSize(240, 120);
  // The text and the preview share the width evenly at first.
  ui.workSplitter->setSizes({1000, 1000});
  // The console shows its last lines above the warnings, however many:
  // six lines, and a scroll bar for a long one.
  ui.msgTextView->setMinimumHeight(
      ui.msgTextView->fontMetrics().lineSpacing() * 6 +
      2 * static_cast<int>(ui.msgTextView->document()->documentMargin()) + 2 * ui.msgTextView->frameWidth() +
      ui.msgTextView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui.msgTextView));
  ui.consoleLayout->setStretchFactor(ui.msgTextView, 1);
  ui.consoleLayout->addWidget(nameWarnings);
  ui.consoleNote->hide();
  ui.classNameWarning->hide();
  connect(ui.startButton, &QPushButton::clicked, this, &ViewController::clickStart);
  // Starts at once from any element of the window, the JSON view included;
  // a shortcut on the button would only press it after a delay.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, this,
          &ViewController::clickStart);
  connect(styleGroup, &QActionGroup::triggered, this, &ViewController::showChosenStyle);
  connect(styleGroup, &QActionGroup::triggered, this, &ViewController::showImpliedOptions);
  connect(ui.tfClassName, &QLineEdit::textChanged, this, [this] { markClassName(false); });

  // Ctrl+O, Ctrl+Shift+S and Ctrl+Shift+F work wherever the focus is; each
  // button is the same action as its menu entry.
  addAction(ui.actionOpen);
  connect(ui.actionOpen, &QAction::triggered, this, &ViewController::chooseFile);
  connect(ui.openButton, &QPushButton::clicked, ui.actionOpen, &QAction::trigger);
  addAction(ui.actionExport);
  connect(ui.actionExport, &QAction::triggered, this, &ViewController::chooseExportFolder);
  connect(ui.exportButton, &QPushButton::clicked, ui.actionExport, &QAction::trigger);
  addAction(ui.actionFormat);
  connect(ui.actionFormat, &QAction::triggered, this, &ViewController::formatText);
  connect(ui.formatButton, &QPushButton::clicked, ui.actionFormat, &QAction::trigger);
  connect(ui.jsonInput, &JsonInput::textChanged, this, &ViewController::offerFormat);
  offerFormat();
  connect(ui.actionExportChoices, &QAction::triggered, this, &ViewController::chooseChoicesExport);
  connect(ui.actionImportChoices, &QAction::triggered, this, &ViewController::chooseChoicesImport);
  connect(ui.actionRememberChoices, &QAction::toggled, this, &ViewController::rememberChoices);
  connect(ui.tfPrefix, &QLineEdit::textChanged, this, &ViewController::choicesChanged);
  connect(styleGroup, &QActionGroup::triggered, this, &ViewController::choicesChanged);
  connect(ui.jsonInput, &JsonInput::fileDropped, this, &ViewController::openFile);
  // A message about the text is about the text as it was.
  connect(ui.jsonInput, &JsonInput::textChanged, ui.jsonMessage, &QLabel::clear);

  // The preview follows every input the run reads.
  ui.filePreview->setInputs([this] { return previewRequest(); });
  // Its warnings with it, before Start as after.
  const auto showPreviewWarnings = [this] { showWarnings(ui.filePreview->warnings()); };
  connect(ui.filePreview, &FilePreview::updated, this, showPreviewWarnings);
  connect(ui.filePreview, &FilePreview::emptied, this, showPreviewWarnings);
  connect(ui.jsonInput, &JsonInput::textChanged, this, &ViewController::previewInputsChanged);
  connect(ui.tfClassName, &QLineEdit::textChanged, this, &ViewController::previewInputsChanged);
  connect(ui.tfPrefix, &QLineEdit::textChanged, this, &ViewController::previewInputsChanged);
  connect(styleGroup, &QActionGroup::triggered, this, &ViewController::previewInputsChanged);
  showImpliedOptions();
  restoreRememberedChoices();
  previewInputsChanged();

  setAcceptDrops(true);
  ui.jsonInput->setFocus();
}

ConversionSettings ViewController::chosenSettings() const { return settingsOf(currentChoices()); }

SavedChoices ViewController::currentChoices() const {
  SavedChoices choices;
  choices.style = &chosenStyle();
  choices.prefix = toUtf8(ui.tfPrefix->text());
  for (const OptionBox& box : optionBoxes) choices.options[static_cast<std::size_t>(box.option)] = box.chosen;
  for (const auto& [field, row] : optionFields) choices.texts[row] = toUtf8(field->text());
  return choices;
}

void ViewController::showChoices(const SavedChoices& choices) {
  const SavedChoices all = completed(choices);
  for (QAction* item : styleGroup->actions()) {
    if (&outputStyles()[static_cast<std::size_t>(item->data().toInt())] != all.style) continue;
    item->setChecked(true);
    showChosenStyle(item);
  }
  {
    const QSignalBlocker blocker(ui.tfPrefix);
    ui.tfPrefix->setText(fromUtf8(all.prefix.value_or("")));
  }
  for (OptionBox& box : optionBoxes) box.chosen = all.options[static_cast<std::size_t>(box.option)].value_or(false);
  for (const auto& [field, row] : optionFields) {
    const QSignalBlocker blocker(field);
    field->setText(fromUtf8(all.texts.at(row)));
  }
  optionsChanged();
}

void ViewController::exportChoices(const QString& path) {
  if (const auto failed = writeChoicesFile(path, currentChoices())) showConsoleNote(*failed);
}

void ViewController::importChoices(const QString& path) {
  const auto read = readChoicesFile(path);
  if (const auto* failed = std::get_if<QString>(&read)) {
    showConsoleNote(*failed);
    return;
  }
  showChoices(std::get<SavedChoices>(read));
}

void ViewController::choicesChanged() {
  if (!ui.actionRememberChoices->isChecked()) return;
  if (const auto failed = writeChoicesFile(rememberedChoicesFile(), currentChoices())) showConsoleNote(*failed);
}

// Turned on, the choices are written at once, so that a window closed
// right after keeps them; a file that cannot be written turns it off
// again. Turned off, nothing of them is left.
void ViewController::rememberChoices(bool on) {
  const QString file = rememberedChoicesFile();
  if (!on) {
    QFile::remove(file);
    QDir().rmdir(QFileInfo(file).path());  // only when nothing else is there
    return;
  }
  if (const auto failed = writeChoicesFile(file, currentChoices())) {
    showConsoleNote(*failed);
    const QSignalBlocker blocker(ui.actionRememberChoices);
    ui.actionRememberChoices->setChecked(false);
  }
}

// A remembered file that cannot be used is named under the console; the
// window starts with its defaults and remembers nothing until asked again.
void ViewController::restoreRememberedChoices() {
  const QString file = rememberedChoicesFile();
  ui.actionRememberChoices->setEnabled(!file.isEmpty());
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  const auto read = readChoicesFile(file);
  if (const auto* failed = std::get_if<QString>(&read)) {
    showConsoleNote(QStringLiteral("未恢复记住的选项：%1").arg(*failed));
    return;
  }
  showChoices(std::get<SavedChoices>(read));
  const QSignalBlocker blocker(ui.actionRememberChoices);
  ui.actionRememberChoices->setChecked(true);
}

ConversionOutcome ViewController::runInto(FileSink& sink) {
  clearConsole(*ui.msgTextView);
  showConsoleNote({});
  ui.jsonInput->clearFailureMark();
  ui.jsonMessage->clear();

  const std::string className = toUtf8(ui.tfClassName->text());
  const std::string prefix = toUtf8(ui.tfPrefix->text());
  ConversionInput input;
  input.className = className;
  input.prefix = prefix;
  input.settings = chosenSettings();
  input.date = today();
  // The bytes as the editor or the large-text view holds them, without a
  // copy; nothing changes them while the run holds the main thread.
  const std::string_view json = ui.jsonInput->bytes();
  input.json = [json](JsonReader& reader) {
    reader.write(json);
    return true;
  };

  const ConversionOutcome outcome = qm::runConversion(input, sink, registry, *this);
  showWarnings(warningsOf(outcome, registry));
  if (outcome.parseError) showParseFailure(*outcome.parseError);
  markClassName(outcome.noClassName);
  if (!outcome.skipped.empty()) showConsoleNote(keptFilesNote(outcome.skipped));
  return outcome;
}

void ViewController::runConversion() {
  DiskSink sink(folder, DiskSink::Preparation::Recreate);
  const ConversionOutcome outcome = runInto(sink);
  if (outcome.completed && !showFolder(folder.fileDir()))
    showConsoleNote(QStringLiteral("无法在文件管理器中打开文件夹“%1”").arg(fromUtf8(folder.fileDir())));
}

void ViewController::exportTo(const QString& folder) {
  OutputFolder chosen(fileSystem, std::cout, toUtf8(QDir::fromNativeSeparators(folder)));
  DiskSink sink(chosen, DiskSink::Preparation::CreateWhenMissing);
  runInto(sink);
}

void ViewController::appendMessage(std::string_view line) { appendConsoleLine(*ui.msgTextView, fromUtf8(line)); }

void ViewController::clickStart() { runConversion(); }

// Modal to the window only, and without a nested event loop: the chosen
// file arrives through the dialog's signal.
void ViewController::chooseFile() {
  auto* dialog = new QFileDialog(this, QStringLiteral("打开 JSON 文件"), QString(),
                                 QStringLiteral("JSON 文件 (*.json);;所有文件 (*)"));
  dialog->setObjectName(QStringLiteral("openDialog"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, &ViewController::openFile);
  dialog->open();
}

// As the open dialog; it opens in the folder chosen last, while the
// window lives.
void ViewController::chooseExportFolder() {
  auto* dialog = new QFileDialog(this, QStringLiteral("导出到文件夹"),
                                 lastExportFolder.isEmpty() ? QDir::homePath() : lastExportFolder);
  dialog->setObjectName(QStringLiteral("exportDialog"));
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setLabelText(QFileDialog::Accept, QStringLiteral("导出"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& folder) {
    lastExportFolder = folder;
    exportTo(folder);
  });
  dialog->open();
}

// A settings file's dialogs open where the last one was, while the window
// lives, and show hidden files: a project's is .quillmorph.json, the name
// the export offers.
void ViewController::chooseChoicesExport() {
  auto* dialog = new QFileDialog(this, QStringLiteral("导出选项"),
                                 lastChoicesFolder.isEmpty() ? QDir::homePath() : lastChoicesFolder,
                                 QStringLiteral("JSON 文件 (*.json);;所有文件 (*)"));
  dialog->setObjectName(QStringLiteral("exportChoicesDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFilter(dialog->filter() | QDir::Hidden);
  dialog->selectFile(fromUtf8(kProjectSettingsName));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    lastChoicesFolder = QFileInfo(path).absolutePath();
    exportChoices(path);
  });
  dialog->open();
}

void ViewController::chooseChoicesImport() {
  auto* dialog = new QFileDialog(this, QStringLiteral("导入选项"),
                                 lastChoicesFolder.isEmpty() ? QDir::homePath() : lastChoicesFolder,
                                 QStringLiteral("JSON 文件 (*.json);;所有文件 (*)"));
  dialog->setObjectName(QStringLiteral("importChoicesDialog"));
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFilter(dialog->filter() | QDir::Hidden);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    lastChoicesFolder = QFileInfo(path).absolutePath();
    importChoices(path);
  });
  dialog->open();
}

void ViewController::openFile(const QString& path) {
  const QString shownPath = QDir::toNativeSeparators(path);
  QFile file(path);
  QByteArray bytes;
  // A folder opens as a file here but cannot be read.
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    showInputMessage(QStringLiteral("无法读取文件“%1”，文本未改变").arg(shownPath));
    return;
  }
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    showInputMessage(QStringLiteral("无法读取文件“%1”，文本未改变").arg(shownPath));
    return;
  }
  const std::string_view text =
      withoutByteOrderMark({bytes.constData(), static_cast<std::size_t>(bytes.size())});
  if (!isUtf8(text)) {
    showInputMessage(QStringLiteral("文件“%1”不是 UTF-8 文本，未载入，文本未改变").arg(shownPath));
    return;
  }
  if (text.size() != static_cast<std::size_t>(bytes.size())) bytes.remove(0, bytes.size() - text.size());
  ui.jsonInput->setText(std::move(bytes));
  ui.jsonInput->setFocus();
}

void ViewController::formatText() {
  ui.jsonInput->clearFailureMark();
  ui.jsonMessage->clear();
  if (const std::optional<JsonParseError> failure = ui.jsonInput->format()) {
    showParseFailure(*failure);
    return;
  }
  // Clicked, the button has the focus; the text is there to be edited.
  ui.jsonInput->setFocus();
}

void ViewController::offerFormat() {
  const bool offered = ui.jsonInput->canFormat();
  ui.actionFormat->setEnabled(offered);
  ui.formatButton->setEnabled(offered);
}

// The console keeps its one parse-failure line; the text shows where.
void ViewController::showParseFailure(const JsonParseError& error) {
  const TextPosition position = ui.jsonInput->markFailure(error.offset);
  showInputMessage(fromUtf8(failureText(position, error.reason, TextLanguage::Chinese)));
}

void ViewController::showInputMessage(const QString& message) { ui.jsonMessage->setText(message); }

// Under the console, in red: what the console's own lines do not say.
void ViewController::showConsoleNote(const QString& note) {
  ui.consoleNote->setText(note);
  ui.consoleNote->setVisible(!note.isEmpty());
}

// The console says "请输入类名"; the field it means takes the focus and
// stands out until it is typed in.
void ViewController::markClassName(bool missing) {
  if (ui.tfClassName->property("missing").toBool() == missing) {
    if (missing) ui.tfClassName->setFocus();
    return;
  }
  ui.tfClassName->setProperty("missing", missing);
  if (!missing) {
    ui.tfClassName->setPalette(QPalette());
    return;
  }
  QPalette marked = ui.tfClassName->palette();
  marked.setColor(QPalette::Base, QColor(255, 224, 224));
  ui.tfClassName->setPalette(marked);
  ui.tfClassName->setFocus();
}

void ViewController::showWarnings(const RunWarnings& warnings) {
  nameWarnings->showWarnings(warnings.names, warnings.types);
  ui.classNameWarning->setText(
      warnings.className ? fromUtf8(warningText(*warnings.className, TextLanguage::Chinese)) : QString());
  ui.classNameWarning->setVisible(warnings.className.has_value());
}

void ViewController::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ViewController::dropEvent(QDropEvent* event) {
  const QString file = droppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  openFile(file);
}

void ViewController::optionsChanged() {
  showImpliedOptions();
  previewInputsChanged();
  choicesChanged();
}

// What the style or another option implies stands checked and cannot be
// changed, its tooltip saying why; the rest shows what the user chose.
// Each group's button counts the options on in it.
void ViewController::showImpliedOptions() {
  const OutputStyle& style = chosenStyle();
  Options chosen;
  for (const OptionBox& box : optionBoxes)
    if (box.chosen) chosen.add(box.option);
  const auto labelOf = [](Option option) -> QString {
    for (const ConversionOption& row : conversionOptions())
      if (row.option == option) return fromUtf8(row.label);
    return {};
  };
  std::map<const OptionGroupText*, int> on;
  for (OptionBox& box : optionBoxes) {
    QString why;
    if (style.implied.has(box.option)) {
      why = QStringLiteral("“%1”风格总是如此").arg(fromUtf8(style.label));
    } else {
      for (const Implication& implication : kImplications)
        if (implication.implies == box.option && chosen.has(implication.option))
          why = QStringLiteral("由“%1”隐含").arg(labelOf(implication.option));
    }
    const QSignalBlocker blocker(box.box);
    box.box->setChecked(why.isEmpty() ? box.chosen : true);
    box.box->setEnabled(why.isEmpty());
    box.box->setToolTip(why.isEmpty() ? fromUtf8(box.row->hint) : why);
    for (const auto& [button, group] : groupButtons)
      if (box.row->group == group->group && box.box->isChecked()) ++on[group];
  }
  for (const auto& [button, group] : groupButtons) {
    const int count = on[group];
    button->setText(count ? QStringLiteral("%1 (%2)").arg(fromUtf8(group->label)).arg(count) : fromUtf8(group->label));
  }
}

// The pop-up button names the style that the next run will use.
void ViewController::showChosenStyle(QAction* chosen) { ui.styleButton->setText(chosen->text()); }

const OutputStyle& ViewController::chosenStyle() const {
  const QAction* checked = styleGroup->checkedAction();
  return checked ? outputStyles()[static_cast<std::size_t>(checked->data().toInt())] : defaultOutputStyle();
}

std::shared_ptr<const RunRequest> ViewController::previewRequest() const {
  auto request = std::make_shared<RunRequest>();
  request->className = toUtf8(ui.tfClassName->text());
  request->date = today();
  request->prefix = toUtf8(ui.tfPrefix->text());
  request->json = ui.jsonInput->textValue();
  request->settings = chosenSettings();
  return request;
}

// A text larger than the editor takes is previewed only when asked: each
// change would cost a run over megabytes. A long line costs the run
// nothing more, so a text within that size is previewed as it changes,
// in the large-text view as in the editor.
void ViewController::previewInputsChanged() {
  ui.filePreview->inputsChanged(ui.jsonInput->bytes().size() > kEditorLimits.textBytes);
}

}  // namespace qm
