// SPDX-License-Identifier: GPL-3.0-or-later
// The Codable models of a document, built with swiftc into one program
// with a small driver, decode that very document, encode it again, and give
// back the same JSON: the same values, where null and an absent key count as
// equal, numbers compare as values, dates as instants and UUIDs whatever
// their case. A run that wrote the coders' file decodes and encodes with its
// coders, as its users are told to; any other with JSONDecoder and
// JSONEncoder. Every document of a table goes into the one program, each
// under a prefix of its own, so that a table costs one compiler run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generate/codable_writer.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "tests/generate/fixtures.h"
#include "tests/generate/swift_compiler.h"
#include "tests/support/type_text.h"

namespace qm {
namespace {

// Decodes NAME.json as T, encodes it again, and prints "NAME: same" or
// where the two differ.
constexpr std::string_view kDriver = R"swift(import Foundation

// The instant an RFC 3339 date-time stands for, in seconds since 1970, read
// with Foundation's Gregorian calendar rather than the arithmetic of the
// generated coders, so that each checks the other; nil for any other text.
func instant(_ text: String) -> Double? {
    let pattern = try! Regex(#"(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(\.\d{1,9})?(Z|([+-])(\d{2}):(\d{2}))"#)
    guard let match = text.wholeMatch(of: pattern) else { return nil }
    func number(_ group: Int) -> Int { Int(match[group].substring!)! }
    var utc = Calendar(identifier: .gregorian)
    utc.timeZone = TimeZone(identifier: "UTC")!
    let parts = DateComponents(year: number(1), month: number(2), day: number(3),
                               hour: number(4), minute: number(5), second: number(6))
    guard let whole = utc.date(from: parts) else { return nil }
    let fraction = match[7].substring.map { Double("0" + $0)! } ?? 0
    let offset = match[9].substring == nil ? 0 : (number(10) * 60 + number(11)) * 60 * (match[9].substring == "-" ? -1 : 1)
    return whole.timeIntervalSince1970 + fraction - Double(offset)
}

// Two texts that are one value: the same text, the same instant (to the
// microsecond a date is written back with), or the same UUID in either case.
func sameText(_ x: String, _ y: String) -> Bool {
    if x == y { return true }
    if let p = instant(x), let q = instant(y) { return abs(p - q) <= 1e-6 }
    return UUID(uuidString: x) != nil && UUID(uuidString: y) != nil && x.lowercased() == y.lowercased()
}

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
    if let x = a as? String, let y = b as? String { return sameText(x, y) ? nil : "\(path): \(x) became \(y)" }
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

func roundTrip<T: Codable>(_ name: String, _ type: T.Type, _ decoder: JSONDecoder = JSONDecoder(),
                           _ encoder: JSONEncoder = JSONEncoder()) {
    var result: String
    do {
        let data = try Data(contentsOf: URL(fileURLWithPath: name + ".json"))
        let model = try decoder.decode(type, from: data)
        let encoded = try encoder.encode(model)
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

// With the types that say what the values are: dates, URLs, UUIDs, maps,
// enumerations and properties that are always there.
Options typedOptions(bool merge = false, bool idiomatic = false) {
  return codableOptions(merge, idiomatic) |
         Options{Option::SpecificTypes, Option::Maps, Option::Enums, Option::Required};
}

struct Document {
  std::string_view name;  // also the prefix of its classes, with "_"
  std::function<std::string()> json;
  Options options = codableOptions();
  // The registry the document's models come from, when not the run's
  // builder's.
  std::function<ClassRegistry(std::string_view prefix)> models = {};
  // What the models must declare, so that a round trip through plainer
  // types than meant cannot pass: "Class.key type", the class without the
  // document's prefix, the type as testing::describe writes it and "!"
  // after it when the property is always there.
  std::vector<std::string_view> declares = {};
  // A copy of the document, "<name>Unseen", in which the first `unseen.first`
  // becomes `unseen.second`: an enumeration's value the sample did not have.
  std::pair<std::string_view, std::string_view> unseen = {};
};

Document text(std::string_view name, std::string_view json, Options options = codableOptions()) {
  return {name, [json] { return std::string(json); }, options};
}

Document typed(std::string_view name, std::string_view json, std::vector<std::string_view> declares,
               std::pair<std::string_view, std::string_view> unseen = {}) {
  return {name, [json] { return std::string(json); }, typedOptions(), {}, std::move(declares), unseen};
}

// One of the API responses of tests/generate/responses/, as its service
// sends it.
Document response(std::string_view name, std::string_view file, std::vector<std::string_view> declares,
                  std::pair<std::string_view, std::string_view> unseen = {}) {
  return {name, [file] { return readFile(std::string(QM_RESPONSES_DIR) + "/" + std::string(file)); },
          typedOptions(false, true), {}, std::move(declares), unseen};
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
      // Date-times in every form a date property takes: Z, offsets east
      // and west (half hours, -00:00), fractions of 1, 3, 6 and 9 digits,
      // before 1970 and past 2038, a leap day; one null once, in lists and
      // in a map.
      typed("Dates", R"({"events": [
          {"utc": "2024-05-01T12:30:00Z", "east": "2024-05-01T14:30:00+02:00", "india": "2024-05-01T18:00:00+05:30",
           "west": "2024-05-01T07:00:00-05:30", "tenths": "2024-05-01T12:30:00.5Z",
           "millis": "2024-05-01T14:30:00.125+02:00", "micros": "2024-05-01T07:00:00.123456-05:30",
           "nanos": "2024-05-01T12:30:00.123456789Z", "end": null},
          {"utc": "1969-12-31T23:59:59Z", "east": "2024-02-29T23:59:59+14:00", "india": "2024-12-31T23:59:59.999+05:30",
           "west": "1970-01-01T00:00:00-00:00", "tenths": "1969-12-31T23:59:59.5Z",
           "millis": "2000-01-01T00:00:00.001Z", "micros": "2038-01-19T03:14:08.000001Z",
           "nanos": "2024-05-01T12:30:00.000000001Z", "end": "2024-05-02T00:00:00Z"}],
          "stamps": ["2024-05-01T12:30:00Z", "2024-05-01T12:30:00.25+02:00", "2024-05-01T12:30:00.250000-02:00"],
          "byDay": {"2024-05-01": "2024-05-01T08:00:00-04:00", "2024-05-02": "2024-05-02T08:00:00.5-04:00"}})",
            {"Events.utc date!", "Events.east date!", "Events.india date!", "Events.west date!",
             "Events.tenths date!", "Events.millis date!", "Events.micros date!", "Events.nanos date!",
             "Events.end date", "Root.stamps [date]!", "Root.byDay {date}!"}),
      // URLs with escapes, a fragment, a port, user and password, a scheme
      // of its own; UUIDs in lower and upper case, alone, in a list and as
      // a map's keys.
      typed("Links", R"({"items": [
          {"url": "https://example.com/a%20b?q=1&r=%C3%A9#top", "api": "http://localhost:8080/v1/",
           "file": "ftp://files.example.com/pub/x.tar.gz", "id": "3fa85f64-5717-4562-b3fc-2c963f66afa6",
           "mirrors": ["https://a.example.com/", "https://b.example.com/x"],
           "ids": ["3fa85f64-5717-4562-b3fc-2c963f66afa6"]},
          {"url": "https://user:pw@example.com:8443/p;x=1?y=(2)&z=*~'!$,", "api": "custom+scheme.v2://host/path",
           "file": "ftp://files.example.com/", "id": "AAAAAAAA-BBBB-4CCC-9DDD-EEEEEEEEEEEE", "mirrors": [],
           "ids": ["3FA85F64-5717-4562-B3FC-2C963F66AFA6", "00000000-0000-0000-0000-000000000000"]}],
          "home": "https://example.com",
          "owners": {"3fa85f64-5717-4562-b3fc-2c963f66afa6": "https://example.com/u/1",
                     "4FA85F64-5717-4562-B3FC-2C963F66AFA6": "https://example.com/u/2"}})",
            {"Items.url url!", "Items.api url!", "Items.file url!", "Items.id uuid!", "Items.mirrors [url]!",
             "Items.ids [uuid]!", "Root.home url!", "Root.owners {url}!"}),
      // Maps under versions, numbers, dates, ids and country codes, of
      // objects, numbers, texts and booleans; maps of maps and of lists; a
      // map whose values are sometimes null.
      typed("Maps", R"({"versions": {"1.0.0": {"name": "a", "size": 1}, "1.0.1": {"name": "b", "size": 2, "beta": true},
          "2.0.0-beta.1": {"name": "c", "size": 3}},
          "counts": {"103": 1, "104": 2, "-1": 0}, "daily": {"2024-05-01": 3.5, "2024-05-02": 4},
          "customers": {"cus_NffrFeUfNV2Hib": {"email": "a@example.com"}, "cus_NffrFeUfNV2Hic": {"email": null}},
          "regions": {"US": {"link": "https://example.com/us", "flatrate": [{"provider_id": 8, "provider_name": "N"}]},
                      "GB": {"link": "https://example.com/gb", "flatrate": []}, "DE": {"link": "https://example.com/de"}},
          "flags": {"US": true, "GB": false},
          "grid": {"1": {"2": "a", "3": "b"}, "4": {"5": "c"}}, "tags": {"1.0": ["a", "b"], "1.1": []},
          "scores": {"1": null, "2": 1.5}, "deep": {"1": {"2": {"3": [1, 2]}}}})",
            {"Root.versions {Versions}!", "Versions.beta bool", "Root.counts {int}!", "Root.daily {float}!",
             "Root.customers {Customers}!", "Root.regions {Regions}!", "Regions.link url!", "Regions.flatrate [Flatrate]",
             "Root.flags {bool}!", "Root.grid {{string}}!", "Root.tags {[string]}!", "Root.scores {float?}!",
             "Root.deep {{{[int]}}}!"}),
      // Enumerations of lower, UPPER_SNAKE, kebab-case and camelCase
      // values, with keywords among their values and their keys, inside a
      // list and as a map's values; the copy holds a state never seen.
      typed("Enums", R"({"issues": [
          {"state": "open", "kind": "BUG", "access": "read-only", "default": "public", "phase": "IN_PROGRESS",
           "labels": ["bug", "ui"], "style": "lineThrough"},
          {"state": "closed", "kind": "FEATURE", "access": "read-write", "default": "private", "phase": "DONE",
           "labels": ["bug"], "style": "bold"},
          {"state": "open", "kind": "BUG", "access": "read-only", "default": "public", "phase": "DONE",
           "labels": ["ui", "bug"], "style": "bold"},
          {"state": "open", "kind": "BUG", "access": "read-only", "default": "private", "phase": "IN_PROGRESS",
           "labels": ["docs"], "style": "lineThrough"}],
          "byNumber": {"1": "open", "2": "closed", "3": "open", "4": "open"}})",
            {"Issues.state enum(open|closed)!", "Issues.kind enum(BUG|FEATURE)!",
             "Issues.access enum(read-only|read-write)!", "Issues.default enum(public|private)!",
             "Issues.phase enum(IN_PROGRESS|DONE)!", "Issues.labels [enum(bug|ui|docs)]!",
             "Issues.style enum(lineThrough|bold)!", "Root.byNumber {enum(open|closed)}!"},
            {R"("state": "open")", R"("state": "reopened")"}),
      // Keys every object holds, one missing once, one null once, one only
      // ever null; objects, lists and maps always there.
      typed("Required", R"({"items": [
          {"id": 1, "name": "a", "note": "x", "parent": {"id": 1}, "tags": [], "extra": null, "at": {"1": 2}},
          {"id": 2, "name": "b", "parent": {"id": 2, "deep": {"k": true}}, "tags": ["t"], "extra": null, "at": {}},
          {"id": 3, "name": null, "note": "z", "parent": {"id": 3}, "tags": ["u"], "at": {"3": 4}}],
          "total": 3, "next": null})",
            {"Items.id int!", "Items.name string", "Items.note string", "Items.parent Parent!", "Items.tags [string]!",
             "Items.extra any", "Items.at {int}!", "Parent.id int!", "Parent.deep Deep", "Root.items [Items]!",
             "Root.total int!", "Root.next any"}),
      // The benchmark's sample, and real responses, with every type option.
      {"ApiTypes", [] { return readFile(std::string(QM_SAMPLES_DIR) + "/api-10k.json"); }, typedOptions(true, true),
       {}, {"Users.created_at date!", "Orders.placed_at date!", "Links.next url!"}},
      response("GitHubIssues", "github_issues.json",
               {"Root.created_at date!", "Root.updated_at date!", "Root.closed_at date", "Root.html_url url!",
                "Root.labels_url string!", "Root.state enum(open|closed)!", "User.avatar_url url!",
                "User.following_url string!", "User.type enum(User|Bot)!", "Milestone.due_on date!",
                "Pull_Request.merged_at date", "Pull_Request.diff_url url!"},
               {R"("state": "closed")", R"("state": "locked_out")"}),
      response("NpmPackage", "npm_package.json",
               {"Root.versions {Versions}!", "Root.time {date}!", "Root.homepage url!", "Versions.engines Engines",
                "Versions.deprecated string", "Dist.tarball url!", "Repository.url url!"}),
      response("TmdbWatchProviders", "tmdb_watch_providers.json",
               {"Root.results {Results}!", "Results.link url!", "Results.flatrate [Flatrate]", "Results.rent [Rent]"}),
      response("StripeCustomers", "stripe_customers.json",
               {"Data.object enum(customer)!", "Data.created int!", "Data.email string", "Data.metadata Metadata!",
                "Metadata.crm_id string", "Data.preferred_locales [string]!"},
               {R"("object": "customer")", R"("object": "deleted_customer")"}),
      response("NotionDatabaseQuery", "notion_database_query.json",
               {"Results.id uuid!", "Results.created_time date!", "Results.last_edited_time date!",
                "Results.url url!", "Parent.database_id uuid!", "Root.request_id uuid!", "Date.start string!",
                "Multi_Select.color enum(green|red|purple)!", "Results.object enum(page)!"},
               {R"("object": "page")", R"("object": "database")"}),
  };
}

