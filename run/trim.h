// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace qm {

// Whether a code point is Unicode white space or a line end: the blanks
// and separators (categories Zs, Zl, Zp), U+0009 to U+000D and U+0085.
bool isUnicodeSpace(char32_t c);

// `utf8` without white space and line ends at either end; what lies between
// stays as it is. Bytes that are not UTF-8 count as text.
std::string_view trimmed(std::string_view utf8);

}  // namespace qm
