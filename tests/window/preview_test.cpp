// SPDX-License-Identifier: GPL-3.0-or-later
// The preview beside the text: the files Start would write, made on a
// thread of its own as the inputs change, and copied from there.
#include "tests/window/window_support.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <tuple>
#include <utility>
#include <vector>

#include "run/output_style.h"
#include "run/json_text.h"
#include "window/code_view.h"
#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/preview_run.h"
#include "window/qt_text.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

QStringList linesOf(const QString& text) {
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// A JSON object on one line of exactly `bytes` bytes, blanks before its
// closing brace.
QByteArray oneLineOf(qsizetype bytes) {
  QByteArray text = oneLongLine(static_cast<int>(bytes) - 32);
  text.insert(text.size() - 1, QByteArray(bytes - text.size(), ' '));
  return text;
}

// A JSON object of exactly `bytes` bytes in lines of a few bytes each.
QByteArray shortLinesOf(qsizetype bytes) {
  QByteArray text = "{\n";
  for (int i = 0; text.size() < bytes - 64; ++i) text += "  \"k" + QByteArray::number(i) + "\": 1,\n";
  text += "  \"end\": 1";
  text += QByteArray(bytes - text.size() - 2, ' ') + "\n}";
  return text;
}

}  // namespace

class PreviewTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void previewIsWhatStartWrites_data();
  void previewIsWhatStartWrites();
  void previewFollowsEveryInput();
  void newerChangeWinsOverASlowerOlderOne();
  void previewedWithoutAsking_data();
  void previewedWithoutAsking();
  void largeTextIsPreviewedOnRequest();
  void copyAndCopyAll();
  void copiesOnlyWhatIsShown_data();
  void copiesOnlyWhatIsShown();
};

void PreviewTest::previewIsWhatStartWrites_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("style");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<bool>("refuses");  // some file is one the disk refuses

  const std::tuple<const char*, QByteArray, bool> texts[] = {{"nested", kNested, false},
                                                             {"names that will not compile or be written", kHostile, true},
                                                             {"empty object", "{}", false}};
  // No option, each alone, and all together.
  std::vector<std::pair<QString, QStringList>> optionSets{{QStringLiteral("no option"), {}}};
  for (const OptionBoxName& box : optionBoxNames()) optionSets.emplace_back(box.name, QStringList{box.name});
  if (qm::conversionOptions().size() > 1) optionSets.emplace_back(QStringLiteral("all options"), allOptions());
  for (const auto& [textName, json, refuses] : texts)
    for (const qm::OutputStyle& style : qm::outputStyles())
      for (const auto& [optionsName, options] : optionSets)
        // Merged, the classes whose names no disk takes are empty ones
        // that another empty class stands for.
        QTest::addRow("%s, %s, %s", textName, style.id.data(), qPrintable(optionsName))
            << json << qm::fromUtf8(style.id) << options
            << (refuses && !options.contains(QStringLiteral("mergeClassesBox")));
}

// The files of the preview are, name for name and byte for byte, the files
// Start writes; a file the disk refuses is marked as the console reports it.
void PreviewTest::previewIsWhatStartWrites() {
  QFETCH(QByteArray, json);
  QFETCH(QString, style);
  QFETCH(QStringList, options);
  QFETCH(bool, refuses);
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, " repo ", "XY", QString::fromUtf8(json), false);
  outlet<QAction>(window, qPrintable("style-" + style)).trigger();
  checkOptions(window, options);
  QVERIFY(updated.wait());
  QCOMPARE(updated.size(), 1);

  clickStart(window);

  const QStringList lines = linesOf(console(window).toPlainText());
  QStringList expectedLines{kStart};
  QStringList written;
  for (const qm::CollectedFile& file : filePreview(window).files()) {
    const QString name = qm::fromUtf8(file.name);
    QVERIFY(file.result != qm::SaveResult::Skipped);
    const bool refused = file.result == qm::SaveResult::Failed;
    expectedLines << (refused ? exportLine(name) + QStringLiteral("失败") : exportLine(name));
    if (refused) continue;
    written << name;
    QCOMPARE(contentsOf(folder() + u'/' + name), QByteArray::fromStdString(file.text));
  }
  expectedLines << kDone;
  QCOMPARE(lines, expectedLines);
  QCOMPARE(static_cast<std::size_t>(written.size()) < filePreview(window).files().size(), refuses);
  written.sort();
  QCOMPARE(entriesOf(folder()), written);
}

