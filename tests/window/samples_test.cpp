// SPDX-License-Identifier: GPL-3.0-or-later
// Several samples of one model: opened, dropped or pasted into new ones,
// listed above the text, chosen and removed; the preview follows them all,
// and a failing one is marked where it fails.
#include "tests/window/window_support.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "run/json_text.h"
#include "window/file_preview.h"
#include "window/json_editor.h"
#include "window/json_input.h"
#include "window/sample_list.h"

using namespace qm::testing;
using qm::ViewController;

namespace {

QByteArray sampleBytes(const QString& name) { return contentsOf(sampleFile(name)); }

qm::SampleList& sampleList(ViewController& window) { return outlet<qm::SampleList>(window, "sampleList"); }
QListWidget& entries(ViewController& window) { return outlet<QListWidget>(window, "sampleEntries"); }

// The list's entries as shown, or none while it is hidden.
QStringList shownEntries(ViewController& window) {
  QStringList texts;
  if (!sampleList(window).isVisibleTo(&window)) return texts;
  for (int i = 0; i < entries(window).count(); ++i) texts << entries(window).item(i)->text();
  return texts;
}

// The samples' files by name, in tests/samples/.
QStringList pathsOf(const QStringList& names) {
  QStringList paths;
  for (const QString& name : names) paths << sampleFile(name);
  return paths;
}

// Waits for the preview of the inputs as they are now.
bool previewed(ViewController& window) {
  QSignalSpy updated(&filePreview(window), &qm::FilePreview::updated);
  return updated.wait(10000);
}

const QStringList kAllThree{"Repo.h", "Repo.m", "License.h", "License.m", "Owner.h", "Owner.m"};
const QString kBrokenLine = QStringLiteral("第 3 个样本“broken.json”解析失败，请输入正确的json字符串!");
const QString kBrokenPlace = QStringLiteral("第 4 行第 3 列：缺少逗号或右花括号");

}  // namespace

class SamplesTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  void samplesAsTheUserMakesThem_data();
  void samplesAsTheUserMakesThem();
  void aFailingSampleIsMarked();
  void oneFileIsOneText();
  void aJsonLinesFileHoldsASampleALine();
  void aLargeSampleHasTheLargeTextView();
};

void SamplesTest::samplesAsTheUserMakesThem_data() {
  // Each step: "open FILES" (ViewController::openFiles), "dialog FILES"
  // (the open dialog), "drop FILES" (onto the editor), "new" (新样本),
  // "paste FILE" (its text at the caret), "clear" (the text emptied),
  // "choose N", "remove" (the button), "delete" (the key on the list).
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QStringList>("listed");  // none: the list is hidden
  QTest::addColumn<QString>("shown");       // the sample whose text the editor holds
  QTest::addColumn<QStringList>("files");   // of the preview

  const QStringList three{"a.json", "b.json", "c.json"};
  QTest::newRow("open three") << QStringList{"open a.json b.json c.json"} << three << "a.json" << kAllThree;
  QTest::newRow("the dialog's three") << QStringList{"dialog a.json b.json c.json"} << three << "a.json" << kAllThree;
  QTest::newRow("drop three") << QStringList{"drop a.json b.json c.json"} << three << "a.json" << kAllThree;
  QTest::newRow("one file, one text") << QStringList{"open b.json"} << QStringList{} << "b.json" << kAllThree;
  // Without the second sample, no license is ever an object.
  QTest::newRow("one opened, then two more")
      << QStringList{"open a.json", "open c.json", "choose 0"} << QStringList{"a.json", "c.json"} << "a.json"
      << QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m"};
  QTest::newRow("the chosen one removed with the button")
      << QStringList{"open a.json b.json c.json", "choose 1", "remove"} << QStringList{"a.json", "c.json"} << "c.json"
      << QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m"};
  QTest::newRow("the last one removed with Delete")
      << QStringList{"open a.json b.json c.json", "choose 2", "delete"} << QStringList{"a.json", "b.json"} << "b.json"
      << kAllThree;
  QTest::newRow("removed down to one") << QStringList{"open a.json b.json", "delete"} << QStringList{} << "b.json"
                                       << kAllThree;
  QTest::newRow("pasted into a new sample")
      << QStringList{"open a.json", "new", "paste b.json"} << QStringList{"a.json", "样本 2"} << "b.json" << kAllThree;
  QTest::newRow("pasted samples") << QStringList{"paste a.json", "new", "paste b.json", "new", "paste c.json", "choose 1"}
                                  << QStringList{"样本 1", "样本 2", "样本 3"} << "b.json" << kAllThree;
  // A pasted sample's name is its place.
  QTest::newRow("a pasted sample moves up")
      << QStringList{"open a.json", "new", "paste b.json", "choose 0", "delete"} << QStringList{} << "b.json"
      << kAllThree;
  QTest::newRow("a file opened into an emptied one")
      << QStringList{"open a.json b.json", "choose 1", "clear", "open c.json"} << QStringList{"a.json", "c.json"}
      << "c.json" << QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m"};
  QTest::newRow("a file opened into an empty new sample")
      << QStringList{"open a.json", "new", "open b.json"} << QStringList{"a.json", "b.json"} << "b.json" << kAllThree;
}

