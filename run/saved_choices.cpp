// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/saved_choices.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>
#include <set>
#include <utility>
#include <vector>

#include "model/json_handler.h"
#include "model/json_reader.h"
#include "run/failure_text.h"

namespace qm {
namespace {

// Every option slot a user may choose: each flag's, each word's of a list.
template <class F>
void forEachUserOption(F&& f) {
  for (const ConversionOption& row : conversionOptions()) {
    // `option` is dereferenced for Flag rows alone; a list's slots come from its choices, and a
    // row with neither calls nothing.
    if (row.kind == OptionKind::Flag) f(*row.option);
    for (const OptionChoice& choice : row.choices) f(choice.option);
  }
}

// The enum's value is the index into SavedChoices::options, so it must stay below kOptionCount,
// where over() stops.
std::size_t slot(Option option) { return static_cast<std::size_t>(option); }

// --- Reading ---------------------------------------------------------------

// One member of the file's object as it stands: its key, where the key and
// the value start, and the value as far as a choice can be one.
struct Member {
  // Other stands for a number, null or an object. A list is a List whatever it holds; otherElement
  // tells whether an element is no string.
  enum class Kind { Bool, String, List, Other };
  std::string key;
  // Both offsets count bytes in the text given to membersOf, and point at the token's first byte,
  // for a string its opening quote.
  std::uint64_t keyOffset = 0;
  std::uint64_t valueOffset = 0;
  Kind kind = Kind::Other;
  bool flag = false;
  std::string text;
  std::vector<std::pair<std::string, std::uint64_t>> words;  // a list's strings, with their offsets
  std::optional<std::uint64_t> otherElement;                 // a list's first element that is no string
};

// Gathers the members of the top-level object. The parser is fed one byte
// at a time, so that `start` (set by the feeding loop at the first byte of
// each token the handler waits for) is the place of the key, the value or
// the element an event is about; a settings file is small.
class MemberHandler : public JsonHandlerBase {
 public:
  std::vector<Member> members;
  // The next byte that is neither white space nor a separator starts the
  // token waited for.
  bool awaiting = false;
  // Holds until the next awaited token begins. A number's event comes with the byte after it, so
  // `awaiting` stays false meanwhile and `start` still names the number's first digit or sign.
  std::uint64_t start = 0;

  bool on_document_begin(ErrorCode&) { return true; }
  bool on_document_end(ErrorCode&) { return true; }
  bool on_object_begin(ErrorCode&) { return open(Member::Kind::Other); }
  bool on_object_end(std::size_t, ErrorCode&) { return close(); }
  bool on_array_begin(ErrorCode&) { return open(Member::Kind::List); }
  bool on_array_end(std::size_t, ErrorCode&) { return close(); }
  // Fed a byte at a time, a key or string arrives in parts; text_ collects them until on_key or
  // on_string brings the last.
  bool on_key_part(StringView part, std::size_t, ErrorCode&) {
    text_.append(part.data(), part.size());
    return true;
  }
  bool on_key(StringView last, std::size_t, ErrorCode&) {
    text_.append(last.data(), last.size());
    // At depth 1 the key is one of the top-level object's; keys of nested objects are read past
    // and dropped.
    if (depth_ == 1) {
      members.push_back({});
      members.back().key = std::move(text_);
      members.back().keyOffset = start;
      awaiting = true;
    }
    // text_ may have been moved from, which leaves its content unspecified; clearing makes it
    // empty for the next key or string.
    text_.clear();
    return true;
  }
  bool on_string_part(StringView part, std::size_t, ErrorCode&) {
    text_.append(part.data(), part.size());
    return true;
  }
  bool on_string(StringView last, std::size_t, ErrorCode&) {
    text_.append(last.data(), last.size());
    // Depth 1 is a member's own value, depth 2 an element of its list. A string at depth 2 inside
    // an object, or deeper, is dropped.
    if (depth_ == 1) {
      value(Member::Kind::String).text = std::move(text_);
    } else if (depth_ == 2 && members.back().kind == Member::Kind::List) {
      members.back().words.emplace_back(std::move(text_), start);
      awaiting = true;
    }
    text_.clear();
    return true;
  }
  bool on_number_part(StringView, ErrorCode&) { return true; }
  bool on_int64(std::int64_t, StringView, ErrorCode&) { return scalar(); }
  bool on_uint64(std::uint64_t, StringView, ErrorCode&) { return scalar(); }
  bool on_double(double, StringView, ErrorCode&) { return scalar(); }
  bool on_bool(bool on, ErrorCode&) {
    if (depth_ == 1) {
      value(Member::Kind::Bool).flag = on;
      return true;
    }
    return scalar();
  }
  bool on_null(ErrorCode&) { return scalar(); }
  bool on_comment_part(StringView, ErrorCode&) { return true; }
  bool on_comment(StringView, ErrorCode&) { return true; }

