// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/console.h"

namespace qm {

enum class SaveResult {
  Written,  // the file is there, with its text; reported as exported
  Skipped,  // a file of that name was there already and stays as it was; no line
  Failed,   // not written; reported with the failure mark
};

// Told of every file of a run once it is saved, skipped or refused, in
// the order the files were given.
using SaveReport = std::function<void(std::string_view name, SaveResult result)>;

// Where a run's files go: a folder on disk, or a list kept in memory for a
// preview or a download. The run hands over each file as soon as its text
// is made; the sink reports every one as one console line, exactly as
// writing it to a disk does, in the order the files were given.
class FileSink {
 public:
  virtual ~FileSink() = default;

  // Readies the place the files go, before the JSON text is read. The
  // message to show when that fails; the run then ends.
  virtual std::optional<std::string_view> prepare() = 0;

  // Starts taking the files of one run: at most `files` of them, each
  // reported through `console` and `report`.
  virtual void begin(std::size_t files, Console& console, SaveReport report) = 0;
  // One file: its name (UTF-8) and its whole text. The run's names are
  // distinct except where a file system would take two as one.
  virtual void save(std::string_view name, std::string text) = 0;
  // Returns once every file given is saved and reported.
  virtual void finish() = 0;
};

}  // namespace qm
