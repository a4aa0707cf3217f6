// SPDX-License-Identifier: GPL-3.0-or-later
// window_bench: the window on the offscreen platform. Times runs from the
// Start button to the completion line with a sample pasted into the input,
// then 100,000 console lines, one appendMessage call each.
//
//   window_bench SAMPLE.json [--runs N] [--results FILE]
//   window_bench --paste SAMPLE.json --cli QUILLMORPH_CLI [--pretty] [--runs N] [--results FILE]
//   window_bench --preview SAMPLE.json --cli QUILLMORPH_CLI [--runs N] [--results FILE]
//   window_bench --format SAMPLE.json [--runs N] [--results FILE]
//
// --paste needs an X server (run.sh starts Xvfb) and xclip: the sample, or
// with --pretty the same document pretty-printed, is put on the real X
// clipboard, and Ctrl+V in the window is timed to the completion line after
// Start, beside the clipboard transfer alone (xclip -o) and quillmorph-cli
// on the same text; then, with the text held, how long the window takes to
// answer scrolling to the end and back, a typed key, and selecting all and
// deleting it, and the window's resident memory.
//
// --preview holds the sample pretty-printed in the editor, on the offscreen
// platform, and times a key typed until the preview shows the files of the
// new text, beside quillmorph-cli on the same text; then how long the
// window takes to answer a key typed while a preview is being made.
//
// --format holds the sample as it is (a minified sample on one line goes to
// the large-text view) and times 格式化 until the re-indented text is shown
// in the editor and painted, on the offscreen platform, beside formatJson
// alone on the same text.
//
// HOME points at a temporary folder and PATH at a folder holding only a
// stand-in xdg-open, so the runs never touch the real Downloads folder or
// open a file browser. --results appends "window<TAB>LABEL<TAB>FIELD<TAB>VALUE"
// lines in the form compare writes.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QAction>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

#include "run/json_format.h"
#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/view_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename T>
T& outlet(qm::ViewController& window, const char* name) {
  T* widget = window.findChild<T*>(QString::fromLatin1(name));
  if (!widget) {
    std::cerr << "window_bench: the window has no " << name << '\n';
    std::exit(1);
  }
  return *widget;
}

// The folders the window may touch, all under one temporary folder.
bool isolate(const QTemporaryDir& home) {
  if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("bin"))) return false;
  QFile opener(home.path() + QStringLiteral("/bin/xdg-open"));
  if (!opener.open(QIODevice::WriteOnly)) return false;
  opener.write("#!/bin/sh\nexit 0\n");
  opener.close();
  if (!opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) return false;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("PATH", (home.path() + QStringLiteral("/bin")).toUtf8());
  // Qt wants a runtime folder that only its user can enter.
  const QString runtime = home.path() + QStringLiteral("/runtime");
  if (!QDir().mkpath(runtime) || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner |
                                                                     QFile::ExeOwner))
    return false;
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  return true;
}

struct RunTimes {
  double toCompletion = 0;  // Start to the completion line on the console
  double toReturn = 0;      // Start until the click returns, the folder shown
};

// One click on Start; the completion line is noticed as the console's
// document changes, so the stand-in opener's start-up is not in that time.
std::optional<RunTimes> timeOneRun(qm::ViewController& window) {
  QTextDocument& console = *outlet<QPlainTextEdit>(window, "msgTextView").document();
  const QString done = QStringLiteral("转换完成!");
  std::optional<Clock::time_point> completed;
  const auto connection = QObject::connect(&console, &QTextDocument::contentsChanged, [&] {
    // Every line ends in "\n", so the last block is empty and the newest
    // line is the one before it.
    if (!completed && console.lastBlock().previous().text() == done) completed = Clock::now();
  });
  const auto start = Clock::now();
  outlet<QPushButton>(window, "startButton").click();
  const auto end = Clock::now();
  QObject::disconnect(connection);
  if (!completed) return std::nullopt;
  return RunTimes{secondsBetween(start, *completed), secondsBetween(start, end)};
}

