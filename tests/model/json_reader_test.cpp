// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "model/json_backends.h"

namespace qm {
namespace {

using Parser = std::function<std::optional<JsonDocument>(std::string_view)>;

std::optional<JsonDocument> simdjsonOnly(std::string_view text) {
  return JsonBackends::parseWithSimdjson(text).document;
}

// The public reader, the same on a buffer it consumes (whose views must
// outlive the buffer), and the Boost.JSON path on its own; rows that all
// accept must come out as the same tree.
std::optional<JsonDocument> consumingBuffer(std::string_view text) {
  return parseJsonBuffer(std::string(text));
}
const std::pair<const char*, Parser> kReaders[] = {
    {"parseJson", parseJson},
    {"parseJsonBuffer", consumingBuffer},
    {"boost", JsonBackends::parseWithBoost},
};

// The public reader made to take the Boost.JSON path: 1e999 is valid JSON
// beyond simdjson's range. The tested text becomes the first element.
std::optional<JsonDocument> parseBesideHugeNumber(std::string_view text) {
  return parseJson("[" + std::string(text) + ",1e999]");
}

// One line per tree: objects as {key:value,...}, arrays as [size:first],
// strings quoted, numbers as code and description, null as its description.
std::string dump(const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Object: {
      std::string out = "{";
      for (const auto& [key, member] : value.members()) {
        if (out.size() > 1) out += ",";
        out += std::string(key) + ":" + dump(member);
      }
      return out + "}";
    }
    case JsonKind::Array: {
      auto first = value.firstElement();
      return "[" + std::to_string(value.arraySize()) + (first ? ":" + dump(*first) : "") + "]";
    }
    case JsonKind::String:
      return "\"" + std::string(value.text()) + "\"";
    case JsonKind::Number:
      return value.numberCode() + value.description();
    case JsonKind::Null:
      return value.description();
  }
  return "?";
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

TEST(JsonReader, SyntaxOnEveryPath) {
  for (const Validity& row : kSyntaxRows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_EQ(parse(row.text).has_value(), row.parses) << name << ": " << row.text;
    }
    EXPECT_EQ(simdjsonOnly(row.text).has_value(), row.parses) << "simdjson: " << row.text;
    EXPECT_EQ(parseBesideHugeNumber(row.text).has_value(), row.parses) << "beside 1e999: " << row.text;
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
      EXPECT_EQ(parse(row.text).has_value(), row.parses) << name << ": " << row.text;
    }
  }
}

struct Shape {
  std::string json;
  std::string tree;
};

void expectSameTreeOnEveryPath(const Shape& row) {
  for (const auto& [name, parse] : kReaders) {
    auto doc = parse(row.json);
    ASSERT_TRUE(doc) << name << ": " << row.json;
    EXPECT_EQ(dump(doc->root()), row.tree) << name << ": " << row.json;
  }
  auto forced = parseBesideHugeNumber(row.json);
  ASSERT_TRUE(forced) << row.json;
  EXPECT_EQ(dump(*forced->root().firstElement()), row.tree) << "beside 1e999: " << row.json;
}

TEST(JsonReader, NumberCodesAndDescriptions) {
  const Shape rows[] = {
      {R"({"v":0})", "{v:q0}"},
      {R"({"v":-0})", "{v:q0}"},  // an integer literal, not a double
      {R"({"v":-7})", "{v:q-7}"},
      {R"({"v":42})", "{v:q42}"},
      {R"({"v":-0.0})", "{v:d-0.0}"},
      {R"({"v":12.0})", "{v:d12.0}"},  // whole, still floating point,
      {R"({"v":1e20})", "{v:d1e+20}"},  // and never written as an integer
      {R"({"v":1e3})", "{v:d1000.0}"},
      {R"({"v":1E3})", "{v:d1000.0}"},
      {R"({"v":12.5})", "{v:d12.5}"},
      {R"({"v":0.1})", "{v:d0.1}"},
      // Boost 1.81 on its own reads this one as a neighbouring double.
      {R"({"v":1.3927926388013963e-143})", "{v:d1.3927926388013963e-143}"},
      {R"({"v":9223372036854775807})", "{v:q9223372036854775807}"},
      {R"({"v":9223372036854775808})", "{v:q9223372036854775808}"},
      {R"({"v":18446744073709551615})", "{v:q18446744073709551615}"},
      {R"({"v":-9223372036854775808})", "{v:q-9223372036854775808}"},
      // Beyond 64-bit integers and beyond double range: still numbers, as
      // floating point.
      {R"({"v":18446744073709551616})", "{v:d18446744073709551616.0}"},
      {R"({"v":-9223372036854775809})", "{v:d-9223372036854775808.0}"},
      {R"({"v":1e999})", "{v:dinf}"},
      {R"({"v":-1e999})", "{v:d-inf}"},
      {R"({"v":1e-999})", "{v:d0.0}"},
      {R"({"v":true})", "{v:c1}"},
      {R"({"v":false})", "{v:c0}"},
      {R"({"v":null})", "{v:<null>}"},
      {R"({"v":"12"})", "{v:\"12\"}"},  // a text never carries a code
  };
  for (const Shape& row : rows) expectSameTreeOnEveryPath(row);
}

