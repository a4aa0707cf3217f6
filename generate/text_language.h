// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qm {

// The languages a warning is told in: English on the command line's
// standard error, Chinese in the window's warning panel.
enum class TextLanguage { English, Chinese };

}  // namespace qm
