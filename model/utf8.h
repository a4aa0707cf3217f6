// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qm {

// Appends the UTF-8 encoding of one code point.
void appendCodePoint(std::string& out, char32_t codePoint);

// A byte that continues a UTF-8 sequence rather than starting a character.
constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace qm
