// SPDX-License-Identifier: GPL-3.0-or-later
// window_screenshots: draws the README's pictures of the window on the
// offscreen platform (./dev screenshots).
//
//   window_screenshots FOLDER
//   window_screenshots --samples FILE.png
//
// Writes FOLDER/window.png, the window after a run, FOLDER/preview.png,
// the text beside its preview in the Swift style, the second file chosen,
// and FOLDER/options.png, the Codable style with its 读取 panel open: the
// option the style implies checked and disabled; with --samples, FILE.png,
// the window with three samples of one response in the Codable style, the
// second shown. HOME and PATH point at a temporary folder, so the run
// writes there and shows nothing.
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>

#include "window/about.h"
#include "window/file_preview.h"
#include "window/json_input.h"
#include "window/qt_translation.h"
#include "window/sample_list.h"
#include "window/view_controller.h"

namespace {

const char kRepo[] = R"({
  "id": 7,
  "full_name": "quillmorph/quillmorph",
  "description": "JSON → MJExtension / HandyJSON 模型",
  "owner": {
    "login": "ann",
    "site_admin": false
  },
  "topics": ["json", "models"],
  "stargazers_count": 42,
  "license": null
}
)";

// One repository response in three samples (docs/samples/): the second
// holds a license where the others hold null, and keys the others lack.
const char* const kSamples[] = {"repo-7.json", "repo-8.json", "repo-9.json"};

template <class T>
T& outlet(QObject& window, const char* name) {
  T* element = window.findChild<T*>(QString::fromLatin1(name));
  if (!element) {
    std::cerr << "window_screenshots: the window has no " << name << '\n';
    std::exit(1);
  }
  return *element;
}

bool save(QWidget& widget, const QString& path) {
  if (widget.grab().save(path)) return true;
  std::cerr << "window_screenshots: cannot write " << path.toStdString() << '\n';
  return false;
}

// Fills the inputs and waits until the preview shows them.
bool fill(qm::ViewController& window, const QString& className, const QString& prefix, const char* style) {
  auto& preview = outlet<qm::FilePreview>(window, "filePreview");
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  outlet<QLineEdit>(window, "tfClassName").setText(className);
  outlet<QLineEdit>(window, "tfPrefix").setText(prefix);
  outlet<QAction>(window, style).trigger();
  outlet<qm::JsonInput>(window, "jsonInput").setText(QByteArray(kRepo));
  return updated.wait(5000) || !updated.isEmpty();
}

}  // namespace

// The window with the three samples opened, the second shown, once the
// preview shows them all, after a run.
bool drawSamples(const QString& path) {
  qm::ViewController window;
  qm::addHelpMenu(window);
  window.resize(1120, 760);
  window.show();
  QStringList files;
  for (const char* name : kSamples) files << QStringLiteral(QM_SOURCE_DIR "/docs/samples/") + QString::fromUtf8(name);
  auto& preview = outlet<qm::FilePreview>(window, "filePreview");
  QSignalSpy updated(&preview, &qm::FilePreview::updated);
  outlet<QLineEdit>(window, "tfClassName").setText(QStringLiteral("Repo"));
  outlet<QAction>(window, "style-codable").trigger();
  // What every sample holds is declared as always there.
  outlet<QCheckBox>(window, "requiredBox").setChecked(true);
  window.openFiles(files);
  outlet<qm::SampleList>(window, "sampleList").choose(1);
  if (!updated.wait(5000) && updated.isEmpty()) return false;
  outlet<QPushButton>(window, "startButton").click();
  // The console lays its lines out as it is painted.
  QTest::qWait(200);
  return save(window, path);
}

int main(int argc, char* argv[]) {
  QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ann-XXXXXX"));
  const bool samples = argc == 3 && QByteArray(argv[1]) == "--samples";
  if (!home.isValid() || (argc != 2 && !samples)) {
    std::cerr << "usage: window_screenshots FOLDER | --samples FILE.png\n";
    return 2;
  }
  QDir(home.path()).mkpath(QStringLiteral("bin"));
  QFile opener(home.path() + QStringLiteral("/bin/xdg-open"));
  opener.open(QIODevice::WriteOnly);
  opener.write("#!/bin/sh\nexit 0\n");
  opener.close();
  opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("PATH", (home.path() + QStringLiteral("/bin")).toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qm::useQtChinese(app);
  if (samples) return drawSamples(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  const QString folder = QString::fromLocal8Bit(argv[1]);

  {
    qm::ViewController window;
    qm::addHelpMenu(window);
    window.resize(1120, 760);
    window.show();
    if (!fill(window, QStringLiteral("Repo"), QStringLiteral("QM"), "style-objc")) return 1;
    outlet<QPushButton>(window, "startButton").click();
    QTest::qWait(200);
    if (!save(window, folder + QStringLiteral("/window.png"))) return 1;
  }
  {
    qm::ViewController window;
    qm::addHelpMenu(window);
    window.resize(1120, 760);
    window.show();
    if (!fill(window, QStringLiteral("Repo"), QStringLiteral("QM"), "style-swift")) return 1;
    auto& list = outlet<QListView>(window, "previewList");
    list.setCurrentIndex(list.model()->index(1, 0));
    list.setFocus();
    QCoreApplication::processEvents();
    // The text beside its preview.
    if (!save(outlet<QWidget>(window, "workSplitter"), folder + QStringLiteral("/preview.png"))) return 1;
  }
  {
    qm::ViewController window;
    qm::addHelpMenu(window);
    window.resize(1120, 760);
    window.show();
    if (!fill(window, QStringLiteral("Repo"), QStringLiteral("QM"), "style-codable")) return 1;
    outlet<QCheckBox>(window, "requiredBox").setChecked(true);
    auto& button = outlet<QToolButton>(window, "modelsOptionsButton");
    // A panel is a window of its own: it is opened without waiting on it,
    // and painted over the window where it stands.
    QMenu& panel = *button.menu();
    panel.popup(button.mapToGlobal(QPoint(0, button.height())));
    QTest::qWait(200);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(panel.pos()), panel.grab());
    painter.end();
    if (!picture.save(folder + QStringLiteral("/options.png"))) {
      std::cerr << "window_screenshots: cannot write options.png\n";
      return 1;
    }
    panel.close();
  }
  return 0;
}
