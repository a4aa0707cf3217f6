// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "window/preview_run.h"

class QLabel;
class QListView;
class QPushButton;

namespace qm {

class CodeView;
class PreviewFileList;

// Beside the editor: the files a run with the window's current inputs
// would make, and the text of the chosen one. Each preview is made on a
// thread of its own, in memory, 150 ms after the last change, so that
// typing is never held up; a change stops the preview under way, and only
// the newest one is ever shown. For a text larger than the editor takes
// it is made only when asked, with a button.
class FilePreview final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDelayMs = 150;

  using Inputs = std::function<std::shared_ptr<const RunRequest>()>;
  using Compute = std::function<PreviewResult(const RunRequest&, const PreviewCancelled&)>;

  explicit FilePreview(QWidget* parent = nullptr);
  ~FilePreview() override;

  // Where the window's inputs are read when a preview starts.
  void setInputs(Inputs inputs) { inputs_ = std::move(inputs); }
  // What makes a preview: computePreview, or a stand-in in a test.
  void setCompute(Compute compute) { compute_ = std::move(compute); }

  // The inputs changed: a preview follows after the delay, or with
  // `onRequest` only once the update button is pressed.
  void inputsChanged(bool onRequest);
  // Starts a preview of the inputs as they are now.
  void updateNow();

  // Whether a preview is under way, one that a change has stopped included.
  bool isComputing() const { return pool_.activeThreadCount() > 0; }

  const std::vector<CollectedFile>& files() const;
  // The warnings of the preview shown; none while it is empty.
  const RunWarnings& warnings() const { return warnings_; }
  // The failure of the preview shown, and reading samples the one at
  // fault; none while it is empty.
  const std::optional<JsonParseError>& parseError() const { return parseError_; }
  const std::optional<std::size_t>& failedSample() const { return failedSample_; }
  // The file shown, or null.
  const CollectedFile* shownFile() const;
  // Every file, each after a comment line with its name, as 全部复制 copies them.
  static std::string allFilesText(const std::vector<CollectedFile>& files);

 signals:
  // A preview of the newest inputs is shown.
  void updated();
  // The preview is emptied until the update button is pressed.
  void emptied();

 private:
  void show(std::uint64_t generation, const RunRequest& request, PreviewResult result);
  void showChosen();
  void showMessage(const QString& message);
  // Enables the copy buttons for what is shown.
  void enableCopies();
  void stopRunning();

  Inputs inputs_;
  Compute compute_ = computePreview;
  QTimer delay_;
  // Counts the changes; a preview started under an older count is not shown.
  std::uint64_t generation_ = 0;
  std::shared_ptr<std::atomic<bool>> stopRequested_;  // the stop flag of the newest preview under way
  const OutputStyle* style_ = &defaultOutputStyle();  // of the files shown
  RunWarnings warnings_;                              // of the files shown
  std::optional<JsonParseError> parseError_;          // of the preview shown
  std::optional<std::size_t> failedSample_;
  bool replacing_ = false;  // the list is being given new files

  QLabel* title_;
  QLabel* message_;
  QPushButton* updateButton_;
  QPushButton* copyButton_;
  QPushButton* copyAllButton_;
  QListView* list_;
  PreviewFileList* model_;
  CodeView* code_;
  // Last, so that it is gone, its threads joined, before the rest.
  QThreadPool pool_;
};

}  // namespace qm
