// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/view_controller.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Lets the desktop match the window with quillmorph.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quillmorph"));

  qm::ViewController window;
  window.show();
  return app.exec();
}
