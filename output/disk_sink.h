// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/file_sink.h"
#include "output/output_folder.h"
#include "output/save_queue.h"

namespace qm {

// Writes a run's files into the output folder, create-only: an existing
// file is kept and skipped. The folder is emptied and recreated first
// (the Downloads folder's __ModelResult), or only created when missing (a
// folder the user chose).
class DiskSink final : public FileSink {
 public:
  enum class Preparation { Recreate, CreateWhenMissing };
  DiskSink(OutputFolder& folder, Preparation preparation);

  std::optional<std::string_view> prepare() override;
  void begin(std::size_t files, Console& console, SaveReport report) override;
  void save(std::string_view name, std::string text) override;
  void finish() override;

 private:
  OutputFolder& folder_;
  Preparation preparation_;
  std::optional<SaveQueue> queue_;
};

}  // namespace qm
