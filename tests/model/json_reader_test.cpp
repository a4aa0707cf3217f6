// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_reader.h"

#include "model/scalar_tests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Parser = std::function<JsonParseResult(std::string_view)>;

JsonParseResult inPiecesOf(std::string_view text, std::size_t size) {
  JsonReader reader;
  while (!text.empty()) {
    const std::size_t take = std::min(size, text.size());
    reader.write(text.substr(0, take));
    text.remove_prefix(take);
  }
  return reader.finish();
}

// The text whole, a byte at a time, and in pieces that cut it at odd
// places and across the reader's own block bounds: every row must come out
// the same on each.
const std::pair<const char*, Parser> kReaders[] = {
    {"whole", [](std::string_view t) { return parseJson(t); }},
    {"bytes", [](std::string_view t) { return inPiecesOf(t, 1); }},
    {"pieces of 7", [](std::string_view t) { return inPiecesOf(t, 7); }},
    {"pieces of 65535", [](std::string_view t) { return inPiecesOf(t, 65535); }},
};

bool parses(const JsonParseResult& result) { return std::holds_alternative<JsonDocument>(result); }

// One line per kept tree: objects as {key:value,...}, arrays as [first],
// strings as s, numbers as q (integer), d (double) or c (true and false),
// null as n; a "#" marks a value that the integer test passes.
std::string dump(const JsonValue& value) {
  std::string out;
  switch (value.kind()) {
    case JsonKind::Object:
      out = "{";
      for (const auto& [key, member] : value.members()) {
        if (out.size() > 1) out += ",";
        out += std::string(key) + ":" + dump(member);
      }
      return out + "}";
    case JsonKind::Array: {
      auto first = value.firstElement();
      return "[" + (first ? dump(*first) : "") + "]";
    }
    case JsonKind::String:
      out = "s";
      break;
    case JsonKind::Number:
      switch (value.numberKind()) {
        case NumberKind::Integer: out = "q"; break;
        case NumberKind::Double: out = "d"; break;
        case NumberKind::Bool: out = "c"; break;
        case NumberKind::None: out = "?"; break;
      }
      break;
    case JsonKind::Null:
      out = "n";
      break;
  }
  return scansAsInteger(value) ? out + "#" : out;
}

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string nestedArrays(std::size_t depth, std::string_view bottom) {
  return repeat("[", depth) + std::string(bottom) + repeat("]", depth);
}

std::string nestedObjects(std::size_t depth, std::string_view bottom) {
  return repeat(R"({"a":)", depth) + std::string(bottom) + repeat("}", depth);
}

// Rows whose validity is the same as a whole text and as an array element.
struct Validity {
  std::string text;
  bool parses;
};

const Validity kSyntaxRows[] = {
    // empty and white space
    {"", false},
    {" \t\r\n", false},
    {" [1] ", true},
    {"\t\r\n{}\n", true},
    {"[ 1 , 2 ]", true},
    {"{ \"a\" : 1 }", true},
    {"\f[1]", false},          // form feed is not JSON white space
    {"\xC2\xA0[1]", false},    // nor is a no-break space
    {"\xEF\xBB\xBF[1]", false},  // byte-order mark
    // structure
    {"[]", true},
    {"{}", true},
    {"[[]]", true},
    {"{", false},
    {"]", false},
    {"[1,]", false},
    {"[,1]", false},
    {"[1 2]", false},
    {"[1]]", false},
    {"[[1]", false},
    {"{\"a\":1,}", false},
    {"{\"a\" 1}", false},
    {"{\"a\":}", false},
    {"{a:1}", false},
    {"{'a':1}", false},
    {"{1:1}", false},
    {"{} {}", false},
    {"[] x", false},
    {std::string("[1]\0", 4), false},
    {"[1] // note", false},
    {"/* note */ [1]", false},
    // literals and numbers
    {"[true,false,null]", true},
    {"[True]", false},
    {"[tru]", false},
    {"[nulll]", false},
    {"[-0,0,1E+2,1e-2,-1.5e10,0.0]", true},
    {"[01]", false},
    {"[-01]", false},
    {"[1.]", false},
    {"[.5]", false},
    {"[-]", false},
    {"[+1]", false},
    {"[1e]", false},
    {"[1e+]", false},
    {"[0x1]", false},
    {"[NaN]", false},
    {"[-Infinity]", false},
    // strings and escapes
    {R"(["a\"b\\c\/d\b\f\n\r\t"])", true},
    {R"(["\x"])", false},
    {R"(["\u12"])", false},
    {R"(["\u12G4"])", false},
    {"[\"abc]", false},
    {"[\"a\tb\"]", false},  // control characters must be escaped
    {"[\"a\nb\"]", false},
    {std::string("[\"a\0b\"]", 7), false},
    // UTF-8
    {"[\"\xC3\xA9\"]", true},
    {"[\"\xF0\x9F\x98\x80\"]", true},
    {"[\"\xFF\"]", false},
    {"[\"\xC3\"]", false},              // cut short
    {"[\"\xC0\x80\"]", false},          // overlong
    {"[\"\xED\xA0\x80\"]", false},      // an encoded surrogate
    {"[\"\xF4\x90\x80\x80\"]", false},  // beyond U+10FFFF
    {"{\"\xFF\":1}", false},
    {"[1]\xFF", false},
    // surrogate escapes
    {R"(["\ud83d\ude00"])", true},
    {R"(["\uD83D\uDE00"])", true},
    {R"(["\ud800"])", false},
    {R"(["\udc00"])", false},
    {R"(["\ud800x"])", false},
    {R"(["\ud800\u0041"])", false},
    {R"(["\ud800\ud800"])", false},
    {R"(["\udc00\ud800"])", false},
    {R"({"\ud800":1})", false},
};