std::string exportLine(int i) {
  return "导出file:///home/user/Downloads/__ModelResult/XY" + std::to_string(i) + "Data.h";
}


// ---- paste from a real X clipboard ----

// The document with each member and element on a line of its own, two
// blanks of indentation per level, as editors pretty-print JSON.
std::string prettyPrinted(const std::string& json) {
  std::string out;
  out.reserve(json.size() * 3);
  int depth = 0;
  auto newline = [&] {
    out += '\n';
    out.append(static_cast<std::size_t>(2 * depth), ' ');
  };
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      const std::size_t start = i++;
      while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
      out.append(json, start, i - start + 1);
    } else if (c == '{' || c == '[') {
      std::size_t next = i + 1;
      while (next < json.size() && std::isspace(static_cast<unsigned char>(json[next]))) ++next;
      if (next < json.size() && (json[next] == '}' || json[next] == ']')) {
        out += c;
        out += json[next];
        i = next;
        continue;
      }
      out += c;
      ++depth;
      newline();
    } else if (c == '}' || c == ']') {
      --depth;
      newline();
      out += c;
    } else if (c == ',') {
      out += c;
      newline();
    } else if (c == ':') {
      out += ": ";
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      out += c;
    }
  }
  return out;
}

double residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

// Runs a program to its end; its time from start to end, or nothing when
// it failed.
std::optional<double> timeProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  const auto start = Clock::now();
  process.start(program, arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return secondsBetween(start, Clock::now());
}

// Events the window has to handle until it has answered, painting
// included, and the X server's reply that it has drawn it.
double answerTime(const std::function<void()>& act) {
  const auto start = Clock::now();
  act();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  QGuiApplication::sync();
  return secondsBetween(start, Clock::now());
}

// The view that holds the text, the editor or the large-text view: keys
// go there, as they do when the user has clicked into it.
QWidget& shownView(qm::JsonInput& input) {
  if (input.holdsLargeText()) return *input.findChild<QWidget*>(QStringLiteral("largeTextView"));
  return *input.findChild<QWidget*>(QStringLiteral("jsonEditor"));
}

