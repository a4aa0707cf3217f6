// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <memory>
#include <string_view>

#include "run/output_style.h"
#include "version.h"
#include "window/about.h"
#include "window/qt_text.h"
#include "window/qt_translation.h"
#include "window/session_settings.h"
#include "window/view_controller.h"

namespace {

// Options answered on the terminal; they need no display, so they are
// answered before the window's platform is loaded.
bool onlyAsksForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Outlives the application, whose dialogs save their state on closing.
  const qm::SessionSettings settings;
  std::unique_ptr<QCoreApplication> app;
  if (onlyAsksForText(argc, argv))
    app = std::make_unique<QCoreApplication>(argc, argv);
  else
    app = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quillmorph"));
  QCoreApplication::setApplicationVersion(qm::fromUtf8(qm::kVersion));
  // Lets the desktop match the window with quillmorph.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quillmorph"));

  // QApplication has taken Qt's own options (-platform, -style...) already;
  // what is left is --help, --version or nothing.
  QCommandLineParser parser;
  parser.setApplicationDescription(qm::fromUtf8("Turns a sample JSON document into model classes: " +
                                                 qm::styleSummaryList() +
                                                 ".\nOpens the window; see also quillmorph-cli."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(*app);

  qm::useQtChinese(*app);
  qm::ViewController window;
  qm::addHelpMenu(window);
  window.show();
  return app->exec();
}