TEST(JsonReader, SyntaxOnEveryCut) {
  for (const Validity& row : kSyntaxRows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_EQ(parses(parse(row.text)), row.parses) << name << ": " << row.text;
      // The same text as an array's later element, which is not kept but
      // still validated.
      EXPECT_EQ(parses(parse("[0," + row.text + "]")), row.parses) << name << ": [0," << row.text << "]";
    }
  }
}

TEST(JsonReader, TopLevelMustBeObjectOrArray) {
  const Validity rows[] = {
      {"1", false},     {"-1", false},   {"12.5", false},  {"1e999", false},
      {"18446744073709551616", false},  {"\"a\"", false},  {"true", false},
      {"false", false}, {"null", false}, {" 1 ", false},   {"[1]", true},
      {"{}", true},     {"[null]", true}, {"[\"a\"]", true}, {"[1e999]", true},
  };
  for (const Validity& row : rows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_EQ(parses(parse(row.text)), row.parses) << name << ": " << row.text;
    }
  }
}

struct Shape {
  std::string json;
  std::string tree;
};

void expectTreeOnEveryCut(const Shape& row) {
  for (const auto& [name, parse] : kReaders) {
    auto result = parse(row.json);
    const auto* doc = std::get_if<JsonDocument>(&result);
    ASSERT_TRUE(doc) << name << ": " << row.json;
    EXPECT_EQ(dump(doc->root()), row.tree) << name << ": " << row.json;
  }
}

TEST(JsonReader, NumberCodes) {
  const Shape rows[] = {
      {R"({"v":0})", "{v:q#}"},
      {R"({"v":-0})", "{v:q#}"},  // an integer literal, not a double
      {R"({"v":-7})", "{v:q#}"},
      {R"({"v":-0.0})", "{v:d}"},
      {R"({"v":12.0})", "{v:d}"},  // whole, still floating point
      {R"({"v":1e20})", "{v:d}"},
      {R"({"v":1E3})", "{v:d}"},
      {R"({"v":1.3927926388013963e-143})", "{v:d}"},
      {R"({"v":9223372036854775807})", "{v:q#}"},
      {R"({"v":18446744073709551615})", "{v:q#}"},
      {R"({"v":-9223372036854775808})", "{v:q#}"},
      // Beyond 64-bit integers and beyond double range: still numbers, as
      // floating point.
      {R"({"v":18446744073709551616})", "{v:d}"},
      {R"({"v":-9223372036854775809})", "{v:d}"},
      {R"({"v":1e999})", "{v:d}"},
      {R"({"v":-1e999})", "{v:d}"},
      {R"({"v":1e-999})", "{v:d}"},
      {R"({"v":true})", "{v:c#}"},  // text forms "1" and "0"
      {R"({"v":false})", "{v:c#}"},
      {R"({"v":null})", "{v:n}"},
      {R"({"v":"12"})", "{v:s}"},  // a text is never a number
  };
  for (const Shape& row : rows) expectTreeOnEveryCut(row);
}

