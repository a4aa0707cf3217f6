// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/saved_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qm {
namespace {

// Checks how a JSON file of choices is read, layered, turned into settings, written back and
// refused. Reading gives either the choices or one problem with its place, and two helpers each
// unwrap one of these outcomes for the tests. Choices keep "not given" apart from "given as off"
// until settingsOf flattens them, and both layering and writing depend on that difference.
// Expected messages and file texts are compared literally, so wording, key order and layout are
// part of what is checked.
const ConversionOption& row(std::string_view name) { return *findConversionOption(name); }

// For texts that should be accepted. A refused one fails the test with its problem in the output,
// then yields empty choices so that the remaining checks still run.
SavedChoices read(std::string_view text) {
  const ChoicesRead result = readSavedChoices(text);
  if (const auto* problem = std::get_if<ChoicesProblem>(&result)) {
    ADD_FAILURE() << text << ": " << problemText(*problem, TextLanguage::English);
    return {};
  }
  return std::get<SavedChoices>(result);
}

// For texts that should be refused. An accepted one gives "(read)", which matches no expected
// message, so a wrongly accepted text shows up as a plain mismatch.
std::string problemOf(std::string_view text, TextLanguage language = TextLanguage::English) {
  const ChoicesRead result = readSavedChoices(text);
  if (const auto* problem = std::get_if<ChoicesProblem>(&result)) return problemText(*problem, language);
  return "(read)";
}

// Laid out exactly as savedChoicesText writes it: key order, two-space indent, Hashable before
// Sendable, a newline at the end. The test below compares the written text with this one byte for
// byte, so an edit here must keep to that layout.
constexpr std::string_view kEveryKind = R"({
  "style": "codable",
  "prefix": "XY",
  "idiomaticNames": true,
  "author": "Ann \"A\" Lee",
  "let": false,
  "public": true,
  "conformances": ["Hashable", "Sendable"]
}
)";

TEST(SavedChoices, ReadsEveryKindOfChoice) {
  const SavedChoices choices = read(kEveryKind);
  EXPECT_EQ(choices.style, findOutputStyle("codable"));
  EXPECT_EQ(choices.prefix, "XY");
  // Options are indexed by their enum value, and each slot has three states: true, false, or
  // nullopt when the file says nothing of it.
  EXPECT_EQ(choices.options[static_cast<int>(Option::IdiomaticNames)], true);
  // An explicit false is stored as false, not as nullopt, so that it can switch off what a lower
  // layer switched on.
  EXPECT_EQ(choices.options[static_cast<int>(Option::Let)], false);
  EXPECT_EQ(choices.options[static_cast<int>(Option::Public)], true);
  // A list gives all its words: those not named are off.
  EXPECT_EQ(choices.options[static_cast<int>(Option::Hashable)], true);
  EXPECT_EQ(choices.options[static_cast<int>(Option::Sendable)], true);
  EXPECT_EQ(choices.options[static_cast<int>(Option::Equatable)], false);
  EXPECT_EQ(choices.options[static_cast<int>(Option::Identifiable)], false);
  // What the file does not name is not given.
  EXPECT_EQ(choices.options[static_cast<int>(Option::ValidNames)], std::nullopt);
  EXPECT_EQ(choices.options[static_cast<int>(Option::AllElements)], std::nullopt);
  // Texts are keyed by the address of the option's row in the table, and hold the decoded value,
  // with the JSON escapes gone.
  EXPECT_EQ(choices.texts.at(&row("author")), "Ann \"A\" Lee");

  // Here the three states become two: "let", given as false, and AllElements, not given, are both
  // simply absent from the options.
  const ConversionSettings settings = settingsOf(choices);
  EXPECT_EQ(settings.style, findOutputStyle("codable"));
  EXPECT_EQ(settings.options, (Options{Option::IdiomaticNames, Option::Public, Option::Hashable, Option::Sendable}));
  EXPECT_TRUE(settings.options.has(Option::ValidNames));  // implied, as the run implies it
  EXPECT_EQ(settings.author, "Ann \"A\" Lee");
  // The prefix is asked of the choices themselves, beside the settings that carry style, options
  // and author.
  EXPECT_EQ(prefixOf(choices), "XY");

  // The file's own text is the written one, and reads back the same.
  EXPECT_EQ(savedChoicesText(choices), kEveryKind);
  // A byte-order mark, other blanks and another order read alike.
  EXPECT_EQ(read("\xEF\xBB\xBF{\"author\":\"Ann \\\"A\\\" Lee\",\"public\":true,\"let\":false,\"style\":\"codable\","
                 "\"conformances\":[\"Sendable\",\"Hashable\"],\"prefix\":\"XY\",\"idiomaticNames\":true}"),
            choices);
}

