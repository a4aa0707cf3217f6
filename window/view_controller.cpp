// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/view_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <iostream>
#include <string>
#include <string_view>

#include "output/disk_sink.h"
#include "output/process_runner.h"
#include "run/conversion_run.h"
#include "run/failure_text.h"
#include "run/json_text.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/message_console.h"
#include "window/name_warning_panel.h"
#include "window/qt_text.h"

namespace qm {

ViewController::ViewController(QWidget* parent)
    : QMainWindow(parent),
      fileUtil(fileSystem, std::cout),
      styleGroup(new QActionGroup(this)),
      validNamesBox(new QCheckBox(QStringLiteral("生成可编译的名称"), this)),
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
  validNamesBox->setObjectName(QStringLiteral("validNamesBox"));
  validNamesBox->setToolTip(QStringLiteral("把无法编译的类名和属性名换成可用的名称，JSON 键通过映射保留"));
  ui.fieldsLayout->insertWidget(ui.fieldsLayout->indexOf(ui.startButton), validNamesBox);
  ui.consoleLayout->addWidget(nameWarnings);
  connect(ui.startButton, &QPushButton::clicked, this, &ViewController::clickStart);
  // Starts at once from any element of the window, the JSON view included;
  // a shortcut on the button would only press it after a delay.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, this,
          &ViewController::clickStart);
  connect(styleGroup, &QActionGroup::triggered, this, &ViewController::showChosenStyle);

  // Ctrl+O works wherever the focus is; the button is the same action.
  addAction(ui.actionOpen);
  connect(ui.actionOpen, &QAction::triggered, this, &ViewController::chooseFile);
  connect(ui.openButton, &QPushButton::clicked, ui.actionOpen, &QAction::trigger);
  connect(ui.myScrollView, &JsonInput::fileDropped, this, &ViewController::openFile);
  // A message about the text is about the text as it was.
  connect(ui.myScrollView, &JsonInput::textChanged, ui.jsonMessage, &QLabel::clear);
  setAcceptDrops(true);
  ui.myScrollView->setFocus();
}

void ViewController::runConversion() {
  clearConsole(*ui.msgTextView);
  ui.myScrollView->clearFailureMark();
  ui.jsonMessage->clear();

  const std::string className = toUtf8(ui.tfClassName->text());
  const std::string prefix = toUtf8(ui.tfPrefix->text());
  ConversionInput input;
  input.className = className;
  input.prefix = prefix;
  // The bytes as the editor or the large-text view holds them, without a
  // copy; nothing changes them while the run holds the main thread.
  const std::string_view json = ui.myScrollView->bytes();
  input.json = [json](JsonReader& reader) {
    reader.write(json);
    return true;
  };
  input.style = &chosenStyle();
  input.validNames = validNamesBox->isChecked();

  DiskSink sink(fileUtil, DiskSink::Preparation::Recreate);
  const ConversionOutcome outcome = qm::runConversion(input, sink, fileMap, *this);
  nameWarnings->showWarnings(outcome.nameWarnings);
  if (outcome.parseError) showParseFailure(*outcome.parseError);
  if (outcome.completed) showFolder(fileUtil.fileDir());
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
  ui.myScrollView->setText(std::move(bytes));
  ui.myScrollView->setFocus();
}

// The console keeps its one parse-failure line; the text shows where.
void ViewController::showParseFailure(const JsonParseError& error) {
  const TextPosition position = ui.myScrollView->markFailure(error.offset);
  showInputMessage(fromUtf8(failureText(position, error.reason, TextLanguage::Chinese)));
}

void ViewController::showInputMessage(const QString& message) { ui.jsonMessage->setText(message); }

void ViewController::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void ViewController::dropEvent(QDropEvent* event) {
  const QString file = droppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  openFile(file);
}

// The pop-up button names the style that the next run will use.
void ViewController::showChosenStyle(QAction* chosen) { ui.styleButton->setText(chosen->text()); }

const OutputStyle& ViewController::chosenStyle() const {
  const QAction* checked = styleGroup->checkedAction();
  return checked ? outputStyles()[static_cast<std::size_t>(checked->data().toInt())] : defaultOutputStyle();
}

}  // namespace qm
