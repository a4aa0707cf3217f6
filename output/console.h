// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace qm {

// Where a run's user-facing lines go: the window's message console, the
// command line's standard output, or a list kept for a preview. Each call
// is one line, in UTF-8.
class Console {
 public:
  virtual ~Console() = default;
  virtual void appendMessage(std::string_view line) = 0;
};

}  // namespace qm