// Follows an empty object through reading, settling, completing and writing. Completing turns each
// gap into an explicit default, which changes the written text but not the settings that come out
// of it.
TEST(SavedChoices, NothingGivenIsTheDefaults) {
  const SavedChoices empty = read(" {}\n");
  EXPECT_EQ(empty, SavedChoices{});
  EXPECT_EQ(settingsOf(empty).style, &defaultOutputStyle());
  EXPECT_EQ(settingsOf(empty).options, Options{});
  // Choices that are not given are left out of the text altogether, which leaves just the two
  // braces on lines of their own.
  EXPECT_EQ(savedChoicesText(empty), "{\n}\n");

  // Completed, every choice is given, and written as the window and the
  // page export it.
  const SavedChoices all = completed(empty);
  EXPECT_EQ(settingsOf(all).options, Options{});
  const std::string text = savedChoicesText(all);
  EXPECT_TRUE(text.starts_with("{\n  \"style\": \"objc\",\n  \"prefix\": \"\",\n  \"validNames\": false,\n")) << text;
  EXPECT_TRUE(text.ends_with("\n  \"author\": \"\",\n  \"let\": false,\n  \"public\": false,\n  \"conformances\": []\n}\n"))
      << text;
  // Explicit false values, empty texts and the empty list must all read back as given; if one were
  // taken for "not given", the two would differ.
  EXPECT_EQ(read(text), all);
  // Every row of the table is a key of the file.
  for (const ConversionOption& option : conversionOptions())
    EXPECT_NE(text.find("\n  \"" + std::string(option.name) + "\": "), std::string::npos) << option.name;
}

// The flag, then the project, then the user: each layer's given choices
// over the one below, and an option taken back above takes back nothing
// it implied below.
TEST(SavedChoices, UpperLayersWin) {
  const SavedChoices user = read(R"({"style": "swift", "prefix": "U", "idiomaticNames": true, "public": true,
                                     "conformances": ["Hashable"], "author": "Ann"})");
  // The empty list is a given choice: it names no words, so it turns all of them off, and the
  // user's Hashable with them. Leaving the key out would have kept it.
  const SavedChoices project = read(R"({"prefix": "P", "idiomaticNames": false, "conformances": []})");
  // An empty text counts as given too, so it replaces the user's "Ann" instead of letting it show
  // through.
  const SavedChoices flags = read(R"({"author": "", "let": true})");
  // The lower layer comes first and the upper second, so the flags are laid on last and win over
  // both files.
  const SavedChoices all = over(over(user, project), flags);
  EXPECT_EQ(all.style, findOutputStyle("swift"));
  EXPECT_EQ(prefixOf(all), "P");
  const ConversionSettings settings = settingsOf(all);
  // Public comes from the user and Let from the flags, while the project's false and its empty
  // list removed IdiomaticNames and Hashable.
  EXPECT_EQ(settings.options, (Options{Option::Public, Option::Let}));
  // A layer stores only what its file names; implied options are worked out after layering. With
  // IdiomaticNames and Hashable gone by then, nothing remains that brings ValidNames in.
  EXPECT_FALSE(settings.options.has(Option::ValidNames));
  EXPECT_EQ(settings.author, "");
  // Below, the user's own.
  EXPECT_EQ(settingsOf(user).options, (Options{Option::IdiomaticNames, Option::Public, Option::Hashable}));
}

