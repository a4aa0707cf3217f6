// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <optional>

namespace qm {

// Ctrl+Tab and Ctrl+Shift+Tab leave a view where Tab has a use of its own
// (indenting): whether the key does so, forwards (true) or back.
inline std::optional<bool> focusStep(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) return std::nullopt;
  if (event.key() == Qt::Key_Backtab) return false;
  if (event.key() == Qt::Key_Tab) return !(event.modifiers() & Qt::ShiftModifier);
  return std::nullopt;
}

}  // namespace qm
