// SPDX-License-Identifier: GPL-3.0-or-later
// The Codable models of a document, built with swiftc into one program
// with a small driver, decode that very document with JSONDecoder, encode
// it again with JSONEncoder, and give back the same JSON: the same values,
// where null and an absent key count as equal and numbers compare as
// values. Every document of a table goes into the one program, each under
// a prefix of its own, so that a table costs one compiler run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generate/codable_writer.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"
#include "tests/generate/swift_compiler.h"

namespace qm {
namespace {

// Decodes NAME.json as T, encodes it again, and prints "NAME: same" or
// where the two differ.
constexpr std::string_view kDriver = R"swift(import Foundation

// JSONSerialization gives numbers and booleans alike as NSNumber; a
// boolean's Objective-C type is "c".
func isBool(_ n: NSNumber) -> Bool { String(cString: n.objCType) == "c" }
func isIntegral(_ n: NSNumber) -> Bool {
    !isBool(n) && !(n is NSDecimalNumber) && "silqSILQ".contains(String(cString: n.objCType))
}

// A number beyond 64 bits is read as an exact decimal, whose own
// conversion to Double may miss the nearest one; its digits do not.
func asDouble(_ n: NSNumber) -> Double? {
    n is NSDecimalNumber ? Double(n.description) : n.doubleValue
}

func difference(_ a: Any, _ b: Any, at path: String) -> String? {
    if let x = a as? [String: Any], let y = b as? [String: Any] {
        for key in Set(x.keys).union(y.keys).sorted() {
            if let d = difference(x[key] ?? NSNull(), y[key] ?? NSNull(), at: path + "." + key) { return d }
        }
        return nil
    }
    if let x = a as? [Any], let y = b as? [Any] {
        if x.count != y.count { return "\(path): \(x.count) elements, then \(y.count)" }
        for i in x.indices {
            if let d = difference(x[i], y[i], at: "\(path)[\(i)]") { return d }
        }
        return nil
    }
    if a is NSNull && b is NSNull { return nil }
    if let x = a as? String, let y = b as? String { return x == y ? nil : "\(path): \(x) became \(y)" }
    if let x = a as? NSNumber, let y = b as? NSNumber {
        let same: Bool
        if isBool(x) || isBool(y) {
            same = isBool(x) && isBool(y) && x.boolValue == y.boolValue
        } else if isIntegral(x) && isIntegral(y) {
            same = x.int64Value == y.int64Value
        } else {
            same = asDouble(x) == asDouble(y)
        }
        return same ? nil : "\(path): \(x) became \(y)"
    }
    return "\(path): \(a) became \(b)"
}

func roundTrip<T: Codable>(_ name: String, _ type: T.Type) {
    var result: String
    do {
        let data = try Data(contentsOf: URL(fileURLWithPath: name + ".json"))
        let model = try JSONDecoder().decode(type, from: data)
        let encoded = try JSONEncoder().encode(model)
        let before = try JSONSerialization.jsonObject(with: data, options: [.fragmentsAllowed])
        let after = try JSONSerialization.jsonObject(with: encoded, options: [.fragmentsAllowed])
        result = difference(before, after, at: "$") ?? "same"
    } catch {
        result = "\(error)"
    }
    print("\(name): " + result.replacingOccurrences(of: "\n", with: " "))
}

)swift";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options the Codable style always runs with; a document may add more.
Options codableOptions(bool merge = false, bool idiomatic = false) {
  Options options;
  options.set(Option::MergeClasses, merge);
  options.set(Option::IdiomaticNames, idiomatic);
  return options | testing::styleOf("codable").implied;
}

struct Document {
  std::string_view name;  // also the prefix of its classes, with "_"
  std::function<std::string()> json;
  Options options = codableOptions();
  // The registry the document's models come from, when not the run's
  // builder's.
  std::function<ClassRegistry(std::string_view prefix)> models = {};
};

Document text(std::string_view name, std::string_view json, Options options = codableOptions()) {
  return {name, [json] { return std::string(json); }, options};
}

// A linked list, whose node holds the next node in place, as no document
// makes its models do yet: a struct cannot.
ClassRegistry linkedList(std::string_view prefix) {
  ClassRegistry fileMap;
  fileMap.clear(std::string(prefix));
  const std::string node = std::string(prefix) + "Node";
  ClassModel& m = fileMap.insert(node);
  m.properties = {{"value", IntType{}}, {"next", ModelType{node}}};
  return fileMap;
}

// The models of a document, built as the Codable style builds them.
ClassRegistry buildCodableModels(std::string_view json, std::string_view prefix, const Options& options) {
  ClassRegistry fileMap;
  const auto parsed = parseJson(json, options);
  const auto* document = std::get_if<JsonDocument>(&parsed);
  EXPECT_TRUE(document) << prefix;
  if (document) {
    EXPECT_TRUE(buildModels(fileMap, document->root(), "root", prefix, options)) << prefix;
  }
  return fileMap;
}

std::vector<Document> documents() {
  return {
      text("Scalars", R"({"int": 1, "negative": -7, "zero": 0, "max": 9223372036854775807,
          "min": -9223372036854775808, "huge": 123456789012345678901234567890, "decimal": 1.5,
          "exponent": 1e-7, "negativeDecimal": -0.25, "wholeDecimal": 2.0, "true": true, "false": false,
          "text": "a\"b\\c\n\t\u00e9\ud83d\ude00 \u0000", "empty": ""})"),
      text("Nulls", R"({"null": null, "object": {"null": null, "value": 1},
          "list": [{"x": 1, "y": 2}, {"x": 3}, {"x": null, "y": null}], "nullFirst": [null, 1, "a"],
          "later": [{"v": null}, {"v": [1]}]})"),
      text("LaterKeys", R"({"list": [{"x": 1}, {"x": 2, "y": 3}, {"z": {"deep": true}}]})"),
      text("Conflicts", R"({"list": [{"v": 1}, {"v": "a"}, {"v": {"k": 1}}, {"v": false}],
          "numbers": [1, 2.5], "points": [{"v": 1}, {"v": 0.5}], "mixed": [1, "a", true, [1], {"k": 1}]})"),
      text("Arrays", R"({"ints": [1, 2, 3], "strings": ["a", "b"], "decimals": [0.5, 1.25],
          "bools": [true, false], "objects": [{"a": 1}, {"a": 2}], "nested": [[1, 2], [3], []], "empty": [],
          "deep": [[[{"z": 1}], [{"z": 2, "w": "x"}]]], "mixedNested": [[1, "a"], [true, null, {"k": []}]]})"),
      text("TopLevel", R"([{"id": 1, "name": "a"}, {"id": 2, "tags": ["b"]}, {"id": 3.5}])"),
      text("Names", R"({"id": 1, "ID": 2, "first-name": "a", "@type": "t", "200": 2, "default": 3, "a b": 4,
          "CodingKeys": 5, "description": "d", "é": 6, "a\"b": 7, "line\nend": 8, "self": 9, "Type": 10,
          "a.b": 11, "in": {"for": 1}, "": 12})"),
      text("Idiomatic", R"({"user_name": "a", "payment_intent": {"amount_due": 1}, "items": [{"sku_id": "x"}],
          "addresses": [{"zip_code": "1"}], "owner": {"login": "o"}, "author": {"login": "p"}})",
           codableOptions(true, true)),
      {"Linked", [] { return std::string(R"({"value": 1, "next": {"value": 2, "next": {"value": 3, "next": null}}})"); },
       codableOptions(), linkedList},
      {"Api", [] { return readFile(std::string(QM_SAMPLES_DIR) + "/api-10k.json"); }, codableOptions(true, true)},
      // Null elements beside others, at every depth of arrays, first, last
      // and alone; "any" elements hold null themselves.
      text("NullElements", R"({"ints": [1, null, 2], "first": [null, 1.5], "last": ["a", null],
          "bools": [true, null, false], "objects": [{"a": 1}, null, {"a": 2, "b": "x"}], "only": [null, null],
          "single": [null], "mixed": [1, "a", null]})"),
      text("NullDepths", R"({"inner": [[1, null], [2]], "outer": [[1], null], "both": [[null, 1.5], null, []],
          "third": [[[{"z": 1}, null]], [null], [[null, {"z": 2}]]], "strings": [[["a", null]], [[]]],
          "nullsInside": [[null], [null, null]], "emptyAndNull": [[], null]})"),
      text("NullRoots", R"([{"id": 1, "tags": ["a", null]}, null, {"id": 2}])"),
      // Integers beyond Int's range, alone, among smaller ones, decimals and
      // nulls, in the objects of an array, and as JSONValue.
      text("BigIntegers", R"({"alone": 9223372036854775808, "max": 18446744073709551615,
          "intMax": 9223372036854775807, "list": [9223372036854775808, 18446744073709551615],
          "withSmall": [1, 9223372036854775808, -3], "withDecimals": [0.5, 18446744073709551615, 2],
          "withNull": [null, 9223372036854775808], "nested": [[1], [18446744073709551615]],
          "objects": [{"n": 1}, {"n": 9223372036854775809}], "beyond": [1, 18446744073709551616],
          "clash": [9223372036854775808, "a", -1]})"),
      // Classes that differ only in their elements' nulls, or in an
      // integer's size, stay apart: merged into the first, the second
      // would not decode.
      text("MergedApart", R"({"a": {"l": [2]}, "b": {"l": [1, null]}, "c": {"n": 1}, "d": {"n": 9223372036854775808},
          "e": {"l": [null, 3]}})",
           codableOptions(true)),
  };
}