// A change to any input the run reads makes a new preview.
void PreviewTest::previewFollowsEveryInput() {
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  QVERIFY(updated.wait());
  // With no class name, the preview says what the run would say.
  QVERIFY(previewNames(window).isEmpty());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(), kNoClassName);

  outlet<QLineEdit>(window, "tfClassName").setText("root");
  QVERIFY(updated.wait());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(), kParseFailed + QStringLiteral("\n第 1 行第 1 列：没有 JSON 内容"));

  jsonInput(window).setText(QString("{}"));
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Root.h", "Root.m"}));
  QVERIFY(!outlet<QLabel>(window, "previewMessage").isVisibleTo(&window));

  jsonInput(window).setText(QString("{\"a\": {}}"));
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Root.h", "Root.m", "A.h", "A.m"}));

  outlet<QLineEdit>(window, "tfPrefix").setText("QM");
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"QMRoot.h", "QMRoot.m", "QMA.h", "QMA.m"}));

  outlet<QAction>(window, "style-swift").trigger();
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"QMRoot.swift", "QMA.swift"}));

  outlet<QLineEdit>(window, "tfPrefix").setText("");
  jsonInput(window).setText(QString("{\"a\": {}, \"1\": {}}"));
  QVERIFY(updated.wait());
  const QStringList plain{"Root.swift", "A.swift", "1.swift"};
  QCOMPARE(previewNames(window), plain);
  // Each option on, then off again.
  for (const OptionBoxName& name : optionBoxNames()) {
    QCheckBox& box = outlet<QCheckBox>(window, qPrintable(name.name));
    for (const bool checked : {true, false}) {
      box.setChecked(checked);
      QVERIFY2(updated.wait(), qPrintable(name.name));
    }
  }
  QCOMPARE(previewNames(window), plain);
  outlet<QCheckBox>(window, "validNamesBox").setChecked(true);
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Root.swift", "A.swift", "_1.swift"}));

  // A text that is no JSON object: the run's line, and where and why.
  jsonInput(window).setText(QString("{\"a\": 1,}"));
  QVERIFY(updated.wait());
  QVERIFY(previewNames(window).isEmpty());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(),
           kParseFailed + QStringLiteral("\n第 1 行第 9 列：逗号后不能直接结束"));
  // The preview writes nothing and leaves the editor unmarked.
  QCOMPARE(console(window).toPlainText(), QString());
  QVERIFY(!QFileInfo::exists(folder()));
  QCOMPARE(outlet<qm::JsonEditor>(window, "jsonEditor").markersAtLine(0), 0u);
}

// An older preview that takes longer than a newer one is stopped by the
// newer change, and its result, come what may, is never shown.
void PreviewTest::newerChangeWinsOverASlowerOlderOne() {
  ViewController window;
  qm::FilePreview& preview = filePreview(window);
  QSemaphore releaseOlder;
  std::atomic<int> calls{0};
  std::atomic<bool> olderStarted{false}, olderToldToStop{false};
  preview.setCompute([&](const qm::RunRequest& request, const qm::PreviewCancelled& cancelled) {
    if (calls.fetch_add(1) > 0) return qm::computePreview(request, cancelled);
    olderStarted = true;
    releaseOlder.acquire();
    olderToldToStop = cancelled();
    // Slow and deaf to the stop: a result all the same.
    return qm::computePreview(request, {});
  });
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  fillInputs(window, "Older", "", "{}", false);
  QTRY_VERIFY(olderStarted);

  outlet<QLineEdit>(window, "tfClassName").setText("Newer");
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), (QStringList{"Newer.h", "Newer.m"}));

  releaseOlder.release();
  QTRY_VERIFY(!preview.isComputing());
  QCoreApplication::processEvents();
  QVERIFY(olderToldToStop);
  QCOMPARE(updated.size(), 1);
  QCOMPARE(previewNames(window), (QStringList{"Newer.h", "Newer.m"}));
  QCOMPARE(calls.load(), 2);
}