// A text is kept as a text whatever it reads like; only keys are decoded.
TEST(JsonReader, StringsKeepTheirKindOnly) {
  const Shape rows[] = {
      {R"(["abc"])", "[s]"},
      {R"([""])", "[s]"},
      {R"([" 12 "])", "[s]"},
      {R"(["\u0031\u0032"])", "[s]"},
      {R"(["\n-12\t"])", "[s]"},
      {"[\"\xC2\xA0" "12\"]", "[s]"},
      {R"(["12\u0000"])", "[s]"},
      {R"({"\u0061":1})", "{a:q#}"},
  };
  for (const Shape& row : rows) expectTreeOnEveryCut(row);
}

TEST(JsonReader, KeepsMembersInOrderAndOnlyFirstElements) {
  const Shape rows[] = {
      {R"({"b":1,"a":2,"c":3})", "{b:q#,a:q#,c:q#}"},
      {R"({"a":{"y":1,"x":2},"b":[{"z":null}]})", "{a:{y:q#,x:q#},b:[{z:n}]}"},
      {R"({"a":1,"A":2,"a ":3})", "{a:q#,A:q#,a :q#}"},  // near misses stay apart
      {R"({"":1,"b":2})", "{:q#,b:q#}"},
      {R"([[1,2],[3]])", "[[q#]]"},
      {R"([{"a":1},{"b":{"c":[]}}])", "[{a:q#}]"},
      {R"([])", "[]"},
      {R"({"a":[[],[1]]})", "{a:[[]]}"},
  };
  for (const Shape& row : rows) expectTreeOnEveryCut(row);
}

// n distinct keys, then the first key again with a new value.
Shape objectRepeatingFirstKey(int distinct) {
  Shape row{"{", "{"};
  for (int i = 0; i < distinct; ++i) {
    std::string key = "k" + std::to_string(i);
    row.json += "\"" + key + "\":" + std::to_string(i) + ",";
    row.tree += key + (i == 0 ? ":s," : ":q#,");
  }
  row.json += "\"k0\":\"x\"}";
  row.tree.back() = '}';
  return row;
}

TEST(JsonReader, RepeatedKeyKeepsFirstPositionAndLastValue) {
  const Shape rows[] = {
      {R"({"a":1,"b":2,"a":"x"})", "{a:s,b:q#}"},
      {R"({"a":1,"a":2.5,"a":null})", "{a:n}"},
      {R"({"a":{"x":1},"b":0,"a":[true]})", "{a:[c#],b:q#}"},
      {R"({"a":1,"\u0061":"x"})", "{a:s}"},  // the same key once decoded
      {R"({"":1,"":null})", "{:n}"},
      {R"({"a":{"a":1},"b":{"a":2}})", "{a:{a:q#},b:{a:q#}}"},  // other objects
      {R"({"x":{"a":1,"a":2.5},"x":{"b":3}})", "{x:{b:q#}}"},
      // Small and large objects take different paths to find a repeat.
      objectRepeatingFirstKey(15),
      objectRepeatingFirstKey(16),
      objectRepeatingFirstKey(17),
      objectRepeatingFirstKey(40),
  };
  for (const Shape& row : rows) expectTreeOnEveryCut(row);
}

TEST(JsonReader, ViewsOutliveAMoveOfTheirDocument) {
  auto result = parseJson(R"({"a":{"b":"text"}})");
  auto& doc = std::get<JsonDocument>(result);
  JsonValue inner = doc.root().members().front().second;
  JsonDocument moved = std::move(doc);
  JsonDocument assigned;
  assigned = std::move(moved);
  EXPECT_EQ(dump(inner), "{b:s}");
  EXPECT_EQ(dump(assigned.root()), "{a:{b:s}}");
  EXPECT_EQ(JsonDocument().root().kind(), JsonKind::Null);
}

TEST(JsonReader, ReadsOnlyTheGivenBytes) {
  // The text sits at the front of a longer buffer; the bytes after it
  // would change the outcome if they were read.
  const std::string buffer = R"([1,2]]"} trailing)";
  EXPECT_TRUE(parses(parseJson(std::string_view(buffer).substr(0, 5))));
  EXPECT_FALSE(parses(parseJson(std::string_view(buffer).substr(0, 4))));  // "[1,2" though "]" follows
  EXPECT_FALSE(parses(parseJson(std::string_view(buffer).substr(0, 6))));  // "[1,2]]"
  const std::string quoted = R"({"a":"xy"})";
  EXPECT_FALSE(parses(parseJson(std::string_view(quoted).substr(0, 8))));  // cut inside the string
}

