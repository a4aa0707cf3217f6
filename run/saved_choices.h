// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "generate/warning_text.h"
#include "model/json_error.h"
#include "model/options.h"
#include "run/conversion_options.h"
#include "run/conversion_run.h"
#include "run/json_text.h"
#include "run/output_style.h"

namespace qm {

// The choices a user makes for a run beside the text and the class name,
// as a settings file holds them: the style, the prefix and the options.
// Each may be given or not: a file names only what it sets, and of the
// layers of choices (the user's file, the project's, the command line's
// flags) the upper one's given choices win over the lower one's.
//
// The file is a JSON object keyed by the options' API names (the table's
// `name`), beside "style" (a style id) and "prefix":
//   { "style": "swift", "prefix": "XY", "public": true, "let": true,
//     "conformances": ["Hashable", "Sendable"], "author": "Ann" }
// A flag is true or false, a list of choices an array of its words (all of
// the list: the words not named are off), a text a string.
struct SavedChoices {
  const OutputStyle* style = nullptr;  // null: not given
  std::optional<std::string> prefix;
  // By Option: each flag's option and each word's of a list, when given.
  std::array<std::optional<bool>, kOptionCount> options{};
  // The texts given, by their row.
  std::map<const ConversionOption*, std::string> texts;

  bool operator==(const SavedChoices&) const = default;
};

// `upper`'s given choices over `lower`'s: what a layer names wins, what it
// leaves out comes from below.
SavedChoices over(SavedChoices lower, const SavedChoices& upper);

// Every choice given: `choices` over the defaults (the default style, no
// prefix, every option off, every text empty). What a window or a page
// shows after it read a file, which sets every control.
SavedChoices completed(const SavedChoices& choices);

// The run's settings and prefix the choices make, the defaults for what
// they do not give. Options are joined as the run joins them, each with
// what it implies, only once every layer has been laid: a lower layer's
// option taken back above takes back nothing it implied.
ConversionSettings settingsOf(const SavedChoices& choices);
std::string prefixOf(const SavedChoices& choices);

// Why a settings file cannot be used, and where.
struct ChoicesProblem {
  enum class Kind {
    Syntax,        // not JSON, or no object at the top: `syntax` says why
    UnknownKey,    // `key` is no choice's name
    RepeatedKey,   // `key` stands twice
    WrongType,     // `key`'s value is not of its kind
    UnknownStyle,  // "style" names no style: `word`
    UnknownWord,   // a list names `word`, which is none of its words
  };
  Kind kind = Kind::Syntax;
  TextPosition position;  // of the failing character, the key, or the value
  JsonErrorReason syntax{};
  std::string key;
  std::string word;
  bool operator==(const ChoicesProblem&) const = default;
};

using ChoicesRead = std::variant<SavedChoices, ChoicesProblem>;

// Reads a settings file's text (UTF-8, a leading byte-order mark dropped).
// Strict JSON as the run reads a document, with its failure's place and
// reason; then every member must be a known choice of its kind, once.
ChoicesRead readSavedChoices(std::string_view text);

// Where and why, in the words of the front end:
// `line 3, column 5: unknown key "publik"` or `第 3 行第 5 列：未知的键 "publik"`.
std::string problemText(const ChoicesProblem& problem, TextLanguage language);

// The same after the file's name: `FILE: line 3, column 5: ...`, or
// `选项文件“FILE”第 3 行第 5 列：...`.
std::string fileProblemText(std::string_view file, const ChoicesProblem& problem, TextLanguage language);

// The file's text for the given choices: one member a line, in the order
// style, prefix, then the table's, and a line end after the closing brace.
// readSavedChoices reads it back to the same choices.
std::string savedChoicesText(const SavedChoices& choices);

}  // namespace qm
