// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QShortcut>
#include <QTextDocument>
#include <iostream>
#include <optional>
#include <string>

#include "app/conversion_run.h"
#include "app/message_console.h"
#include "app/process_runner.h"

namespace qm {
namespace {

// The text exactly as it stands in the view. toPlainText() would turn
// no-break spaces into blanks; the raw text keeps every character and only
// marks line ends as paragraph separators.
QString wholeText(const QPlainTextEdit& view) {
  QString text = view.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

// UTF-8 has no form for half of a surrogate pair; such text is refused
// rather than silently changed into something the user never typed.
std::optional<std::string> utf8OrNothing(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      return std::nullopt;
    }
  }
  return text.toUtf8().toStdString();
}

}  // namespace

ViewController::ViewController(QWidget* parent)
    : QMainWindow(parent), fileUtil(fileSystem, std::cout) {
  ui.setupUi(this);
  connect(ui.startButton, &QPushButton::clicked, this, &ViewController::clickStart);
  // Starts at once from any element of the window, the JSON view included;
  // a shortcut on the button would only press it after a delay.
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this), &QShortcut::activated, this,
          &ViewController::clickStart);
  connect(ui.styleGroup, &QActionGroup::triggered, this, &ViewController::showChosenStyle);
}

void ViewController::runConversion() {
  clearConsole(*ui.msgTextView);

  ConversionInput input;
  input.className = ui.tfClassName->text();
  input.prefix = ui.tfPrefix->text();
  input.json = [this](JsonReader& reader) {
    const std::optional<std::string> utf8 = utf8OrNothing(wholeText(*ui.myScrollView));
    return utf8 && (reader.write(*utf8), true);
  };
  input.style = ui.menuItemMJ->isChecked() ? OutputStyle::ObjcMJExtension : OutputStyle::SwiftHandyJson;
  input.recreateFolder = true;

  if (qm::runConversion(input, fileUtil, fileMap, *this).completed) showFolder(fileUtil.fileDir());
}

void ViewController::appendMessage(const QString& message) { appendConsoleLine(*ui.msgTextView, message); }

void ViewController::clickStart() { runConversion(); }

// The pop-up button names the style that the next run will use.
void ViewController::showChosenStyle(QAction* chosen) { ui.styleButton->setText(chosen->text()); }

}  // namespace qm
