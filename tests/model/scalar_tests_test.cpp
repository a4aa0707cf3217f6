// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/scalar_tests.h"

#include <gtest/gtest.h>

#include "model/json_reader.h"

namespace qm {
namespace {

// The member "v" of a one-member object.
struct Probe {
  JsonDocument doc;
  JsonValue value() const { return doc.root().members().front().second; }
};

Probe probe(const std::string& valueJson) {
  auto parsed = parseJson("{\"v\":" + valueJson + "}");
  EXPECT_TRUE(std::holds_alternative<JsonDocument>(parsed)) << valueJson;
  return Probe{std::move(std::get<JsonDocument>(parsed))};
}

TEST(ScalarTests, ScalarTests) {
  struct Row {
    const char* json;
    bool isFloat, isBool, isInt;
  };
  const Row rows[] = {
      {"12.5", true, false, false},
      {"12.0", true, false, false},  // whole value, still stored as floating point
      {"1e3", true, false, false},
      {"-0.0", true, false, false},
      {"0", false, false, true},
      {"1", false, false, true},     // not a bool: only the literals are
      {"-7", false, false, true},
      {"-0", false, false, true},
      {"9223372036854775807", false, false, true},
      {"true", false, true, true},   // scans as "1": the builder asks isBoolLiteral first
      {"false", false, true, true},
      {"null", false, false, false},
      // The builder takes texts before these tests, so the reader keeps no
      // text to scan: a text that reads like a number is none.
      {"\"12\"", false, false, false},
      {"\"1.5\"", false, false, false},
      {"\"true\"", false, false, false},
      {"[]", false, false, false},
      {"[1, 2]", false, false, false},
      {"{}", false, false, false},
      {"{\"a\": 1}", false, false, false},
  };
  for (const Row& row : rows) {
    Probe p = probe(row.json);
    EXPECT_EQ(isDecimalNumber(p.value()), row.isFloat) << row.json;
    EXPECT_EQ(isBoolLiteral(p.value()), row.isBool) << row.json;
    EXPECT_EQ(scansAsInteger(p.value()), row.isInt) << row.json;
  }
}

}  // namespace
}  // namespace qm