TEST(JsonReader, StringsAreDecoded) {
  const Shape rows[] = {
      {R"(["abc"])", "[1:\"abc\"]"},
      {R"([""])", "[1:\"\"]"},
      {R"([" 12 "])", "[1:\" 12 \"]"},
      {R"(["a\nb\"c\\d\/e"])", "[1:\"a\nb\"c\\d/e\"]"},
      {R"(["\u00e9\u00E9"])", "[1:\"\xC3\xA9\xC3\xA9\"]"},
      {R"(["\ud83d\ude00"])", "[1:\"\xF0\x9F\x98\x80\"]"},
      {R"(["a\u0000b"])", std::string("[1:\"a\0b\"]", 9)},
      {R"({"\u0061":1})", "{a:q1}"},
  };
  for (const Shape& row : rows) expectSameTreeOnEveryPath(row);
}

TEST(JsonReader, MembersInDocumentOrder) {
  const Shape rows[] = {
      {R"({"b":1,"a":2,"c":3})", "{b:q1,a:q2,c:q3}"},
      {R"({"a":{"y":1,"x":2},"b":[{"z":null}]})", "{a:{y:q1,x:q2},b:[1:{z:<null>}]}"},
      {R"({"a":1,"A":2,"a ":3})", "{a:q1,A:q2,a :q3}"},  // near misses stay apart
      {R"({"":1,"b":2})", "{:q1,b:q2}"},
      {R"([[1,2],[3]])", "[2:[2:q1]]"},
      {R"([])", "[0]"},
  };
  for (const Shape& row : rows) expectSameTreeOnEveryPath(row);
}

// n distinct keys, then the first key again with a new value.
Shape objectRepeatingFirstKey(int distinct) {
  Shape row{"{", "{"};
  for (int i = 0; i < distinct; ++i) {
    std::string key = "k" + std::to_string(i);
    row.json += "\"" + key + "\":" + std::to_string(i) + ",";
    row.tree += key + ":" + (i == 0 ? std::string("q-1") : "q" + std::to_string(i)) + ",";
  }
  row.json += "\"k0\":-1}";
  row.tree.back() = '}';
  return row;
}

TEST(JsonReader, RepeatedKeyKeepsFirstPositionAndLastValue) {
  const Shape rows[] = {
      {R"({"a":1,"b":2,"a":3})", "{a:q3,b:q2}"},
      {R"({"a":1,"a":2,"a":3})", "{a:q3}"},
      {R"({"a":{"x":1},"b":0,"a":[true]})", "{a:[1:c1],b:q0}"},
      {R"({"a":1,"\u0061":2})", "{a:q2}"},  // the same key once decoded
      {R"({"":1,"":2})", "{:q2}"},
      {R"({"a":{"a":1},"b":{"a":2}})", "{a:{a:q1},b:{a:q2}}"},  // other objects
      {R"({"x":{"a":1,"a":2},"x":{"b":3}})", "{x:{b:q3}}"},
      // Small and large objects take different paths to find a repeat.
      objectRepeatingFirstKey(15),
      objectRepeatingFirstKey(16),
      objectRepeatingFirstKey(40),
  };
  for (const Shape& row : rows) expectSameTreeOnEveryPath(row);
}

TEST(JsonReader, DescriptionsOfContainersAndNull) {
  for (const char* json : {"[null]", "[[]]", "[[1,2]]", "[{}]", "[{\"a\":1}]"}) {
    for (const auto& [name, parse] : kReaders) {
      auto doc = parse(json);
      ASSERT_TRUE(doc) << name << ": " << json;
      std::string text = doc->root().firstElement()->description();
      ASSERT_FALSE(text.empty()) << name << ": " << json;
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(text[0]))) << name << ": " << json;
      EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text[0]))) << name << ": " << json;
      EXPECT_FALSE(text[0] == '+' || text[0] == '-') << name << ": " << json;
    }
  }
}

