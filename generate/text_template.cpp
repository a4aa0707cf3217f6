// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/text_template.h"

#include <cassert>

namespace qm {

// Fills a template at run time, copying the text before each hole and then the first value given
// under the hole's name; values are never searched for holes themselves.
void appendFilled(std::string& out, std::string_view pattern,
                  std::initializer_list<Hole> holes) {
  while (!pattern.empty()) {
    const auto open = pattern.find('$');
    const auto close = open == std::string_view::npos
                           ? std::string_view::npos
                           : pattern.find('$', open + 1);
    if (close == std::string_view::npos) {
      assert(open == std::string_view::npos && "unclosed hole in a template");
      out.append(pattern);
      return;
    }
    out.append(pattern.substr(0, open));
    const auto name = pattern.substr(open + 1, close - open - 1);
    [[maybe_unused]] bool filled = false;
    for (const Hole& hole : holes) {
      if (hole.name == name) {
        out.append(hole.value);
        filled = true;
        break;
      }
    }
    assert(filled && "template names a hole that was not given");
    // Steps past the closing "$": after the hole in "a$x$b" only "b" is left, which the next round
    // appends as the tail.
    pattern.remove_prefix(close + 1);
  }
}

}  // namespace qm
