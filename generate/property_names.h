// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace qm {

// JSON keys that are declared under another name in generated source, with
// that name. "id" is a type in Objective-C; both styles declare it alike so
// the two outputs of one document name their properties the same.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 1>
    reservedNameMap{{{"id", "ID"}}};

// The name under which a property with this JSON key is declared: the
// table's name for a key it holds (whole key, case-sensitive), else the key
// itself. The result views either the table or `key`.
std::string_view mappedPropertyName(std::string_view key);

}  // namespace qm
