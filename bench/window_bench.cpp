// SPDX-License-Identifier: GPL-3.0-or-later
// window_bench: the window on the offscreen platform. Times runs from the
// Start button to the completion line with a sample pasted into the input,
// then 100,000 console lines, one appendMessage call each.
//
//   window_bench SAMPLE.json [--runs N] [--results FILE]
//
// HOME points at a temporary folder and PATH at a folder holding only a
// stand-in xdg-open, so the runs never touch the real Downloads folder or
// open a file browser. --results appends "window<TAB>LABEL<TAB>FIELD<TAB>VALUE"
// lines in the form compare writes.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "app/view_controller.h"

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

}  // namespace

int main(int argc, char* argv[]) {
  // Before the application and anything else looks up a path.
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qm-window-bench-XXXXXX"));
  if (!isolate(home)) {
    std::cerr << "window_bench: cannot prepare a temporary home folder\n";
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::string samplePath;
  std::string resultsPath;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--results" && i + 1 < argc) resultsPath = argv[++i];
    else samplePath = arg;
  }
  QFile sample(QString::fromStdString(samplePath));
  if (samplePath.empty() || !sample.open(QIODevice::ReadOnly)) {
    std::cerr << "usage: window_bench SAMPLE.json [--runs N] [--results FILE]\n";
    return 2;
  }
  const QString json = QString::fromUtf8(sample.readAll());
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

  // Runs of the conversion: one warm-up, then the timed ones.
  {
    qm::ViewController window;
    window.show();
    outlet<QLineEdit>(window, "tfClassName").setText(QStringLiteral("Root"));
    const auto pasteStart = Clock::now();
    outlet<QPlainTextEdit>(window, "myScrollView").setPlainText(json);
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
    for (int i = 0; i < 2 * kBatch; ++i) warm.appendMessage(QString::fromStdString(exportLine(i)));
    QCoreApplication::processEvents();
  }
  qm::ViewController window;
  window.show();
  QCoreApplication::processEvents();
  std::vector<QString> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) lines.push_back(QString::fromStdString(exportLine(i)));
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