void SamplesTest::samplesAsTheUserMakesThem() {
  QFETCH(QStringList, steps);
  QFETCH(QStringList, listed);
  QFETCH(QString, shown);
  QFETCH(QStringList, files);
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  fillInputs(window, "repo", "", "", false);

  for (const QString& step : steps) {
    QStringList words = step.split(u' ');
    const QString what = words.takeFirst();
    if (what == "open") {
      window.openFiles(pathsOf(words));
    } else if (what == "dialog") {
      QTest::mouseClick(&outlet<QPushButton>(window, "openButton"), Qt::LeftButton);
      auto& dialog = outlet<QFileDialog>(window, "openDialog");
      emit dialog.filesSelected(pathsOf(words));
      dialog.close();
    } else if (what == "drop") {
      dropOnto(*outlet<qm::JsonEditor>(window, "jsonEditor").viewport(), pathsOf(words));
    } else if (what == "new") {
      QTest::mouseClick(&outlet<QPushButton>(window, "newSampleButton"), Qt::LeftButton);
      // The new sample's text is there to be pasted into.
      QCOMPARE(QApplication::focusWidget(), &outlet<qm::JsonEditor>(window, "jsonEditor"));
    } else if (what == "paste") {
      putOnClipboard(QString::fromUtf8(sampleBytes(words.front())));
      jsonInput(window).paste();
    } else if (what == "clear") {
      jsonInput(window).clear();
    } else if (what == "choose") {
      entries(window).setCurrentRow(words.front().toInt());
    } else if (what == "remove") {
      QTest::mouseClick(&outlet<QPushButton>(window, "removeSampleButton"), Qt::LeftButton);
    } else if (what == "delete") {
      entries(window).setFocus();
      QTest::keyClick(&entries(window), Qt::Key_Delete);
    } else {
      QFAIL(qPrintable("no such step: " + step));
    }
  }

  QVERIFY(previewed(window));
  QCOMPARE(shownEntries(window), listed);
  QCOMPARE(outlet<QLabel>(window, "jsonLabel").text(),
           listed.isEmpty() ? QStringLiteral("JSON") : QStringLiteral("JSON（%1 个样本）").arg(listed.size()));
  QCOMPARE(sampleList(window).count(), std::max<qsizetype>(1, listed.size()));
  QCOMPARE(heldJson(window), sampleBytes(shown));
  QCOMPARE(previewNames(window), files);
  // Whatever was chosen, every sample is read in the list's order: the
  // preview is what the command line makes of them.
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(), QString());
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());
}