 private:
  // The value of the last member, of this kind, ended.
  Member& value(Member::Kind kind) {
    // on_key has already added the member this value belongs to, so back() is that member; this
    // holds because the top level is an object.
    Member& member = members.back();
    member.kind = kind;
    member.valueOffset = start;
    awaiting = true;
    return member;
  }
  // Counts the container before looking at the depth: 1 is the top-level object, 2 a member's
  // value, 3 an element of a list or a value in a nested object.
  bool open(Member::Kind kind) {
    ++depth_;
    if (depth_ == 1) {
      awaiting = true;
    } else if (depth_ == 2) {
      Member& member = members.back();
      member.kind = kind;
      member.valueOffset = start;
      // The elements of a list need their places; inside an object nothing does, and the value's
      // own offset is already stored.
      awaiting = kind == Member::Kind::List;
    } else if (depth_ == 3) {
      elementIsNoString();
    }
    return true;
  }
  bool close() {
    --depth_;
    // Back at depth 1 the next key is awaited, at depth 2 the next element. This also makes up for
    // a closing bracket that was itself taken for the awaited token, as in `[]`.
    if (depth_ == 1 || depth_ == 2) awaiting = true;
    return true;
  }
  bool scalar() {
    if (depth_ == 1) value(Member::Kind::Other);
    else if (depth_ == 2) elementIsNoString();
    return true;
  }
  void elementIsNoString() {
    Member& member = members.back();
    // Keeps the first such element, so the problem is told where the list first goes wrong. In
    // `{"a": ["x", 1, 2]}` that is offset 12, the `1`.
    if (member.kind == Member::Kind::List && !member.otherElement) member.otherElement = start;
    // When open() calls this the depth is already 3, and what the element contains must not move
    // `start`; close() sets `awaiting` again at its end.
    awaiting = depth_ == 2;
  }