void PreviewTest::previewedWithoutAsking_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<bool>("large");     // held by the large-text view
  QTest::addColumn<bool>("byItself");  // previewed without 更新预览

  const auto editorMax = static_cast<qsizetype>(qm::kEditorLimits.textBytes);
  QTest::newRow("a short text, in the editor") << QByteArray("{\"a\": 1}") << false << true;
  // A minified response: a line too long for the editor, a text well
  // within its size.
  QTest::newRow("one line of 110 KiB") << oneLongLine(110 * 1024) << true << true;
  QTest::newRow("one line of the editor's size") << oneLineOf(editorMax) << true << true;
  QTest::newRow("one line a byte over the editor's size") << oneLineOf(editorMax + 1) << true << false;
  QTest::newRow("short lines a byte over the editor's size") << shortLinesOf(editorMax + 1) << true << false;
}

// Whatever its line length, a text within the editor's size is previewed
// as it changes; only a larger one waits for 更新预览.
void PreviewTest::previewedWithoutAsking() {
  QFETCH(QByteArray, json);
  QFETCH(bool, large);
  QFETCH(bool, byItself);
  ViewController window;
  qm::FilePreview& preview = filePreview(window);
  std::atomic<int> calls{0};
  preview.setCompute([&](const qm::RunRequest& request, const qm::PreviewCancelled& cancelled) {
    ++calls;
    return qm::computePreview(request, cancelled);
  });
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  outlet<QLineEdit>(window, "tfClassName").setText("Root");
  outlet<QAction>(window, "style-swift").trigger();
  jsonInput(window).setText(json);
  QCOMPARE(heldJson(window).size(), json.size());
  QCOMPARE(jsonInput(window).holdsLargeText(), large);

  QPushButton& update = outlet<QPushButton>(window, "updatePreviewButton");
  QCOMPARE(update.isVisibleTo(&window), !byItself);
  if (!byItself) {
    QCOMPARE(calls.load(), 0);
    QTest::mouseClick(&update, Qt::LeftButton);
  }
  QVERIFY(updated.wait());
  QCOMPARE(calls.load(), 1);
  QCOMPARE(previewNames(window), QStringList{"Root.swift"});
}

// A text larger than the editor takes is previewed when the button asks,
// and then just as Start writes it.
void PreviewTest::largeTextIsPreviewedOnRequest() {
  ViewController window;
  qm::FilePreview& preview = filePreview(window);
  std::atomic<int> calls{0};
  preview.setCompute([&](const qm::RunRequest& request, const qm::PreviewCancelled& cancelled) {
    ++calls;
    return qm::computePreview(request, cancelled);
  });
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  const QByteArray large = oneLongLine(static_cast<int>(qm::kEditorLimits.textBytes) + 1);
  fillInputs(window, "Root", "", QString::fromUtf8(large), true);
  QVERIFY(jsonInput(window).holdsLargeText());
  QPushButton& update = outlet<QPushButton>(window, "updatePreviewButton");
  QVERIFY(update.isVisibleTo(&window));
  QVERIFY(previewNames(window).isEmpty());
  QVERIFY(outlet<QLabel>(window, "previewMessage").text().contains(QStringLiteral("更新预览")));
  QCOMPARE(calls.load(), 0);

  QTest::mouseClick(&update, Qt::LeftButton);
  QVERIFY(updated.wait());
  QCOMPARE(calls.load(), 1);
  QCOMPARE(previewNames(window), QStringList{"Root.swift"});
  clickStart(window);
  QCOMPARE(contentsOf(folder() + "/Root.swift"), QByteArray::fromStdString(preview.files().front().text));

  // A change after it empties the preview until the next request.
  outlet<QLineEdit>(window, "tfPrefix").setText("QM");
  QVERIFY(previewNames(window).isEmpty());
  QVERIFY(update.isVisibleTo(&window));

  // Back to a small text, the preview follows by itself again.
  jsonInput(window).setText(QString("{}"));
  QVERIFY(!update.isVisibleTo(&window));
  QVERIFY(updated.wait());
  QCOMPARE(previewNames(window), QStringList{"QMRoot.swift"});
}

