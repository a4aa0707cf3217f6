// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMainWindow;

namespace qm {

// Gives the window a Help menu whose About entry shows aboutText() in a
// box of its own, one box however often the entry is chosen.
void addHelpMenu(QMainWindow& window);

QString aboutText();

}  // namespace qm