  int depth_ = 0;
  std::string text_;
};

// The members of a text that is known to be a JSON object.
std::vector<Member> membersOf(std::string_view text) {
  boost::json::parse_options options;
  // Boost's default limit is 32 levels. Reaching the limit here would end the loop with an error
  // that is not passed on, and the members after that point would be left out.
  options.max_depth = kMaxJsonDepth;
  boost::json::basic_parser<MemberHandler> parser(options);
  MemberHandler& handler = parser.handler();
  boost::json::error_code error;
  for (std::size_t i = 0; i < text.size() && !error; ++i) {
    const char c = text[i];
    // Runs before the byte is parsed, since the parser may raise the token's event on that same
    // byte, as it does for `{` and `[`, and the handler then reads `start`.
    if (handler.awaiting && !isJsonSpace(static_cast<unsigned char>(c)) && c != ':' && c != ',') {
      handler.start = i;
      handler.awaiting = false;
    }
    parser.write_some(true, &c, 1, error);
  }
  // With `more` false this tells the parser that the text has ended.
  if (!error) parser.write_some(false, nullptr, 0, error);
  return std::move(handler.members);
}

// The problem of one member, or its choice laid into `choices`.
std::optional<ChoicesProblem> readMember(const Member& member, SavedChoices& choices, std::string_view text) {
  const auto problem = [&](ChoicesProblem::Kind kind, std::uint64_t offset, std::string word = {}) {
    return ChoicesProblem{kind, positionOf(text, offset), {}, member.key, std::move(word)};
  };
  const auto wrongType = [&] {
    // Points at the list's first element that is no string if there is one, otherwise at the
    // value: for `["x", 1]` at the `1`, for `true` in place of a list at `true`.
    return problem(ChoicesProblem::Kind::WrongType, member.otherElement.value_or(member.valueOffset));
  };
  // `style` and `prefix` are handled by name ahead of the table; keys() likewise puts them in
  // front of its rows.
  if (member.key == "style") {
    if (member.kind != Member::Kind::String) return wrongType();
    choices.style = findOutputStyle(member.text);
    if (!choices.style) return problem(ChoicesProblem::Kind::UnknownStyle, member.valueOffset, member.text);
    return std::nullopt;
  }
  if (member.key == "prefix") {
    if (member.kind != Member::Kind::String) return wrongType();
    choices.prefix = member.text;
    return std::nullopt;
  }
  const ConversionOption* row = findConversionOption(member.key);
  if (!row) return problem(ChoicesProblem::Kind::UnknownKey, member.keyOffset);
  switch (row->kind) {
    case OptionKind::Flag:
      if (member.kind != Member::Kind::Bool) return wrongType();
      // A false is stored as a choice made, not as an empty slot, so that over() lets it switch
      // off an option chosen in the lower set.
      choices.options[slot(*row->option)] = member.flag;
      return std::nullopt;
    case OptionKind::Choices:
      if (member.kind != Member::Kind::List || member.otherElement) return wrongType();
      // A list settles all of its row's words, named or not. With words a and b, `["b"]` stores a
      // = false and b = true, and `[]` stores false for both, so a list replaces a lower one
      // whole.
      for (const OptionChoice& choice : row->choices) choices.options[slot(choice.option)] = false;
      for (const auto& [word, offset] : member.words) {
        const OptionChoice* found = nullptr;
        for (const OptionChoice& choice : row->choices)
          if (choice.word == word) found = &choice;
        if (!found) return problem(ChoicesProblem::Kind::UnknownWord, offset, word);
        // A word given twice sets the same slot again and changes nothing.
        choices.options[slot(found->option)] = true;
      }
      return std::nullopt;
    case OptionKind::Text:
      if (member.kind != Member::Kind::String) return wrongType();
      // The key is the row's address, not its name; savedChoicesText looks it up with the address
      // of a row of conversionOptions().
      choices.texts[row] = member.text;
      return std::nullopt;
  }
  return wrongType();
}

// --- Texts -------------------------------------------------------------------

std::string quoted(std::string_view text) { return "\"" + printableName(text) + "\""; }

// "a, b or c" and "a、b 或 c"; without orBeforeLast, "a, b, c" and "a、b、c".
std::string joined(const std::vector<std::string_view>& words, TextLanguage language, bool orBeforeLast) {
  const bool chinese = language == TextLanguage::Chinese;
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Of three words, i = 1 gets the comma and i = 2 the "or"; of two, i = 1 is already the last,
    // so no comma appears.
    if (i > 0) text += orBeforeLast && i + 1 == words.size() ? (chinese ? " 或 " : " or ") : (chinese ? "、" : ", ");
    text += words[i];
  }
  return text;
}

std::vector<std::string_view> styleIds() {
  std::vector<std::string_view> ids;
  for (const OutputStyle& style : outputStyles()) ids.push_back(style.id);
  return ids;
}

std::vector<std::string_view> keys() {
  std::vector<std::string_view> names{"style", "prefix"};
  for (const ConversionOption& row : conversionOptions()) names.push_back(row.name);
  return names;
}

std::vector<std::string_view> wordsOf(const ConversionOption& row) {
  std::vector<std::string_view> words;
  for (const OptionChoice& choice : row.choices) words.push_back(choice.word);
  return words;
}

// What the member `key` must hold.
std::string wantedText(std::string_view key, TextLanguage language) {
  const bool chinese = language == TextLanguage::Chinese;
  const std::string name = quoted(key);
  if (key == "style") return name + (chinese ? " 应为 " : " must be ") + joined(styleIds(), language, true);
  // `prefix` has its own branch in readMember, and Text rows hold a string as it does; both fall
  // through to the last sentence.
  const ConversionOption* row = findConversionOption(key);
  if (row && row->kind == OptionKind::Flag) return name + (chinese ? " 应为 true 或 false" : " must be true or false");
  if (row && row->kind == OptionKind::Choices)
    return name + (chinese ? " 应为列表，其中的词取自 " : " must be a list of words from ") +
           joined(wordsOf(*row), language, false);
  return name + (chinese ? " 应为双引号括起的文本" : " must be a text in double quotes");
}

std::string reasonOf(const ChoicesProblem& problem, TextLanguage language) {
  const bool chinese = language == TextLanguage::Chinese;
  switch (problem.kind) {
    case ChoicesProblem::Kind::Syntax:
      return reasonText(problem.syntax, language);
    case ChoicesProblem::Kind::UnknownKey:
      return (chinese ? "未知的键 " : "unknown key ") + quoted(problem.key) + (chinese ? "；可用的键：" : "; the keys are ") +
             joined(keys(), language, false);
    case ChoicesProblem::Kind::RepeatedKey:
      return quoted(problem.key) + (chinese ? " 出现了两次" : " is given twice");
    case ChoicesProblem::Kind::WrongType:
      return wantedText(problem.key, language);
    case ChoicesProblem::Kind::UnknownStyle:
      // Adds the refused word to the sentence for a wrong type, giving "must be objc, swift or
      // codable, not" and the word in quotes.
      return wantedText(problem.key, language) + (chinese ? "，不能是 " : ", not ") + quoted(problem.word);
    case ChoicesProblem::Kind::UnknownWord: {
      // A problem carries the key's text rather than its row, so the row is looked up again for
      // its words.
      const ConversionOption* row = findConversionOption(problem.key);
      return quoted(problem.key) + (chinese ? " 只能取 " : " takes ") +
             (row ? joined(wordsOf(*row), language, false) : std::string()) + (chinese ? "，不能是 " : ", not ") +
             quoted(problem.word);
    }
  }
  return {};
}

// serialize adds the quotes and the escapes JSON needs, so a text holding a quote or a backslash
// reads back unchanged.
std::string jsonString(std::string_view text) {
  return boost::json::serialize(boost::json::string_view(text.data(), text.size()));
}

}  // namespace

