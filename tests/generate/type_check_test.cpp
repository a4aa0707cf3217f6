// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/type_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generate/warning_text.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// Parses, builds and names a small document, then returns its type warnings as English lines in
// the order found. AllElements is forced on because a clash such as {"id": 1} beside {"id": "x"}
// shows only when both elements are read; the options are a copy, so the caller's stay as they
// were.
Lines warnings(std::string_view json, NameLanguage language, Options options) {
  options.set(Option::AllElements, true);
  const auto parsed = parseJson(json, options);
  ClassRegistry fileMap;
  EXPECT_TRUE(buildModels(fileMap, std::get<JsonDocument>(parsed).root(), "root", "", options)) << json;
  const DeclaredNames names = DeclaredNames::forRun(fileMap, language, options);
  Lines out;
  for (const TypeWarning& w : findTypeWarnings(fileMap, language, names))
    out.push_back(warningText(w, TextLanguage::English));
  return out;
}

// The keys without a warning matter as much: "ok" mixes 1, 2.5 and null yet counts as numbers, and
// "points" holds objects one array deep, which only "grid" exceeds.
TEST(TypeWarnings, OnePerPropertyThatHoldsAnyValueOrWillNotBeFilled) {
  constexpr std::string_view json = R"({"value": [1, "a"], "list": [{"id": 1}, {"id": "x"}],
      "ok": [1, 2.5, null], "grid": [[{"z": 1}]], "points": [{"z": 1}], "holes": [null], "nested": [[1], ["a"]]})";
  // A value seen only as null is "any" too, and says so.
  const Lines common = {
      "warning: Root.value: holds array elements of different kinds (integer, text), so it is declared to hold any value",
      "warning: Root.holes: its array elements were seen only as null, so it is declared to hold any value",
      "warning: Root.nested: holds elements of nested arrays of different kinds (integer, text), so it is declared to "
      "hold any value",
      "warning: List.ID (JSON key \"id\"): holds values of different kinds (integer, text), so it is declared to hold "
      "any value",
  };
  // Warnings follow the order of the properties, and "grid" stands between "value" and "holes",
  // hence the insertion at index 1. Swift gets no such line.
  Lines objc = common;
  objc.insert(objc.begin() + 1, "warning: Root.grid: MJExtension does not make Grid objects inside nested arrays; "
                                "they stay dictionaries");
  EXPECT_EQ(warnings(json, NameLanguage::ObjectiveC, {}), objc);
  EXPECT_EQ(warnings(json, NameLanguage::Swift, {}), common);
}

// The texts use the declared names, so the class from "line_items" appears as LineItem and the key
// follows in parentheses. Root's warnings come before LineItem's, although "line_items" is the
// first key.
TEST(TypeWarnings, NameTheClassesAndPropertiesAsWritten) {
  Options idiomatic;
  idiomatic.set(Option::IdiomaticNames, true);
  EXPECT_EQ(warnings(R"({"line_items": [{"unit_price": 1}, {"unit_price": "1"}], "geo_grid": [[{"a": 1}]]})",
                     NameLanguage::ObjectiveC, idiomatic),
            (Lines{"warning: Root.geoGrid (JSON key \"geo_grid\"): MJExtension does not make GeoGrid objects inside "
                   "nested arrays; they stay dictionaries",
                   "warning: LineItem.unitPrice (JSON key \"unit_price\"): holds values of different kinds (integer, "
                   "text), so it is declared to hold any value"}));
}

}  // namespace
}  // namespace qm
