// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qm {

// A named gap in a template, written "$name$" in the template text.
struct Hole {
  std::string_view name;
  std::string_view value;
};

// Appends `pattern` to `out` with every "$name$" replaced by the value of
// the hole of that name. Values are copied as they stand and never scanned
// for holes themselves, so a key or class name that happens to contain "$"
// comes out unchanged. Every "$" of a pattern must open a listed hole.
void appendFilled(std::string& out, std::string_view pattern,
                  std::initializer_list<Hole> holes);

}  // namespace qm