SavedChoices over(SavedChoices lower, const SavedChoices& upper) {
  if (upper.style) lower.style = upper.style;
  if (upper.prefix) lower.prefix = upper.prefix;
  // Tests whether the slot holds a choice, not whether it is true: an upper false replaces a lower
  // true, and an empty slot leaves the lower one alone.
  for (std::size_t i = 0; i < kOptionCount; ++i)
    if (upper.options[i]) lower.options[i] = upper.options[i];
  for (const auto& [row, text] : upper.texts) lower.texts[row] = text;
  return lower;
}

// Lays the choices over a set in which style, prefix, user options and texts are all given, so
// savedChoicesText of the result writes a member for each row.
SavedChoices completed(const SavedChoices& choices) {
  SavedChoices defaults;
  defaults.style = &defaultOutputStyle();
  defaults.prefix = "";
  forEachUserOption([&](Option option) { defaults.options[slot(option)] = false; });
  for (const ConversionOption& row : conversionOptions())
    if (row.kind == OptionKind::Text) defaults.texts[&row] = "";
  return over(std::move(defaults), choices);
}

ConversionSettings settingsOf(const SavedChoices& choices) {
  ConversionSettings settings;
  if (choices.style) settings.style = choices.style;
  forEachUserOption([&](Option option) {
    // An option not chosen and one chosen as false come out the same here; the difference matters
    // only while sets are laid over each other.
    if (choices.options[slot(option)].value_or(false)) settings.options.add(option);
  });
  // The row's `text` is a pointer to a member of ConversionSettings, so the table decides which
  // field receives the text.
  for (const auto& [row, text] : choices.texts) settings.*row->text = text;
  return settings;
}

std::string prefixOf(const SavedChoices& choices) { return choices.prefix.value_or(""); }