TEST(JsonReader, FailureSaysWhereAndWhy) {
  using R = JsonErrorReason;
  struct Row {
    std::string text;
    std::uint64_t offset;
    JsonErrorReason reason;
  };
  const Row rows[] = {
      {"", 0, R::EmptyText},
      {" \n\t", 3, R::EmptyText},
      {"{\"a\":1,}", 7, R::TrailingComma},
      {"[1,2,]", 5, R::TrailingComma},
      {"{\"a\":1 \"b\":2}", 7, R::ExpectedCommaOrBrace},
      {"{\"a\":{\"b\":1}\n\"c\":2}", 13, R::ExpectedCommaOrBrace},
      {"[1 2]", 3, R::ExpectedCommaOrBracket},
      {"{'a':1}", 1, R::ExpectedKey},
      {"{a:1}", 1, R::ExpectedKey},
      {"{\"a\":1,2}", 7, R::ExpectedKey},
      {"{\"a\":'x'}", 5, R::ExpectedValue},
      {"[,1]", 1, R::ExpectedValue},
      {"{\"a\":}", 5, R::ExpectedValue},
      {"{\"a\" 1}", 5, R::ExpectedColon},
      {"{\"a\":\"abc", 9, R::UnterminatedString},
      {"{\"ab", 4, R::UnterminatedString},
      {"{\"a\":[1,", 8, R::UnexpectedEnd},
      {"{\"a\":\"\\x\"}", 7, R::InvalidEscape},
      {"[\"\\u12G4\"]", 6, R::InvalidEscape},
      {"{\"a\":\"\xFF\"}", 6, R::InvalidUtf8},
      {"[\"\xC3\"]", 2, R::InvalidUtf8},
      {"[\"\xED\xA0\x80\"]", 2, R::InvalidUtf8},
      {"[\"\\ud800\"]", 8, R::LoneSurrogate},
      {"[\"\\udc00\"]", 8, R::LoneSurrogate},
      {"[\"a\tb\"]", 3, R::ControlCharacter},
      {"[\"a\nb\"]", 3, R::ControlCharacter},
      {"[01]", 2, R::InvalidNumber},
      {"[1.]", 3, R::InvalidNumber},
      {"[-]", 2, R::InvalidNumber},
      {"[True]", 1, R::InvalidLiteral},
      {"{\"a\":nul}", 5, R::InvalidLiteral},
      {"[1]]", 3, R::ExtraData},
      {"{} {}", 3, R::ExtraData},
      {"12", 0, R::NotAnObject},
      {"  \"a\"", 2, R::NotAnObject},
      {nestedArrays(1025, ""), 1024, R::TooDeep},
  };
  for (const Row& row : rows) {
    auto result = parseJson(row.text);
    const auto* error = std::get_if<JsonParseError>(&result);
    ASSERT_TRUE(error) << row.text;
    EXPECT_EQ(error->offset, row.offset) << row.text;
    EXPECT_EQ(static_cast<int>(error->reason), static_cast<int>(row.reason)) << row.text;
  }
}

// However the text is cut, a failure is reported at the same place for the
// same reason, also where a bad token straddles the reader's block bounds.
TEST(JsonReader, FailureIsTheSameOnEveryCut) {
  std::vector<std::string> texts = {"[tru]", "{\"a\":nul}", "[\"\\ud800\\u0041\"]", "[\"\\u12G4\"]",
                                    "[1.]", "{\"a\":1,}", "[\"\xC3(\"]", "[1]x"};
  for (std::size_t pad : {65530u, 65533u, 65534u, 65535u}) {
    texts.push_back("[" + std::string(pad, ' ') + "tru]");
    texts.push_back("[\"" + std::string(pad, 'a') + "\\ud800\\u0041\"]");
    texts.push_back("[" + std::string(pad, ' ') + "12.e]");
  }
  for (const std::string& text : texts) {
    auto whole = parseJson(text);
    ASSERT_TRUE(std::holds_alternative<JsonParseError>(whole)) << text.substr(0, 20);
    for (const auto& [name, parse] : kReaders) {
      auto cut = parse(text);
      ASSERT_TRUE(std::holds_alternative<JsonParseError>(cut)) << name;
      EXPECT_EQ(std::get<JsonParseError>(cut), std::get<JsonParseError>(whole)) << name << ": " << text.substr(0, 20);
    }
  }
}

