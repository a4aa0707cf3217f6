// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/property_names.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Checks that mappedPropertyName renames only the exact key "id", to "ID", and hands other keys
// back unchanged: other letter case, a space at either end, longer words and the empty key.
TEST(MappedPropertyName, OnlyTheExactKeyIdIsRenamed) {
  struct Case {
    std::string_view key;
    std::string_view declared;
  };
  const Case cases[] = {
      {"id", "ID"},
      // Near-misses come back as they are.
      {"ID", "ID"},   {"Id", "Id"},   {"iD", "iD"},     {" id", " id"}, {"id ", "id "},
      {"uid", "uid"}, {"ids", "ids"}, {"user_id", "user_id"}, {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mappedPropertyName(c.key), c.declared) << "key \"" << c.key << "\"";
  }
}

}  // namespace
}  // namespace qm
