// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "generate/style_writer.h"

namespace qm {

// The comment block that opens a file when the run names an author: the
// file's name, Quillmorph, who made it and when ("Created by Ann on
// 2026/12/25."), and for Objective-C the copyright line of that year. The
// author stands on one line: a line break in it would end the comment and
// make the rest of the name code, so control characters and the Unicode
// line and paragraph separators become blanks.
std::string authorBanner(std::string_view fileName, const Authorship& authorship, bool copyright);

// The comment block of a file whose style writes no fixed author: its name
// and Quillmorph.
std::string plainBanner(std::string_view fileName);

}  // namespace qm