// White space in front moves where the reader's 64 KiB block bounds fall
// inside a bad token; the failure moves with the text and keeps its reason.
TEST(JsonReader, FailureMovesWithTheTextWhereverTheBlockBoundsFall) {
  for (const std::string text : {"[tru]", "{\"a\":nul}", "[fals,1]", "[t1]", "[nul\x01]", "[tru\xFF]",
                                 "[01]", "[\"\\u12G4\"]", "[\"\xE1\xD5\"]", "{\"\xE6\x9D\":1}",
                                 "[\"\xED\xA0\x80\"]", "[\"\\ud800\\u\x18" "0041\"]"}) {
    const auto alone = std::get<JsonParseError>(parseJson(text));
    for (std::size_t bound = 1; bound < text.size(); ++bound) {
      const std::size_t pad = (std::size_t{1} << 16) - bound;
      auto padded = parseJson(std::string(pad, ' ') + text);
      ASSERT_TRUE(std::holds_alternative<JsonParseError>(padded)) << text;
      EXPECT_EQ(std::get<JsonParseError>(padded), (JsonParseError{alone.offset + pad, alone.reason}))
          << text << ", block bound after byte " << bound;
    }
  }
}

// Reading all elements: one line per merged tree, each place as the kinds
// met there (n, c, q, d, s as in dump, and u for an integer that only fits
// 64 bits unsigned), then {members} if objects were among them and
// [element] if arrays were.
std::string dumpMerged(const JsonValue& value) {
  std::string out;
  const KindSet kinds = value.kinds();
  const std::pair<ValueKind, char> letters[] = {{ValueKind::Null, 'n'},         {ValueKind::Bool, 'c'},
                                                {ValueKind::Integer, 'q'},      {ValueKind::LargeInteger, 'u'},
                                                {ValueKind::Double, 'd'},       {ValueKind::String, 's'}};
  for (const auto& [kind, letter] : letters)
    if (kinds.contains(kind)) out += letter;
  if (kinds.contains(ValueKind::Object)) {
    out += "{";
    bool first = true;
    for (const auto& [key, member] : value.members()) {
      if (!first) out += ",";
      first = false;
      out += std::string(key) + ":" + dumpMerged(member);
    }
    out += "}";
  }
  if (kinds.contains(ValueKind::Array)) {
    const auto element = value.firstElement();
    out += "[" + (element ? dumpMerged(*element) : "") + "]";
  }
  return out;
}

// n objects, each with the keys k0 to k(width-1) in an order of its own
// and one key that only it has.
std::string shuffledObjects(int count, int width) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    json += i ? ",{" : "{";
    for (int k = 0; k < width; ++k) json += "\"k" + std::to_string((k * 7 + i) % width) + "\":" + std::to_string(k) + ",";
    json += "\"only" + std::to_string(i) + "\":true}";
  }
  return json + "]";
}

TEST(JsonReader, AllElementsMergeIntoOneShapePerArray) {
  Options all;
  all.set(Option::AllElements, true);
  // The first object's order, then the new key of each later one.
  std::string manyKeys = "[{";
  for (int k = 0; k < 20; ++k) manyKeys += "k" + std::to_string(k * 7 % 20) + ":q,";
  for (int i = 0; i < 30; ++i) manyKeys += "only" + std::to_string(i) + ":c,";
  manyKeys.back() = '}';
  manyKeys += "]";
  const Shape rows[] = {
      {R"([{"a":1},{"b":"x","a":2.5}])", "[{a:qd,b:s}]"},
      // The first element's keys first, then each new key where it first appears.
      {R"([{"a":1,"b":2},{"c":3,"a":4},{"d":1,"b":2}])", "[{a:q,b:q,c:q,d:q}]"},
      {R"([[1],[2.5,"x"],[]])", "[[qds]]"},
      {R"({"l":[{"p":[1]},{"p":[{"z":null}]},{"q":{}}]})", "{l:[{p:[q{z:n}],q:{}}]}"},
      {R"([{"a":{"x":1}},{"a":[true]},{"a":null}])", "[{a:n{x:q}[c]}]"},
      {R"([null,null])", "[n]"},
      {R"([])", "[]"},
      // Integers that int64 cannot hold are told apart, up to 2^64 - 1;
      // beyond, they are decimals.
      {R"([9223372036854775807,-9223372036854775808])", "[q]"},
      {R"([9223372036854775807,9223372036854775808])", "[qu]"},
      {R"([18446744073709551615,18446744073709551616])", "[ud]"},
      {R"([[],[[]]])", "[[[]]]"},
      // Every value counts, a repeated key's too.
      {R"([{"a":1,"a":"x"}])", "[{a:qs}]"},
      {R"({"a":1,"a":"x"})", "{a:qs}"},
      {R"({"a":{"x":1},"b":{"y":2}})", "{a:{x:q},b:{y:q}}"},  // objects outside arrays stay apart
      {shuffledObjects(30, 20), manyKeys},
  };
  for (const Shape& row : rows) {
    for (const auto& [name, size] : {std::pair{"whole", std::size_t{0}}, {"bytes", std::size_t{1}}, {"pieces of 7", std::size_t{7}}}) {
      JsonParseResult result;
      if (size == 0) {
        result = parseJson(row.json, all);
      } else {
        JsonReader reader(all);
        for (std::size_t i = 0; i < row.json.size(); i += size) reader.write(std::string_view(row.json).substr(i, size));
        result = reader.finish();
      }
      const auto* doc = std::get_if<JsonDocument>(&result);
      ASSERT_TRUE(doc) << name << ": " << row.json;
      EXPECT_EQ(dumpMerged(doc->root()), row.tree) << name << ": " << row.json;
    }
  }
}