int pasteBench(const std::string& samplePath, const QString& cli, bool pretty, int runs,
               const std::function<void(const std::string&, const std::string&, double)>& record) {
  const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"), {QStringLiteral("/usr/bin"),
                                                                                 QStringLiteral("/bin")});
  if (xclip.isEmpty()) {
    std::cerr << "window_bench: xclip is missing (./dev bench installs it)\n";
    return 1;
  }
  std::ifstream in(samplePath, std::ios::binary);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (json.empty()) {
    std::cerr << "window_bench: cannot read " << samplePath << '\n';
    return 1;
  }
  std::string label = QFileInfo(QString::fromStdString(samplePath)).completeBaseName().toStdString();
  if (pretty) {
    json = prettyPrinted(json);
    label += "-pretty";
  }
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/qm-paste-bench-XXXXXX"));
  const QString textFile = scratch.path() + QStringLiteral("/text.json");
  {
    std::ofstream out(textFile.toStdString(), std::ios::binary);
    out << json;
  }
  const double textBytes = static_cast<double>(json.size());
  json = std::string();

  // xclip stays in the background as the clipboard's owner and serves
  // every request until something else takes the clipboard.
  if (!timeProgram(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
                           textFile})) {
    std::cerr << "window_bench: xclip cannot take the clipboard\n";
    return 1;
  }

  std::vector<double> transfer, command, paste, pasteToCompletion, toCompletion;
  for (int i = 0; i <= runs; ++i) {
    const auto t = timeProgram(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), QStringLiteral("exec \"$0\" -selection clipboard -o >/dev/null"),
                                xclip});
    const QString out = scratch.path() + QStringLiteral("/out");
    QDir(out).removeRecursively();
    const auto c = timeProgram(cli, {QStringLiteral("--out"), out, QStringLiteral("--class"), QStringLiteral("Root"),
                                     textFile});
    if (!t || !c) {
      std::cerr << "window_bench: xclip -o or quillmorph-cli failed on " << label << '\n';
      return 1;
    }
    if (i == 0) continue;
    transfer.push_back(*t);
    command.push_back(*c);
  }

  qm::ViewController window;
  window.resize(1000, 720);
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::cerr << "window_bench: the window did not appear\n";
    return 1;
  }
  outlet<QLineEdit>(window, "tfClassName").setText(QStringLiteral("Root"));
  qm::JsonInput& input = outlet<qm::JsonInput>(window, "jsonInput");
  QTextDocument& console = *outlet<QPlainTextEdit>(window, "msgTextView").document();
  const QString done = QStringLiteral("转换完成!");
  QCoreApplication::processEvents();
  const double emptyResident = residentBytes();
  double heldResident = 0, pastedResident = 0;

  for (int i = 0; i <= runs; ++i) {
    input.clear();
    input.setFocus();
    QCoreApplication::processEvents();
    std::optional<Clock::time_point> completed;
    const auto connection = QObject::connect(&console, &QTextDocument::contentsChanged, [&] {
      if (!completed && console.lastBlock().previous().text() == done) completed = Clock::now();
    });
    const auto start = Clock::now();
    QTest::keyClick(&shownView(input), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const auto pasted = Clock::now();
    if (i == 0) pastedResident = residentBytes();
    outlet<QPushButton>(window, "startButton").click();
    QObject::disconnect(connection);
    if (!completed || input.bytes().size() != static_cast<std::size_t>(textBytes)) {
      std::cerr << "window_bench: pasting " << label << " did not lead to the completion line\n";
      return 1;
    }
    QCoreApplication::processEvents();
    if (i == 0) heldResident = residentBytes();
    if (i == 0) continue;
    paste.push_back(secondsBetween(start, pasted));
    pasteToCompletion.push_back(secondsBetween(start, *completed));
    toCompletion.push_back(secondsBetween(pasted, *completed));
  }

  // The text is held; the window answers the user.
  const bool large = input.holdsLargeText();
  QWidget& focus = shownView(input);
  const double toEnd = answerTime([&] { QTest::keyClick(&focus, Qt::Key_End, Qt::ControlModifier); });
  const double toTop = answerTime([&] { QTest::keyClick(&focus, Qt::Key_Home, Qt::ControlModifier); });
  const double typed = answerTime([&] { QTest::keyClick(&focus, Qt::Key_A); });
  const double cleared = answerTime([&] {
    QTest::keyClick(&focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&shownView(input), Qt::Key_Delete);
  });
  const bool emptied = input.bytes().size() <= 1;

  const double limit = 3 * textBytes + 60.0 * 1024 * 1024;
  std::printf("window: paste from the X clipboard, %s (%.1f MiB, %s; %d runs after 1 warm-up, medians)\n",
              label.c_str(), textBytes / (1024.0 * 1024.0),
              large ? "held in the large-text view" : "held in the editor", runs);
  std::printf("  Ctrl+V to the completion line  %8.1f ms  (paste %.1f ms, Start to completion %.1f ms)\n",
              median(pasteToCompletion) * 1e3, median(paste) * 1e3, median(toCompletion) * 1e3);
  std::printf("  clipboard transfer (xclip -o)  %8.1f ms\n", median(transfer) * 1e3);
  std::printf("  quillmorph-cli on the text     %8.1f ms\n", median(command) * 1e3);
  std::printf("  ratio to (transfer + cli)      %8.2f    (limit 3)\n",
              median(pasteToCompletion) / (median(transfer) + median(command)));
  std::printf("  scroll to the end %.1f ms, back %.1f ms, a key %.1f ms, select all + delete %.1f ms%s\n",
              toEnd * 1e3, toTop * 1e3, typed * 1e3, cleared * 1e3, emptied ? "" : " (NOT EMPTIED)");
  std::printf("  resident memory with the text held %.1f MiB after the paste, %.1f MiB after the run "
              "(empty window %.1f MiB; limit %.1f MiB)\n",
              pastedResident / (1024.0 * 1024.0), heldResident / (1024.0 * 1024.0),
              emptyResident / (1024.0 * 1024.0), limit / (1024.0 * 1024.0));
  const std::string group = "paste-" + label;
  record(group, "text_bytes", textBytes);
  record(group, "paste_to_completion_s", median(pasteToCompletion));
  record(group, "paste_s", median(paste));
  record(group, "clipboard_s", median(transfer));
  record(group, "cli_s", median(command));
  record(group, "scroll_end_s", toEnd);
  record(group, "scroll_back_s", toTop);
  record(group, "key_s", typed);
  if (emptied) record(group, "clear_s", cleared);
  record(group, "resident_bytes", std::max(heldResident, pastedResident));
  record(group, "empty_resident_bytes", emptyResident);
  // Hands the clipboard back from xclip, which then ends.
  QGuiApplication::clipboard()->clear();
  QCoreApplication::processEvents();
  return 0;
}

