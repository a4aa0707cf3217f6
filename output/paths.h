// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qm {

// `path` with "." and ".." resolved by name and repeated and trailing "/"
// dropped; "." for a path that comes to nothing.
std::string cleanPath(std::string_view path);
// The same, made absolute against the current folder first.
std::string absoluteCleanPath(std::string_view path);

}  // namespace qm