// Failures do not depend on what is kept.
TEST(JsonReader, AllElementsFailAlike) {
  Options all;
  all.set(Option::AllElements, true);
  for (const Validity& row : kSyntaxRows) {
    EXPECT_EQ(parses(parseJson("[0," + row.text + "]", all)), row.parses) << row.text;
    EXPECT_EQ(parseJson("[{\"a\":0}," + row.text + "]", all).index(), parseJson("[{\"a\":0}," + row.text + "]").index());
  }
  const auto whole = parseJson(R"([{"a":1},{"a":tru}])", all);
  ASSERT_TRUE(std::holds_alternative<JsonParseError>(whole));
  EXPECT_EQ(std::get<JsonParseError>(whole), std::get<JsonParseError>(parseJson(R"([{"a":1},{"a":tru}])")));
}

TEST(JsonReader, DepthLimit) {
  const Validity rows[] = {
      {nestedArrays(1000, ""), true},
      {nestedArrays(1024, ""), true},
      {nestedArrays(1024, "1"), true},
      {nestedArrays(1024, "1e999"), true},
      {nestedArrays(1025, ""), false},
      {nestedArrays(1025, "1"), false},
      {nestedObjects(1024, "1"), true},
      {nestedObjects(1023, "{}"), true},
      {nestedObjects(1024, "{}"), false},
      {nestedObjects(1025, "1"), false},
      {nestedObjects(512, nestedArrays(512, "1")), true},
      {nestedObjects(512, nestedArrays(513, "")), false},
      // Deep inside an element that is not kept counts the same.
      {"[0," + nestedArrays(1023, "") + "]", true},
      {"[0," + nestedArrays(1024, "") + "]", false},
  };
  for (const Validity& row : rows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_EQ(parses(parse(row.text)), row.parses) << name << ": " << row.text.size() << " bytes";
    }
  }
}

TEST(JsonReader, DeepestDocumentCanBeWalked) {
  for (std::size_t depth : {1023u, 1024u}) {
    auto arrays = parseJson(nestedArrays(depth, "7"));
    JsonValue value = std::get<JsonDocument>(arrays).root();
    for (std::size_t level = 0; level < depth; ++level) value = *value.firstElement();
    EXPECT_EQ(dump(value), "q#") << depth;

    auto objects = parseJson(nestedObjects(depth, "\"bottom\""));
    value = std::get<JsonDocument>(objects).root();
    for (std::size_t level = 0; level < depth; ++level) value = value.members().front().second;
    EXPECT_EQ(dump(value), "s") << depth;
  }
}

TEST(JsonReader, FarTooDeepFailsWithoutCrashing) {
  const std::string rows[] = {
      repeat("[", 100000),
      nestedArrays(100000, ""),
      repeat(R"({"a":)", 100000),
      nestedObjects(100000, "1"),
  };
  for (const std::string& text : rows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_FALSE(parses(parse(text))) << name << ": " << text.substr(0, 10);
    }
  }
}

}  // namespace
}  // namespace qm
