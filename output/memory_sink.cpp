// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/memory_sink.h"

#include <utility>

#include "output/file_url.h"

namespace qm {

// Collects a run's files in memory: begin() drops the files and names of the run before, and each
// save() then settles a result, adds the console line if there is one, stores the file and calls
// the report.
MemorySink::MemorySink(std::string folderUrl) : folderUrl_(std::move(folderUrl)) {}

void MemorySink::begin(std::size_t files, Console& console, SaveReport report) {
  console_ = &console;
  report_ = std::move(report);
  files_.clear();
  written_.clear();
  files_.reserve(files);
}

void MemorySink::save(std::string_view name, std::string text) {
  SaveResult result = SaveResult::Written;
  // A refused name never enters written_, so giving it again fails again instead of being skipped.
  if (!isPlainName(name) || name.size() > kMostNameBytes) {
    result = SaveResult::Failed;
  } else if (!written_.emplace(name).second) {
    result = SaveResult::Skipped;
  }
  if (result != SaveResult::Skipped && console_)
    console_->appendMessage(exportLine(folderUrl_, name, result == SaveResult::Written));
  files_.push_back({std::string(name), std::move(text), result});
  if (report_) report_(name, result);
}

}  // namespace qm
