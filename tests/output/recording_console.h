// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A console that keeps every line it is given, for tests to compare.
#include <string>
#include <string_view>
#include <vector>

#include "output/console.h"

namespace qm::testing {

class RecordingConsole final : public Console {
 public:
  void appendMessage(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace qm::testing