// ---- the preview ----

int previewBench(const std::string& samplePath, const QString& cli, int runs,
                 const std::function<void(const std::string&, const std::string&, double)>& record) {
  std::ifstream in(samplePath, std::ios::binary);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (json.empty()) {
    std::cerr << "window_bench: cannot read " << samplePath << '\n';
    return 1;
  }
  // Pretty-printed, as the editor holds it: a sample on one line goes to
  // the read-only large-text view, where no key is typed.
  json = prettyPrinted(json);
  const std::string label = QFileInfo(QString::fromStdString(samplePath)).completeBaseName().toStdString();
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/qm-preview-bench-XXXXXX"));
  const QString textFile = scratch.path() + QStringLiteral("/text.json");
  {
    std::ofstream out(textFile.toStdString(), std::ios::binary);
    out << json;
  }

  std::vector<double> command;
  for (int i = 0; i <= runs; ++i) {
    const QString out = scratch.path() + QStringLiteral("/out");
    QDir(out).removeRecursively();
    const auto c = timeProgram(cli, {QStringLiteral("--out"), out, QStringLiteral("--class"), QStringLiteral("Root"),
                                     textFile});
    if (!c) {
      std::cerr << "window_bench: quillmorph-cli failed on " << label << '\n';
      return 1;
    }
    if (i > 0) command.push_back(*c);
  }

  qm::ViewController window;
  window.resize(1000, 720);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::cerr << "window_bench: the window did not appear\n";
    return 1;
  }
  auto& preview = outlet<qm::FilePreview>(window, "filePreview");
  auto& input = outlet<qm::JsonInput>(window, "jsonInput");
  std::optional<Clock::time_point> shown;
  QObject::connect(&preview, &qm::FilePreview::updated, [&] { shown = Clock::now(); });
  // Waits for the preview of the inputs as they are, events and painting
  // included; false when it does not come.
  auto waitForPreview = [&] {
    if (!shown) {
      QEventLoop loop;
      QObject::connect(&preview, &qm::FilePreview::updated, &loop, &QEventLoop::quit);
      QTimer::singleShot(60000, &loop, &QEventLoop::quit);
      loop.exec();
    }
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    return shown.has_value();
  };
  outlet<QLineEdit>(window, "tfClassName").setText(QStringLiteral("Root"));
  input.setText(QByteArray::fromStdString(json));
  if (input.holdsLargeText() || !waitForPreview() || preview.files().empty()) {
    std::cerr << "window_bench: " << label << " pretty-printed gave no preview in the editor\n";
    return 1;
  }
  const std::size_t files = preview.files().size();
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  editor.setFocus();
  // A blank after the opening brace and then away again: the text stays
  // valid, and each key makes a new preview of every file.
  editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 1L);
  std::vector<double> keyToPreview;
  for (int i = 0; i <= runs; ++i) {
    shown.reset();
    const auto start = Clock::now();
    QTest::keyClick(&editor, i % 2 ? Qt::Key_Backspace : Qt::Key_Space);
    if (!waitForPreview()) {
      std::cerr << "window_bench: a key typed into " << label << " gave no preview\n";
      return 1;
    }
    const auto end = Clock::now();
    if (i > 0) keyToPreview.push_back(secondsBetween(start, end));
  }

  // A key while a preview is under way: the window answers at once, and
  // the key stops that preview.
  std::vector<double> keyWhileComputing;
  int busy = 0;
  for (int i = 0; i <= runs; ++i) {
    if (!waitForPreview()) return 1;
    preview.updateNow();
    for (const auto limit = Clock::now() + std::chrono::seconds(5); !preview.isComputing() && Clock::now() < limit;) {
    }
    const bool computing = preview.isComputing();
    const double answer = answerTime([&] { QTest::keyClick(&editor, i % 2 ? Qt::Key_Backspace : Qt::Key_Space); });
    if (i == 0) continue;
    keyWhileComputing.push_back(answer);
    busy += computing;
    shown.reset();
  }
  waitForPreview();

  const double cliTime = median(command);
  const double limit = qm::FilePreview::kDelayMs / 1e3 + 1.5 * cliTime;
  std::printf("window: the preview, %s pretty-printed in the editor (%.1f MiB, %zu files; %d runs after 1 warm-up, "
              "medians)\n",
              label.c_str(), json.size() / (1024.0 * 1024.0), files, runs);
  std::printf("  a key typed until the preview is shown %8.1f ms  (limit 150 ms + 1.5 x cli = %.1f ms)\n",
              median(keyToPreview) * 1e3, limit * 1e3);
  std::printf("  quillmorph-cli on the text             %8.1f ms\n", cliTime * 1e3);
  std::printf("  a key typed while a preview is made    %8.1f ms  (max %.1f ms; %d of %d keys met one under way)\n",
              median(keyWhileComputing) * 1e3,
              *std::max_element(keyWhileComputing.begin(), keyWhileComputing.end()) * 1e3, busy, runs);
  const std::string group = "preview-" + label;
  record(group, "text_bytes", static_cast<double>(json.size()));
  record(group, "files", static_cast<double>(files));
  record(group, "key_to_preview_s", median(keyToPreview));
  record(group, "cli_s", cliTime);
  record(group, "key_while_computing_s", median(keyWhileComputing));
  record(group, "key_while_computing_max_s",
         *std::max_element(keyWhileComputing.begin(), keyWhileComputing.end()));
  record(group, "keys_meeting_a_preview", busy);
  return 0;
}

