// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Where a run's user-facing lines go: the window's message console, the
// command line's standard output, or a list kept for a preview. Each call
// is one line, in UTF-8.
class Console {
 public:
  virtual ~Console() = default;
  virtual void appendMessage(std::string_view line) = 0;
};

// A console that keeps every line it is given: the page's result, and what
// tests and the fuzz target compare.
class LineConsole final : public Console {
 public:
  void appendMessage(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace qm
