// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

namespace qm {

// Where a run's user-facing lines go: the window's message console, or the
// command line's standard output. Each call is one line.
class Console {
 public:
  virtual ~Console() = default;
  virtual void appendMessage(const QString& message) = 0;
  // The same line given as UTF-8, as the run has its file lines. A console
  // that writes bytes takes them as they are; the others get a QString.
  virtual void appendMessageUtf8(std::string_view message) {
    appendMessage(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  }
};

}  // namespace qm