// Each broken file is told with its place and why, in the words of the
// front end; the first problem in the text is the one told.
TEST(SavedChoices, BrokenFilesSayWhereAndWhy) {
  const struct {
    const char* what;
    std::string_view text;
    std::string_view problem;
  } rows[] = {
      {"empty", "", "line 1, column 1: there is no JSON text"},
      {"cut short", "{\n  \"public\": true,\n", "line 3, column 1: the text ends inside a value"},
      {"a comma missing", "{\"let\": true\n \"public\": true}", "line 2, column 2: a comma or a closing brace is missing"},
      {"a comment", "{\"let\": true // mine\n}", "line 1, column 14: a comma or a closing brace is missing"},
      {"a trailing comma", "{\"let\": true,}", "line 1, column 14: a comma cannot come right before the end"},
      {"not UTF-8", "{\"author\": \"\xFF\"}", "line 1, column 13: bytes that are not valid UTF-8"},
      {"an array", "  [{\"let\": true}]", "line 1, column 3: the top level must be a JSON object"},
      {"a text", "\"let\"", "line 1, column 1: the top level must be a JSON object"},
      {"unknown key", "{\n  \"publik\": true\n}",
       "line 2, column 3: unknown key \"publik\"; the keys are style, prefix, validNames, allElements, mergeClasses, "
       "idiomaticNames, specificTypes, maps, enums, required, nullability, author, let, public, conformances"},
      {"a key in another case", "{\"Public\": true}", "line 1, column 2: unknown key \"Public\"; the keys are style, "
       "prefix, validNames, allElements, mergeClasses, idiomaticNames, specificTypes, maps, enums, required, "
       "nullability, author, let, public, conformances"},
      {"the flag's own spelling", "{\"let\": true, \"valid-names\": true}", "line 1, column 15: unknown key "
       "\"valid-names\"; the keys are style, prefix, validNames, allElements, mergeClasses, idiomaticNames, "
       "specificTypes, maps, enums, required, nullability, author, let, public, conformances"},
      {"a key given twice", "{\"let\": true,\n \"public\": true, \"let\": false}", "line 2, column 18: \"let\" is given twice"},
      {"an escaped key given twice", "{\"let\": true, \"l\\u0065t\": true}", "line 1, column 15: \"let\" is given twice"},
      {"a flag as a number", "{\n  \"public\": 1\n}", "line 2, column 13: \"public\" must be true or false"},
      {"a flag as a text", "{\"public\": \"true\"}", "line 1, column 12: \"public\" must be true or false"},
      {"a flag as null", "{\"public\": null}", "line 1, column 12: \"public\" must be true or false"},
      {"a list as a text", "{\"conformances\": \"Hashable,Sendable\"}",
       "line 1, column 18: \"conformances\" must be a list of words from Equatable, Hashable, Sendable, Identifiable"},
      {"a number in a list", "{\"conformances\": [\"Hashable\", 3]}",
       "line 1, column 31: \"conformances\" must be a list of words from Equatable, Hashable, Sendable, Identifiable"},
      {"a list in a list", "{\"conformances\": [\"Hashable\", [\"Sendable\"]]}",
       "line 1, column 31: \"conformances\" must be a list of words from Equatable, Hashable, Sendable, Identifiable"},
      {"a word of no list", "{\"conformances\": [\"Hashable\", \"hashable\"]}",
       "line 1, column 31: \"conformances\" takes Equatable, Hashable, Sendable, Identifiable, not \"hashable\""},
      {"an unknown style", "{\"author\": \"名字\", \"style\": \"java\"}",
       "line 1, column 27: \"style\" must be objc, swift or codable, not \"java\""},
      {"the style's label", "{\"style\": \"Swift (HandyJSON)\"}",
       "line 1, column 11: \"style\" must be objc, swift or codable, not \"Swift (HandyJSON)\""},
      {"a style as a list", "{\"style\": [\"objc\"]}", "line 1, column 11: \"style\" must be objc, swift or codable"},
      {"a prefix as a number", "{\"prefix\": 1}", "line 1, column 12: \"prefix\" must be a text in double quotes"},
      {"a text as an object", "{\"author\": {\"name\": \"Ann\"}}",
       "line 1, column 12: \"author\" must be a text in double quotes"},
      {"a control character in a key", "{\"a\\nb\": 1}", "line 1, column 2: unknown key \"a\\nb\"; the keys are "
       "style, prefix, validNames, allElements, mergeClasses, idiomaticNames, specificTypes, maps, enums, required, "
       "nullability, author, let, public, conformances"},
  };
  for (const auto& row : rows) EXPECT_EQ(problemOf(row.text), row.problem) << row.what;
}

