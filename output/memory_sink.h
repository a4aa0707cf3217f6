// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "output/file_sink.h"

namespace qm {

// One file a run made, as a disk would have taken it.
struct CollectedFile {
  std::string name;
  std::string text;
  SaveResult result = SaveResult::Written;
};

// Keeps a run's files in memory, for a preview or a download, and reports
// each as writing it into an empty folder would: a name no file system
// takes (see isPlainName, kMostNameBytes) fails with its failure line, and
// a second file of a name already taken is skipped without a line.
class MemorySink final : public FileSink {
 public:
  // `folderUrl` stands for the folder in the report lines ("导出" and it
  // and the name); empty, the lines name the file alone.
  explicit MemorySink(std::string folderUrl = {});

  std::optional<std::string_view> prepare() override { return std::nullopt; }
  void begin(std::size_t files, Console& console, SaveReport report) override;
  void save(std::string_view name, std::string text) override;
  void finish() override {}

  // Every file given in the last run, in order, whatever its result.
  const std::vector<CollectedFile>& files() const { return files_; }
  std::vector<CollectedFile> takeFiles() { return std::move(files_); }

 private:
  std::string folderUrl_;
  Console* console_ = nullptr;
  SaveReport report_;
  std::vector<CollectedFile> files_;
  std::unordered_set<std::string> written_;
};

}  // namespace qm