// Every property of the models as a Document's `declares` writes it.
std::set<std::string> declared(const ClassRegistry& registry) {
  const std::string_view prefix = registry.prefix();
  const auto unprefixed = [&](std::string text) {
    for (auto at = text.find(prefix); !prefix.empty() && at != std::string::npos; at = text.find(prefix, at))
      text.erase(at, prefix.size());
    return text;
  };
  std::set<std::string> lines;
  for (const ClassModel& m : registry)
    for (const Property& p : m.properties)
      lines.insert(unprefixed(m.name + "." + p.key + " " + testing::describe(p.type) + (p.required ? "!" : "")));
  return lines;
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
      const std::set<std::string> lines = declared(fileMap);
      for (const std::string_view line : d.declares) {
        if (lines.contains(std::string(line))) continue;
        std::string all;
        for (const std::string& l : lines) all += "\n  " + l;
        ADD_FAILURE() << d.name << " does not declare " << line << "; it declares:" << all;
      }
      const CodableWriter run(testing::styleOf("codable"), fileMap, d.options);
      std::size_t n = 0;
      for (const ClassModel& m : fileMap)
        swift_.add("RoundTrip", prefix + std::to_string(++n) + ".swift", run.classFile(m));
      run.runFiles([&](std::string_view file, std::string text) { swift_.add("RoundTrip", prefix + std::string(file), text); });
      const std::string root(run.names().className(fileMap.front().name));
      const std::string coders = run.needsCoders() ? ", " + run.codersName() + ".decoder(), " + run.codersName() + ".encoder()" : "";
      auto roundTrip = [&](const std::string& name, const std::string& text) {
        swift_.add("RoundTrip", name + ".json", text);
        driver += "roundTrip(\"" + name + "\", " + rootType(text, root) + ".self" + coders + ")\n";
      };
      roundTrip(std::string(d.name), json);
      if (!d.unseen.first.empty()) {
        std::string copy = json;
        const auto at = copy.find(d.unseen.first);
        EXPECT_NE(at, std::string::npos) << d.name << " has no " << d.unseen.first;
        if (at != std::string::npos) copy.replace(at, d.unseen.first.size(), d.unseen.second);
        roundTrip(std::string(d.name) + "Unseen", copy);
      }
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

// Every document printed "same", and its copy with an unseen value too.
void expectEverySame(const std::vector<Document>& all, const std::map<std::string, std::string>& results) {
  for (const Document& d : all) {
    for (const std::string& name : {std::string(d.name), std::string(d.name) + "Unseen"}) {
      if (name != d.name && d.unseen.first.empty()) continue;
      const auto it = results.find(name);
      ASSERT_NE(it, results.end()) << name << " printed nothing";
      EXPECT_EQ(it->second, "same") << name;
    }
  }
}

TEST_F(CodableRoundTrip, EveryDocumentComesBackTheSame) {
  const std::vector<Document> all = documents();
  expectEverySame(all, run(all));
}

// The declarations a codebase asks for change how the models are declared,
// never what they decode: constants, public with a memberwise init, and
// every conformance, on every document.
TEST_F(CodableRoundTrip, EveryDocumentComesBackTheSameWithEveryDeclaration) {
  std::vector<Document> all = documents();
  std::vector<std::string> names;
  names.reserve(all.size());
  for (Document& d : all) {
    names.push_back(std::string(d.name) + "Declared");
    d.name = names.back();
    d.options = d.options | Options{Option::Let, Option::Public, Option::Equatable, Option::Hashable,
                                    Option::Sendable, Option::Identifiable};
  }
  expectEverySame(all, run(all));
}

}  // namespace
}  // namespace qm
