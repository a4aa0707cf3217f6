// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <memory>
#include <string_view>
#include <vector>

#include "model/class_registry.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/file_sink.h"
#include "output/file_system.h"
#include "output/output_folder.h"
#include "run/conversion_options.h"
#include "run/conversion_run.h"
#include "run/output_style.h"
#include "run/saved_choices.h"
#include "window/preview_run.h"
#include "window/ui_view_controller.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QLineEdit;
class QToolButton;

namespace qm {

class NameWarningPanel;

// The main window and its controller: the form's elements, the output
// folder, the registry of the last run's models, the Start action, the
// preview of the files and the export into a folder of the user's.
class ViewController final : public QMainWindow, public Console {
  Q_OBJECT

 public:
  explicit ViewController(QWidget* parent = nullptr);

  // One conversion from the window's inputs to files in the output folder,
  // which is shown afterwards when the run got to its end.
  void runConversion();

  // The same conversion into `folder`, as quillmorph-cli --out writes it:
  // the folder is created when missing and never emptied, and a file
  // already there is kept, and named under the console.
  void exportTo(const QString& folder);

  // One white line on the window's console.
  void appendMessage(std::string_view line) override;

  // Makes the file's bytes the JSON text, without a leading byte-order
  // mark. A file that cannot be read or is not UTF-8 leaves the text as it
  // is and says so under it.
  void openFile(const QString& path);

  // The choices (the style, the prefix and every option) into a settings
  // file, which quillmorph-cli reads too; and from one, which sets every
  // control, those it leaves out to their defaults. A file that cannot be
  // written or used is named under the console, with where and why, and
  // the controls stay as they are.
  void exportChoices(const QString& path);
  void importChoices(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void clickStart();
  void chooseFile();
  void chooseExportFolder();
  void chooseChoicesExport();
  void chooseChoicesImport();
  // 格式化: the text re-indented in place, or its failure shown as a run's.
  void formatText();
  // 格式化 is offered for the text as held; the button follows the action.
  void offerFormat();
  // Empties the console and what stands under it, runs into `sink` and
  // shows what the run found.
  ConversionOutcome runInto(FileSink& sink);
  void showInputMessage(const QString& message);
  void showParseFailure(const JsonParseError& error);
  void showConsoleNote(const QString& note);
  void markClassName(bool missing);
  // In the panel under the console, and the class name's own under the field.
  void showWarnings(const RunWarnings& warnings);
  void showChosenStyle(QAction* chosen);
  // The style of the checked item of the pop-up button.
  const OutputStyle& chosenStyle() const;
  // The style and the options as chosen.
  ConversionSettings chosenSettings() const;
  // Every choice as the controls hold it, and every control set from
  // choices.
  SavedChoices currentChoices() const;
  void showChoices(const SavedChoices& choices);
  // The window keeps its choices only while 记住这些选项 is on: each change
  // is written to its file at once, and the file goes when it is turned
  // off; a window opened while the file is there starts with its choices.
  void choicesChanged();
  void rememberChoices(bool on);
  void restoreRememberedChoices();
  std::shared_ptr<const RunRequest> previewRequest() const;
  void previewInputsChanged();
  void optionsChanged();
  void showImpliedOptions();

  Ui::ViewController ui;
  LocalFileSystem fileSystem;
  OutputFolder folder;
  ClassRegistry registry;
  QActionGroup* styleGroup;            // one item per output style, the default checked
  // The check box of each flag and of each word of a choice: the option it
  // turns on, whether the user chose it (it may stand checked for being
  // implied), and its row; the field of each text, with where the text
  // goes; and each group's button.
  struct OptionBox {
    QCheckBox* box;
    Option option;
    bool chosen;
    const ConversionOption* row;
  };
  std::vector<OptionBox> optionBoxes;
  std::vector<std::pair<QLineEdit*, const ConversionOption*>> optionFields;
  std::vector<std::pair<QToolButton*, const OptionGroupText*>> groupButtons;
  NameWarningPanel* nameWarnings;      // under the console
  QString lastExportFolder;            // offered by the next export dialog; never saved
  QString lastChoicesFolder;           // offered by the next dialog of a settings file; never saved
};

}  // namespace qm