void PreviewTest::copyAndCopyAll() {
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  fillInputs(window, "repo", "", QString::fromUtf8(kNested), false);
  QVERIFY(updated.wait());
  clickStart(window);
  const QStringList names = previewNames(window);
  QCOMPARE(names, (QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m", "Repos.h", "Repos.m"}));

  // The first file is shown at first; another is chosen in the list.
  auto& list = outlet<QListView>(window, "previewList");
  auto& shown = outlet<qm::CodeView>(window, "previewText");
  QCOMPARE(QByteArray(shown.bytes().data(), shown.bytes().size()), contentsOf(folder() + "/Repo.h"));
  list.setCurrentIndex(list.model()->index(3, 0));
  QCOMPARE(QByteArray(shown.bytes().data(), shown.bytes().size()), contentsOf(folder() + u'/' + names[3]));
  QVERIFY(shown.isReadOnly());

  putOnClipboard("something else");
  QTest::mouseClick(&outlet<QPushButton>(window, "copyFileButton"), Qt::LeftButton);
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), contentsOf(folder() + u'/' + names[3]));

  QTest::mouseClick(&outlet<QPushButton>(window, "copyAllFilesButton"), Qt::LeftButton);
  QByteArray all;
  for (const QString& name : names) {
    if (!all.isEmpty()) all += "\n\n";
    all += "// " + name.toUtf8() + '\n' + contentsOf(folder() + u'/' + name);
  }
  QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), all);

  // A new preview keeps the chosen file chosen.
  outlet<QLineEdit>(window, "tfPrefix").setText("");
  jsonInput(window).setText(QString::fromUtf8(kNested) + u' ');
  QVERIFY(updated.wait());
  QCOMPARE(list.currentIndex().row(), 3);
}

void PreviewTest::copiesOnlyWhatIsShown_data() {
  QTest::addColumn<QString>("className");
  QTest::addColumn<QByteArrayList>("texts");  // set in turn
  QTest::addColumn<bool>("copies");           // 复制 and 全部复制 enabled

  const QByteArray large = oneLongLine(static_cast<int>(qm::kEditorLimits.textBytes) + 1);
  QTest::newRow("no class name") << "" << QByteArrayList{"{}"} << false;
  QTest::newRow("a text that fails") << "Root" << QByteArrayList{"{,"} << false;
  QTest::newRow("files") << "Root" << QByteArrayList{"{}"} << true;
  QTest::newRow("files, then a text that fails") << "Root" << QByteArrayList{"{}", "{,"} << false;
  QTest::newRow("files, then a text that waits for 更新预览") << "Root" << QByteArrayList{"{}", large} << false;
  QTest::newRow("a text that waits for 更新预览, then files") << "Root" << QByteArrayList{large, "{}"} << true;
}

// The copy buttons copy what the preview shows, and nothing while it
// shows no file.
void PreviewTest::copiesOnlyWhatIsShown() {
  QFETCH(QString, className);
  QFETCH(QByteArrayList, texts);
  QFETCH(bool, copies);
  ViewController window;
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  outlet<QLineEdit>(window, "tfClassName").setText(className);
  for (const QByteArray& text : texts) {
    jsonInput(window).setText(text);
    if (static_cast<std::uint64_t>(text.size()) <= qm::kEditorLimits.textBytes) QVERIFY(updated.wait());
  }

  QCOMPARE(previewNames(window).isEmpty(), !copies);
  QCOMPARE(outlet<QPushButton>(window, "copyFileButton").isEnabled(), copies);
  QCOMPARE(outlet<QPushButton>(window, "copyAllFilesButton").isEnabled(), copies);
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
