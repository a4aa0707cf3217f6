// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace qm {

// Where a run's user-facing lines go: the window's message console, or the
// command line's standard output. Each call is one line.
class Console {
 public:
  virtual ~Console() = default;
  virtual void appendMessage(const QString& message) = 0;
};

}  // namespace qm