TEST(SavedChoices, ProblemsInChineseAndWithTheFile) {
  EXPECT_EQ(problemOf("{\"let\": true,}", TextLanguage::Chinese), "第 1 行第 14 列：逗号后不能直接结束");
  EXPECT_EQ(problemOf("{\"public\": 1}", TextLanguage::Chinese), "第 1 行第 12 列：\"public\" 应为 true 或 false");
  // The bad word is placed at column 19, inside the list; the value below that is no list at all
  // is placed at column 18, where the value starts.
  EXPECT_EQ(problemOf("{\"conformances\": [\"X\"]}", TextLanguage::Chinese),
            "第 1 行第 19 列：\"conformances\" 只能取 Equatable、Hashable、Sendable、Identifiable，不能是 \"X\"");
  EXPECT_EQ(problemOf("{\"conformances\": true}", TextLanguage::Chinese),
            "第 1 行第 18 列：\"conformances\" 应为列表，其中的词取自 Equatable、Hashable、Sendable、Identifiable");
  EXPECT_EQ(problemOf("{\"style\": \"java\"}", TextLanguage::Chinese),
            "第 1 行第 11 列：\"style\" 应为 objc、swift 或 codable，不能是 \"java\"");
  EXPECT_EQ(problemOf("{\"let\": true, \"let\": true}", TextLanguage::Chinese), "第 1 行第 15 列：\"let\" 出现了两次");
  EXPECT_EQ(problemOf("{\"author\": 2}", TextLanguage::Chinese), "第 1 行第 12 列：\"author\" 应为双引号括起的文本");
  // Compares only the beginning, since the rest of the message is the list of the remaining keys.
  EXPECT_TRUE(problemOf("{\"x\": 2}", TextLanguage::Chinese)
                  .starts_with("第 1 行第 2 列：未知的键 \"x\"；可用的键：style、prefix、validNames、"));

  // std::get throws if the text was accepted, so the test fails here rather than going on without
  // a problem to tell.
  const ChoicesProblem problem = std::get<ChoicesProblem>(readSavedChoices("{\"let\": 1}"));
  // The path goes in front of the same place and reason. English joins them with a colon, while
  // Chinese names the file as an options file and puts the path in quotation marks.
  EXPECT_EQ(fileProblemText("/home/ann/.quillmorph.json", problem, TextLanguage::English),
            "/home/ann/.quillmorph.json: line 1, column 9: \"let\" must be true or false");
  EXPECT_EQ(fileProblemText("/home/ann/.quillmorph.json", problem, TextLanguage::Chinese),
            "选项文件“/home/ann/.quillmorph.json”第 1 行第 9 列：\"let\" 应为 true 或 false");
}

// No option may take the name of the file's other keys.
TEST(SavedChoices, KeysAreDistinct) {
  for (const ConversionOption& option : conversionOptions()) {
    // Style and prefix are no rows of the option table but share one JSON object with them, so a
    // row of either name would give one key two meanings.
    EXPECT_NE(option.name, "style");
    EXPECT_NE(option.name, "prefix");
  }
}

}  // namespace
}  // namespace qm
