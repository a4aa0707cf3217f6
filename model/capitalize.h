// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qm {

// Each word gets an upper-case first letter and lower-case other letters;
// anything that is not a letter (digits, blanks, "_", "-") ends a word.
std::string capitalized(std::string_view utf8);

}  // namespace qm
