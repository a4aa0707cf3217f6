// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/property_names.h"

namespace qm {

// Looks a key up by linear scan: "id" gives "ID", while "Id" and "uid" pass through unchanged.
std::string_view mappedPropertyName(std::string_view key) {
  for (const auto& [reserved, declared] : reservedNameMap) {
    if (key == reserved) return declared;
  }
  return key;
}

}  // namespace qm