ChoicesRead readSavedChoices(std::string_view file) {
  // Parsing, membersOf and positionOf all work on this same view, so their offsets agree and a
  // byte-order mark does not shift the column.
  const std::string_view text = withoutByteOrderMark(file);
  // The run's own reader judges the JSON, so that a broken file is told in
  // the words a broken document is.
  const JsonParseResult parsed = parseJson(text);
  if (const auto* error = std::get_if<JsonParseError>(&parsed))
    return ChoicesProblem{ChoicesProblem::Kind::Syntax, positionOf(text, error->offset), error->reason, {}, {}};
  const JsonDocument& document = std::get<JsonDocument>(parsed);
  // membersOf depends on this check: in a top-level array, a string at depth 1 would ask for the
  // last member when there is none.
  if (!document.root().isObject())
    return ChoicesProblem{ChoicesProblem::Kind::Syntax, positionOf(text, document.rootOffset()),
                          JsonErrorReason::NotAnObject, {}, {}};

  SavedChoices choices;
  std::set<std::string, std::less<>> seen;
  for (const Member& member : membersOf(text)) {
    // Checked before the member is read, so a second appearance is told as a repeat even if its
    // value is wrong too. Members go in file order, and the first problem ends the reading with no
    // choices returned.
    if (!seen.insert(member.key).second)
      return ChoicesProblem{ChoicesProblem::Kind::RepeatedKey, positionOf(text, member.keyOffset), {}, member.key, {}};
    if (auto problem = readMember(member, choices, text)) return std::move(*problem);
  }
  return choices;
}

std::string problemText(const ChoicesProblem& problem, TextLanguage language) {
  const std::string line = std::to_string(problem.position.line);
  const std::string column = std::to_string(problem.position.column);
  if (language == TextLanguage::Chinese) return "第 " + line + " 行第 " + column + " 列：" + reasonOf(problem, language);
  return "line " + line + ", column " + column + ": " + reasonOf(problem, language);
}

std::string fileProblemText(std::string_view file, const ChoicesProblem& problem, TextLanguage language) {
  if (language == TextLanguage::Chinese) return "选项文件“" + std::string(file) + "”" + problemText(problem, language);
  return std::string(file) + ": " + problemText(problem, language);
}

std::string savedChoicesText(const SavedChoices& choices) {
  std::vector<std::string> members;
  // `value` must already be JSON text; only the key is quoted here.
  const auto add = [&members](std::string_view key, const std::string& value) {
    members.push_back("  " + jsonString(key) + ": " + value);
  };
  if (choices.style) add("style", jsonString(choices.style->id));
  if (choices.prefix) add("prefix", jsonString(*choices.prefix));
  for (const ConversionOption& row : conversionOptions()) {
    switch (row.kind) {
      case OptionKind::Flag:
        // The condition asks whether a choice was made, so a chosen false is written and an option
        // left open is not.
        if (const auto on = choices.options[slot(*row.option)]) add(row.name, *on ? "true" : "false");
        break;
      case OptionKind::Choices: {
        bool given = false;
        std::string list;
        for (const OptionChoice& choice : row.choices) {
          const auto on = choices.options[slot(choice.option)];
          // One slot that holds a choice is enough to write the list. All false gives `[]`, which
          // reads back as none chosen; all empty leaves the key out. The words come in the table's
          // order.
          given = given || on.has_value();
          if (on.value_or(false)) list += (list.empty() ? "" : ", ") + jsonString(choice.word);
        }
        if (given) add(row.name, "[" + list + "]");
        break;
      }
      case OptionKind::Text:
        if (const auto found = choices.texts.find(&row); found != choices.texts.end())
          add(row.name, jsonString(found->second));
        break;
    }
  }
  std::string text = "{\n";
  // JSON allows no comma after the last member. Without members the text is an empty object over
  // two lines, which readSavedChoices takes as no choices.
  for (std::size_t i = 0; i < members.size(); ++i) text += members[i] + (i + 1 < members.size() ? ",\n" : "\n");
  return text + "}\n";
}

}  // namespace qm