// ---- 格式化 ----

int formatBench(const std::string& samplePath, int runs,
                const std::function<void(const std::string&, const std::string&, double)>& record) {
  std::ifstream in(samplePath, std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (json.empty()) {
    std::cerr << "window_bench: cannot read " << samplePath << '\n';
    return 1;
  }
  const std::string label = QFileInfo(QString::fromStdString(samplePath)).completeBaseName().toStdString();

  // The core alone: the reader's validation and the layout.
  std::vector<double> core;
  std::size_t resultBytes = 0;
  for (int i = 0; i <= runs; ++i) {
    const auto start = Clock::now();
    const qm::JsonFormatResult result = qm::formatJson(json);
    const auto end = Clock::now();
    if (!std::holds_alternative<qm::FormattedJson>(result)) {
      std::cerr << "window_bench: " << label << " does not format\n";
      return 1;
    }
    resultBytes = std::get<qm::FormattedJson>(result).text.size();
    if (i > 0) core.push_back(secondsBetween(start, end));
  }

  qm::ViewController window;
  window.resize(1000, 720);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::cerr << "window_bench: the window did not appear\n";
    return 1;
  }
  auto& input = outlet<qm::JsonInput>(window, "jsonInput");
  auto& action = outlet<QAction>(window, "actionFormat");
  const QByteArray text = QByteArray::fromStdString(json);
  bool large = false;
  std::vector<double> formatted;
  for (int i = 0; i <= runs; ++i) {
    input.setText(text);
    large = input.holdsLargeText();
    QCoreApplication::processEvents();
    if (!action.isEnabled()) {
      std::cerr << "window_bench: 格式化 is not offered for " << label << '\n';
      return 1;
    }
    // From the action to the editor's result, shown and painted.
    const double t = answerTime([&] { action.trigger(); });
    if (input.holdsLargeText() || input.bytes().size() != resultBytes) {
      std::cerr << "window_bench: 格式化 of " << label << " did not put its result into the editor\n";
      return 1;
    }
    if (i > 0) formatted.push_back(t);
  }

  std::printf("window: 格式化 of %s (%.1f MiB, %s, to %.1f MiB in the editor; %d runs after 1 warm-up, medians)\n",
              label.c_str(), json.size() / (1024.0 * 1024.0), large ? "held in the large-text view" : "held in the editor",
              resultBytes / (1024.0 * 1024.0), runs);
  std::printf("  格式化 until the result is painted  %8.1f ms  (limit 100 ms; max %.1f ms)\n", median(formatted) * 1e3,
              *std::max_element(formatted.begin(), formatted.end()) * 1e3);
  std::printf("  formatJson alone                   %8.1f ms\n", median(core) * 1e3);
  const std::string group = "format-" + label;
  record(group, "text_bytes", static_cast<double>(json.size()));
  record(group, "result_bytes", static_cast<double>(resultBytes));
  record(group, "format_s", median(formatted));
  record(group, "format_max_s", *std::max_element(formatted.begin(), formatted.end()));
  record(group, "core_s", median(core));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before the application and anything else looks up a path.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qm-window-bench-XXXXXX"));
  if (!isolate(home)) {
    std::cerr << "window_bench: cannot prepare a temporary home folder\n";
    return 1;
  }
  std::string samplePath;
  std::string resultsPath;
  std::string cliPath;
  bool pasteMode = false, previewMode = false, formatMode = false, pretty = false;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--results" && i + 1 < argc) resultsPath = argv[++i];
    else if (arg == "--cli" && i + 1 < argc) cliPath = argv[++i];
    else if (arg == "--paste") pasteMode = true;
    else if (arg == "--preview") previewMode = true;
    else if (arg == "--format") formatMode = true;
    else if (arg == "--pretty") pretty = true;
    else samplePath = arg;
  }
  // The paste runs on the real X server that run.sh starts; the rest on
  // the offscreen platform.
  if (!pasteMode) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QFile sample(QString::fromStdString(samplePath));
  if (samplePath.empty() || !sample.open(QIODevice::ReadOnly) || ((pasteMode || previewMode) && cliPath.empty())) {
    std::cerr << "usage: window_bench SAMPLE.json [--runs N] [--results FILE]\n"
                 "       window_bench --paste SAMPLE.json --cli QUILLMORPH_CLI [--pretty] [--runs N] [--results FILE]\n"
                 "       window_bench --preview SAMPLE.json --cli QUILLMORPH_CLI [--runs N] [--results FILE]\n"
                 "       window_bench --format SAMPLE.json [--runs N] [--results FILE]\n";
    return 2;
  }
  const QByteArray json = sample.readAll();
  const std::string sampleName = QFileInfo(sample).completeBaseName().toStdString();

  std::ofstream results;
  if (!resultsPath.empty()) results.open(resultsPath, std::ios::app);
  results << std::setprecision(9);
  auto record = [&](const std::string& label, const std::string& field, double value) {
    if (results.is_open()) results << "window\t" << label << '\t' << field << '\t' << value << '\n';
  };

  // The window's folder preparation reports its progress on std::cout;
  // those lines would only clutter this program's table.
  struct NullBuffer final : std::streambuf {
    int overflow(int c) override { return c == EOF ? 0 : c; }
  } nothing;
  std::streambuf* const coutBuffer = std::cout.rdbuf(&nothing);

  if (formatMode) {
    sample.close();
    const int status = formatBench(samplePath, runs, record);
    std::cout.rdbuf(coutBuffer);
    return status;
  }
  if (pasteMode || previewMode) {
    sample.close();
    const int status = pasteMode ? pasteBench(samplePath, QString::fromStdString(cliPath), pretty, runs, record)
                                 : previewBench(samplePath, QString::fromStdString(cliPath), runs, record);
    std::cout.rdbuf(coutBuffer);
    return status;
  }

  // Runs of the conversion: one warm-up, then the timed ones.
  {
    qm::ViewController window;
    window.show();
    outlet<QLineEdit>(window, "tfClassName").setText(QStringLiteral("Root"));
    const auto pasteStart = Clock::now();
    outlet<qm::JsonInput>(window, "jsonInput").setText(json);
    QCoreApplication::processEvents();
    const double paste = secondsBetween(pasteStart, Clock::now());

    std::vector<double> toCompletion, toReturn;
    for (int i = 0; i <= runs; ++i) {
      const auto times = timeOneRun(window);
      if (!times) {
        std::cerr << "window_bench: the run on " << samplePath << " did not complete\n";
        std::cout.rdbuf(coutBuffer);
        return 1;
      }
      QCoreApplication::processEvents();
      if (i == 0) continue;
      toCompletion.push_back(times->toCompletion);
      toReturn.push_back(times->toReturn);
    }
    const double completion = median(toCompletion);
    std::printf("window: Start to completion line, %s pasted (%d runs after 1 warm-up, medians)\n",
                sampleName.c_str(), runs);
    std::printf("  to the completion line   %8.1f ms  (min %.1f, max %.1f)\n", completion * 1e3,
                *std::min_element(toCompletion.begin(), toCompletion.end()) * 1e3,
                *std::max_element(toCompletion.begin(), toCompletion.end()) * 1e3);
    std::printf("  until the click returns  %8.1f ms  (the folder shown by the stand-in opener)\n",
                median(toReturn) * 1e3);
    std::printf("  pasting the text         %8.1f ms  (not part of the run)\n", paste * 1e3);
    record("run-" + sampleName, "median_s", completion);
    record("run-" + sampleName, "return_median_s", median(toReturn));
  }

  std::cout.rdbuf(coutBuffer);

  // The console: 100,000 lines. A short warm-up on a window of its own
  // loads fonts and caches before the timed window starts empty.
  constexpr int kLines = 100000;
  constexpr int kBatch = 1000;
  {
    qm::ViewController warm;
    warm.show();
    for (int i = 0; i < 2 * kBatch; ++i) warm.appendMessage(exportLine(i));
    QCoreApplication::processEvents();
  }
  qm::ViewController window;
  window.show();
  QCoreApplication::processEvents();
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) lines.push_back(exportLine(i));
  std::vector<double> each(kLines);
  const auto allStart = Clock::now();
  for (int i = 0; i < kLines; ++i) {
    const auto start = Clock::now();
    window.appendMessage(lines[static_cast<std::size_t>(i)]);
    each[static_cast<std::size_t>(i)] = secondsBetween(start, Clock::now());
  }
  const double all = secondsBetween(allStart, Clock::now());
  auto batch = [&](int index) {  // lines index*kBatch+1 .. (index+1)*kBatch
    double sum = 0;
    for (int i = index * kBatch; i < (index + 1) * kBatch; ++i) sum += each[static_cast<std::size_t>(i)];
    return sum;
  };
  const double first = batch(0), middle = batch(kLines / kBatch / 2), last = batch(kLines / kBatch - 1);
  std::printf("window: console, %d appendMessage calls on one window (%.2f s in all)\n", kLines, all);
  std::printf("  line 1,000          %8.1f µs\n", each[kBatch - 1] * 1e6);
  std::printf("  line 100,000        %8.1f µs\n", each[kLines - 1] * 1e6);
  std::printf("  lines 1-1,000       %8.2f ms  (%.1f µs a line)\n", first * 1e3, first / kBatch * 1e6);
  std::printf("  lines 50,001-51,000 %8.2f ms\n", middle * 1e3);
  std::printf("  lines 99,001-100,000%8.2f ms  (%.2f times the first batch)\n", last * 1e3, last / first);
  record("console", "line_1000_s", each[kBatch - 1]);
  record("console", "line_100000_s", each[kLines - 1]);
  record("console", "first_batch_s", first);
  record("console", "middle_batch_s", middle);
  record("console", "last_batch_s", last);
  record("console", "all_s", all);
  return 0;
}