// A failing sample: marked in the list as the preview finds it, chosen, its
// line marked and the place and reason under it; Start shows it chosen, and
// the console's line names it.
void SamplesTest::aFailingSampleIsMarked() {
  ViewController window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  fillInputs(window, "repo", "", "", false);
  window.openFiles(pathsOf({"a.json", "broken.json", "c.json"}));
  QVERIFY(previewed(window));
  // The order is the list's: broken.json is the second of three here.
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(),
           QStringLiteral("第 2 个样本“broken.json”解析失败，请输入正确的json字符串!\n") + kBrokenPlace);
  QCOMPARE(shownEntries(window), (QStringList{"a.json", "broken.json（解析失败）", "c.json"}));
  QVERIFY(entries(window).item(1)->toolTip().contains(kBrokenPlace));
  QCOMPARE(entries(window).item(0)->data(Qt::ForegroundRole), QVariant());
  QVERIFY(entries(window).item(1)->data(Qt::ForegroundRole).isValid());
  // The editor shows the sample chosen, unmarked.
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), QString());

  entries(window).setFocus();
  QTest::keyClick(&entries(window), Qt::Key_Down);
  QCOMPARE(heldJson(window), sampleBytes("broken.json"));
  QCOMPARE(outlet<QLabel>(window, "jsonMessage").text(), kBrokenPlace);
  auto& editor = outlet<qm::JsonEditor>(window, "jsonEditor");
  int line = 0;
  int column = 0;
  editor.getCursorPosition(&line, &column);
  QCOMPARE(line, 3);
  // Choosing in the list keeps the focus there, to choose on.
  QCOMPARE(QApplication::focusWidget(), &entries(window));
  // Mended, it is marked no longer.
  QByteArray mended = sampleBytes("broken.json");
  mended.replace("\"tools\"\n", "\"tools\",\n");
  jsonInput(window).setText(mended);
  QVERIFY(previewed(window));
  QCOMPARE(shownEntries(window), (QStringList{"a.json", "broken.json", "c.json"}));
  QCOMPARE(previewNames(window), (QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m"}));

  // Broken again, third, while the first is shown: Start chooses it.
  ViewController started;
  fillInputs(started, "repo", "", "", false);
  started.openFiles(pathsOf({"a.json", "b.json", "broken.json"}));
  QCOMPARE(sampleList(started).chosen(), 0);
  clickStart(started);
  QCOMPARE(console(started).toPlainText(), asLines({kStart, kBrokenLine}));
  QCOMPARE(sampleList(started).chosen(), 2);
  QCOMPARE(heldJson(started), sampleBytes("broken.json"));
  QCOMPARE(outlet<QLabel>(started, "jsonMessage").text(), kBrokenPlace);
  QCOMPARE(shownEntries(started).value(2), QStringLiteral("broken.json（解析失败）"));
  QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/Repo.h")));
}

// One file opened into the window as it opens is its one text: the same
// files, lines and look as that text typed in.
void SamplesTest::oneFileIsOneText() {
  for (const QString& name : {QStringLiteral("b.json"), QStringLiteral("broken.json")}) {
    ViewController typed;
    fillInputs(typed, "repo", "", QString::fromUtf8(sampleBytes(name)), false);
    QVERIFY(previewed(typed));
    clickStart(typed);
    ViewController opened;
    fillInputs(opened, "repo", "", "", false);
    opened.openFile(sampleFile(name));
    QVERIFY(previewed(opened));
    QCOMPARE(shownEntries(opened), QStringList());
    QCOMPARE(outlet<QLabel>(opened, "previewMessage").text(), outlet<QLabel>(typed, "previewMessage").text());
    QCOMPARE(previewNames(opened), previewNames(typed));
    QCOMPARE(qm::FilePreview::allFilesText(filePreview(opened).files()),
             qm::FilePreview::allFilesText(filePreview(typed).files()));
    clickStart(opened);
    QCOMPARE(console(opened).toPlainText(), console(typed).toPlainText());
    QCOMPARE(outlet<QLabel>(opened, "jsonMessage").text(), outlet<QLabel>(typed, "jsonMessage").text());
  }
}

// A .jsonl file holds a sample a line, as the command line reads it, and
// is not offered 格式化, which would join its lines; the same lines in a
// .json file are one document, which fails.
void SamplesTest::aJsonLinesFileHoldsASampleALine() {
  QByteArray lines;
  for (const QString& name : {QStringLiteral("a.json"), QStringLiteral("b.json")})
    lines += sampleBytes(name).simplified() + '\n';
  ViewController window;
  fillInputs(window, "repo", "", "", false);
  window.openFile(writeFile(home.path(), QStringLiteral("log.jsonl"), lines));
  QVERIFY(previewed(window));
  QCOMPARE(previewNames(window), kAllThree);
  QVERIFY(!outlet<QPushButton>(window, "formatButton").isEnabled());
  QVERIFY(!outlet<QAction>(window, "actionFormat").isEnabled());

  window.openFile(writeFile(home.path(), QStringLiteral("log.json"), lines));
  QVERIFY(previewed(window));
  QVERIFY(outlet<QPushButton>(window, "formatButton").isEnabled());
  QCOMPARE(outlet<QLabel>(window, "previewMessage").text(),
           QStringLiteral("第 2 个样本“log.json”解析失败，请输入正确的json字符串!\n第 2 行第 1 列：JSON 值之后还有多余的内容"));
  entries(window).setCurrentRow(0);
  QVERIFY(!outlet<QPushButton>(window, "formatButton").isEnabled());
}

// A sample of any size is held whole, in the large-text view while it is
// chosen; the samples together over the editor's size are previewed when
// asked.
void SamplesTest::aLargeSampleHasTheLargeTextView() {
  const QByteArray large = "{\"rows\": [" + QByteArray("{\"n\": 1},").repeated(400 * 1024) + "{\"n\": 2}]}";
  QVERIFY(static_cast<std::size_t>(large.size()) > qm::kEditorLimits.textBytes);
  ViewController window;
  fillInputs(window, "repo", "", "", false);
  window.openFiles({sampleFile("a.json"), writeFile(home.path(), QStringLiteral("rows.json"), large)});
  QVERIFY(!jsonInput(window).holdsLargeText());
  entries(window).setCurrentRow(1);
  QVERIFY(jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), large);
  QVERIFY(outlet<QPushButton>(window, "updatePreviewButton").isVisibleTo(&window));
  entries(window).setCurrentRow(0);
  QVERIFY(!jsonInput(window).holdsLargeText());
  QCOMPARE(heldJson(window), sampleBytes("a.json"));
  QTest::mouseClick(&outlet<QPushButton>(window, "updatePreviewButton"), Qt::LeftButton);
  QVERIFY(previewed(window));
  QCOMPARE(previewNames(window), (QStringList{"Repo.h", "Repo.m", "Owner.h", "Owner.m", "Rows.h", "Rows.m"}));
}

QTEST_MAIN(SamplesTest)
#include "samples_test.moc"