TEST(JsonReader, ArrayAccess) {
  for (const auto& [name, parse] : kReaders) {
    auto doc = parse(R"({"three":[7,"x",null],"empty":[],"text":"abc"})");
    ASSERT_TRUE(doc) << name;
    auto members = doc->root().members();
    ASSERT_EQ(members.size(), 3u) << name;
    EXPECT_EQ(members[0].second.arraySize(), 3u) << name;
    EXPECT_EQ(dump(*members[0].second.firstElement()), "q7") << name;
    EXPECT_EQ(members[1].second.arraySize(), 0u) << name;
    EXPECT_FALSE(members[1].second.firstElement()) << name;
    EXPECT_EQ(members[2].second.arraySize(), 0u) << name;  // not an array
    EXPECT_FALSE(members[2].second.firstElement()) << name;
    EXPECT_TRUE(members[2].second.members().empty()) << name;
  }
}

TEST(JsonReader, ViewsOutliveAMoveOfTheirDocument) {
  for (const auto& [name, parse] : kReaders) {
    auto doc = parse(R"({"a":{"b":"text"}})");
    ASSERT_TRUE(doc) << name;
    JsonValue inner = doc->root().members().front().second;
    JsonDocument moved = std::move(*doc);
    JsonDocument assigned;
    assigned = std::move(moved);
    EXPECT_EQ(dump(inner), "{b:\"text\"}") << name;
    EXPECT_EQ(dump(assigned.root()), "{a:{b:\"text\"}}") << name;
  }
  EXPECT_EQ(JsonDocument().root().kind(), JsonKind::Null);
}

TEST(JsonReader, ReadsOnlyTheGivenBytes) {
  // The text sits at the front of a longer buffer; the bytes after it
  // would change the outcome if they were read.
  const std::string buffer = R"([1,2]]"} trailing)";
  EXPECT_TRUE(parseJson(std::string_view(buffer).substr(0, 5)));
  EXPECT_FALSE(parseJson(std::string_view(buffer).substr(0, 4)));   // "[1,2" though "]" follows
  EXPECT_FALSE(parseJson(std::string_view(buffer).substr(0, 6)));   // "[1,2]]"
  const std::string quoted = R"({"a":"xy"})";
  EXPECT_FALSE(parseJson(std::string_view(quoted).substr(0, 8)));  // cut inside the string
}

TEST(JsonReader, DepthLimit) {
  const Validity rows[] = {
      {nestedArrays(1000, ""), true},
      {nestedArrays(1024, ""), true},
      {nestedArrays(1024, "1"), true},
      {nestedArrays(1024, "1e999"), true},
      {nestedArrays(1025, ""), false},
      {nestedArrays(1025, "1"), false},
      {nestedArrays(1025, "1e999"), false},
      {nestedObjects(1024, "1"), true},
      {nestedObjects(1023, "{}"), true},
      {nestedObjects(1024, "{}"), false},
      {nestedObjects(1025, "1"), false},
      {nestedObjects(512, nestedArrays(512, "1")), true},
      {nestedObjects(512, nestedArrays(513, "")), false},
  };
  for (const Validity& row : rows) {
    for (const auto& [name, parse] : kReaders) {
      EXPECT_EQ(parse(row.text).has_value(), row.parses) << name << ": " << row.text.size() << " bytes";
    }
  }
}

TEST(JsonReader, DeepestDocumentCanBeWalked) {
  for (std::size_t depth : {1023u, 1024u}) {
    for (const auto& [name, parse] : kReaders) {
      auto arrays = parse(nestedArrays(depth, "7"));
      ASSERT_TRUE(arrays) << name << " " << depth;
      JsonValue value = arrays->root();
      for (std::size_t level = 0; level < depth; ++level) value = *value.firstElement();
      EXPECT_EQ(dump(value), "q7") << name << " " << depth;

      auto objects = parse(nestedObjects(depth, "\"bottom\""));
      ASSERT_TRUE(objects) << name << " " << depth;
      value = objects->root();
      for (std::size_t level = 0; level < depth; ++level) value = value.members().front().second;
      EXPECT_EQ(dump(value), "\"bottom\"") << name << " " << depth;
    }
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
      EXPECT_FALSE(parse(text)) << name << ": " << text.substr(0, 10);
    }
  }
}

}  // namespace
}  // namespace qm