// What a document decodes as: its root class, or for a top-level array an
// array of it, of optional ones where null is among the elements.
std::string rootType(std::string_view json, const std::string& root) {
  const auto parsed = parseJson(json, codableOptions());
  const auto* document = std::get_if<JsonDocument>(&parsed);
  if (!document || !document->root().isArray()) return root;
  const auto element = document->root().firstElement();
  return "[" + root + (element && element->kinds().contains(ValueKind::Null) ? "?" : "") + "]";
}

class CodableRoundTrip : public ::testing::Test {
 protected:
  // Builds one program from every document's models and runs it; what it
  // printed per document.
  std::map<std::string, std::string> run(const std::vector<Document>& documents) {
    std::string driver(kDriver);
    for (const Document& d : documents) {
      const std::string json = d.json();
      EXPECT_FALSE(json.empty()) << d.name;
      const std::string prefix = std::string(d.name) + "_";
      const ClassRegistry fileMap = d.models ? d.models(prefix) : buildCodableModels(json, prefix, d.options);
      if (fileMap.empty()) continue;
      const CodableWriter run(testing::styleOf("codable"), fileMap, d.options);
      std::size_t n = 0;
      for (const ClassModel& m : fileMap)
        swift_.add("RoundTrip", prefix + std::to_string(++n) + ".swift", run.classFile(m));
      if (run.needsJsonValue()) swift_.add("RoundTrip", prefix + "JSONValue.swift", run.jsonValueFile());
      swift_.add("RoundTrip", std::string(d.name) + ".json", json);
      const std::string root(run.names().className(fileMap.front().name));
      driver += "roundTrip(\"" + std::string(d.name) + "\", " + rootType(json, root) + ".self)\n";
    }
    swift_.add("RoundTrip", "main.swift", driver);
    const Outcome outcome = swift_.build();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    const testing::SwiftModule program = swift_.module("RoundTrip");
    EXPECT_EQ(program.status, 0) << program.log;
    EXPECT_EQ(program.runStatus, 0) << program.output;
    std::map<std::string, std::string> results;
    std::istringstream lines(program.output);
    for (std::string line; std::getline(lines, line);) {
      const auto colon = line.find(": ");
      if (colon != std::string::npos) results[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return results;
  }

  testing::SwiftModules swift_;
};

TEST_F(CodableRoundTrip, EveryDocumentComesBackTheSame) {
  const std::vector<Document> all = documents();
  const auto results = run(all);
  for (const Document& d : all) {
    const auto it = results.find(std::string(d.name));
    ASSERT_NE(it, results.end()) << d.name << " printed nothing";
    EXPECT_EQ(it->second, "same") << d.name;
  }
}

}  // namespace
}  // namespace qm
