// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/disk_sink.h"

#include <utility>

namespace qm {

// Hands a run's files to a SaveQueue made anew by each begin over the borrowed folder, which must
// outlive the sink. save uses the queue without a check, so it is valid only between begin and
// finish.
DiskSink::DiskSink(OutputFolder& folder, Preparation preparation) : folder_(folder), preparation_(preparation) {}

std::optional<std::string_view> DiskSink::prepare() {
  return preparation_ == Preparation::Recreate ? folder_.prepareFileDir() : folder_.ensureFileDir();
}

void DiskSink::begin(std::size_t files, Console& console, SaveReport report) {
  queue_.reset();
  queue_.emplace(folder_, console, std::move(report), files);
}

void DiskSink::save(std::string_view name, std::string text) { queue_->save(name, std::move(text)); }

void DiskSink::finish() {
  // The writer threads end with the queue.
  queue_.reset();
}

}  // namespace qm
