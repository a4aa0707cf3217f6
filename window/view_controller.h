// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <string_view>

#include "model/file_map.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/file_system.h"
#include "output/file_util.h"
#include "run/output_style.h"
#include "window/ui_view_controller.h"

class QAction;
class QActionGroup;
class QCheckBox;

namespace qm {

class NameWarningPanel;

// The main window and its controller: the form's elements, the output
// folder, the registry of the last run's models, and the Start action.
class ViewController final : public QMainWindow, public Console {
  Q_OBJECT

 public:
  explicit ViewController(QWidget* parent = nullptr);

  // One conversion from the window's inputs to files in the output folder,
  // which is shown afterwards when the run got to its end.
  void runConversion();

  // One white line on the window's console.
  void appendMessage(std::string_view line) override;

  // Makes the file's bytes the JSON text, without a leading byte-order
  // mark. A file that cannot be read or is not UTF-8 leaves the text as it
  // is and says so under it.
  void openFile(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void clickStart();
  void chooseFile();
  void showInputMessage(const QString& message);
  void showParseFailure(const JsonParseError& error);
  void showChosenStyle(QAction* chosen);
  // The style of the checked item of the pop-up button.
  const OutputStyle& chosenStyle() const;

  Ui::ViewController ui;
  LocalFileSystem fileSystem;
  FileUtil fileUtil;
  FileMap fileMap;
  QActionGroup* styleGroup;         // one item per output style, the default checked
  QCheckBox* validNamesBox;         // the mode whose output always compiles
  NameWarningPanel* nameWarnings;   // under the console
};

}  // namespace qm
