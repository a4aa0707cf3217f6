// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/warning_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdio>

#include "generate/sdk_names.h"

namespace qm {

// Turns name and type warnings into one line of text each, in English or Chinese, and counts them
// into a Chinese title. Both warningText overloads take the same path: place writes where the
// warning points, with the fixed words that wording picks, and the reason function for that
// language and warning type completes the sentence. Class names, property names and JSON keys go
// through printableName, directly or by way of quoted, before they join a line. It walks the text
// one code point at a time and writes an escape for whatever would break the line or stay unseen.
std::string printableName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t i = 0;
  char escaped[16];
  while (i < text.size()) {
    utf8proc_int32_t cp = 0;
    const auto len = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    // Bytes that are not valid UTF-8 are shown one at a time, so the byte FF becomes \xFF and
    // decoding starts again at the next byte. Stepping by one here matters: len is negative on an
    // error, and adding it to i would move the walk backwards.
    if (len <= 0) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(bytes[i]));
      out += escaped;
      ++i;
      continue;
    }
    const auto category = utf8proc_category(cp);
    // The backslash is doubled so that escapes stay unambiguous: a line feed shows as \n, while a
    // key holding a backslash and the letter n shows as \\n. The quote is escaped because quoted
    // puts the result between quotes.
    if (cp == '\\' || cp == '"') {
      out.push_back('\\');
      out.push_back(static_cast<char>(cp));
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
               category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
               (category == UTF8PROC_CATEGORY_ZS && cp != ' ')) {
      std::snprintf(escaped, sizeof escaped, "\\u{%X}", static_cast<unsigned>(cp));
      out += escaped;
    } else {
      // Copies the character's own bytes from the input, so printable text beyond ASCII comes
      // through unchanged.
      out.append(text.substr(i, static_cast<std::size_t>(len)));
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}

namespace {

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += printableName(text);
  out += '"';
  return out;
}

// A class name of the SDK's: Swift's would hide the type from the rest of
// the user's module, Objective-C's clashes with the declaration (or is
// replaced by the macro).
std::string sdkReason(const NameIssue& issue, TextLanguage language) {
  if (!issue.sdk) return {};
  // This text must not be empty, since the Chinese wording reads its first byte to decide on the
  // blank: a byte below 0x80 is ASCII and gets one, a byte of a Chinese character does not.
  const std::string what =
      describeSdkName(issue.sdk->language, issue.sdk->found, printableName(issue.detail), language);
  const bool swift = issue.sdk->language != NameLanguage::ObjectiveC;
  if (language == TextLanguage::English) return (swift ? "hides " : "clashes with ") + what;
  // A blank between Chinese and Latin words only: 与 Foundation 的…, 与宏 EOF.
  const std::string_view gap = static_cast<unsigned char>(what.front()) < 0x80 ? " " : "";
  // The Objective-C wording encloses the name between two words, the Swift one only precedes it.
  // Wrapping gap in a std::string is what makes the chain a string concatenation, as the
  // conditional before it yields a plain character pointer.
  return (swift ? "遮蔽了" : "与") + std::string(gap) + what + (swift ? "" : " 冲突");
}

// Each reason continues the line after the place and its separator, so it has no capital and no
// full stop. The detail is quoted where it is a character, a word or a JSON key, and bare where it
// is an identifier. A new NameProblem needs a case here and in chineseReason; without one the line
// would end at the separator.
std::string englishReason(const NameIssue& issue) {
  const std::string detail = quoted(issue.detail);
  switch (issue.problem) {
    case NameProblem::Empty:
      return "the name is empty";
    case NameProblem::BadCharacter:
      return detail + " cannot stand in an identifier";
    case NameProblem::BadFirst:
      return "an identifier cannot start with " + detail;
    case NameProblem::Keyword:
      return "is a keyword";
    case NameProblem::Macro:
      return "is a macro of the compiler or its headers";
    case NameProblem::NSObjectMember:
      return "clashes with NSObject's " + printableName(issue.detail);
    case NameProblem::OwnershipRule:
      return "starts with the word " + detail + ", which ARC keeps for methods that return owned objects";
    case NameProblem::UsedName:
      return "hides " + printableName(issue.detail) + ", which the generated code uses";
    case NameProblem::SdkName:
      return sdkReason(issue, TextLanguage::English);
    case NameProblem::Duplicate:
      return "declared twice, also for JSON key " + detail;
    case NameProblem::SameSetter:
      return "has the same setter as the property of JSON key " + detail;
    // A property called name is synthesized with the instance variable _name, so a second property
    // called _name runs into it. The detail quoted here is the JSON key of the first one.
    case NameProblem::SameIvar:
      return "is the instance variable of the property of JSON key " + detail + ", so it cannot be synthesized";
  }
  return {};
}

std::string chineseReason(const NameIssue& issue) {
  const std::string detail = quoted(issue.detail);
  switch (issue.problem) {
    case NameProblem::Empty:
      return "名称为空";
    case NameProblem::BadCharacter:
      return "标识符中不能有 " + detail;
    case NameProblem::BadFirst:
      return "标识符不能以 " + detail + " 开头";
    case NameProblem::Keyword:
      return "是关键字";
    case NameProblem::Macro:
      return "是编译器或头文件定义的宏";
    case NameProblem::NSObjectMember:
      return "与 NSObject 的 " + printableName(issue.detail) + " 冲突";
    case NameProblem::OwnershipRule:
      return "以单词 " + detail + " 开头，ARC 把它留给返回持有对象的方法";
    case NameProblem::UsedName:
      return "遮蔽了生成代码用到的 " + printableName(issue.detail);
    case NameProblem::SdkName:
      return sdkReason(issue, TextLanguage::Chinese);
    case NameProblem::Duplicate:
      return "重复声明，JSON 键 " + detail + " 也声明为此名称";
    case NameProblem::SameSetter:
      return "与 JSON 键 " + detail + " 的属性的 setter 相同";
    case NameProblem::SameIvar:
      return "是 JSON 键 " + detail + " 的属性的实例变量，无法合成";
  }
  return {};
}

// The fixed words around a warning's place and reason, per language.
struct Wording {
  std::string_view lead;        // before the place
  std::string_view keyOpen;     // a property's JSON key, when it differs from the name
  std::string_view sourceOpen;  // a class's key or typed name, when it differs from the name
  std::string_view close;       // after either
  std::string_view separator;   // between the place and the reason
};

// The pieces are given by position, in the order of Wording's fields. With the English ones, a
// property ID whose key is id gives: warning: Root.ID (JSON key "id"): and then the reason.
constexpr Wording kEnglish{"warning: ", " (JSON key ", " (from ", ")", ": "};
constexpr Wording kChinese{"", "（JSON 键 ", "（来自 ", "）", "："};

// The reference is to a constant with static lifetime, so callers may hold it. A value outside the
// enumerators gets the English words.
const Wording& wording(TextLanguage language) {
  switch (language) {
    case TextLanguage::English:
      return kEnglish;
    case TextLanguage::Chinese:
      return kChinese;
  }
  return kEnglish;
}

// Where a warning points: the class, and the property with its JSON key
// when the two differ, or else where the class came from.
std::string place(const Wording& words, std::string_view className, const std::string* propertyName,
                  std::string_view key) {
  std::string line(words.lead);
  line += printableName(className);
  // A null propertyName means the warning is about the class itself, and key is then what the
  // class came from rather than a property's key.
  if (propertyName) {
    line += '.';
    line += printableName(*propertyName);
    // The raw strings are compared, not their printable forms, so the key is shown exactly when
    // the property needs a mapping to it.
    if (*propertyName != key) line.append(words.keyOpen).append(quoted(key)).append(words.close);
  } else if (className != key) {
    line.append(words.sourceOpen).append(quoted(key)).append(words.close);
  }
  line += words.separator;
  return line;
}

std::string_view kindName(ValueKind kind, TextLanguage language) {
  const bool english = language == TextLanguage::English;
  switch (kind) {
    case ValueKind::Null: return english ? "null" : "空值";
    case ValueKind::Bool: return english ? "boolean" : "布尔值";
    // To whoever reads a warning, an integer beyond 2^63 is an integer.
    case ValueKind::Integer:
    case ValueKind::LargeInteger: return english ? "integer" : "整数";
    case ValueKind::Double: return english ? "decimal" : "小数";
    case ValueKind::String: return english ? "text" : "文本";
    case ValueKind::Object: return english ? "object" : "对象";
    case ValueKind::Array: return english ? "array" : "数组";
  }
  return {};
}

// Kinds appear in the order in which forEach visits them, with a separator before each one but the
// first; an empty set gives an empty string.
std::string kindList(KindSet kinds, TextLanguage language) {
  std::string list;
  kinds.forEach([&](ValueKind kind) {
    if (!list.empty()) list += language == TextLanguage::English ? ", " : "、";
    list += kindName(kind, language);
  });
  return list;
}

// An enumeration's values as a list, each shown as a name is.
std::string valueList(const std::vector<std::string>& values, TextLanguage language) {
  std::string list;
  for (const std::string& value : values) {
    if (!list.empty()) list += language == TextLanguage::English ? ", " : "、";
    list += printableName(value);
  }
  return list;
}

// Depths of 2 and more share one wording. Mixed integers and texts at depth 2 read: holds elements
// of nested arrays of different kinds (integer, text), so it is declared to hold any value. Only
// MixedKinds and OnlyNull use the depth.
std::string englishReason(const TypeWarning& warning) {
  const std::string_view what = warning.depth == 0   ? "values"
                                : warning.depth == 1 ? "array elements"
                                                     : "elements of nested arrays";
  switch (warning.problem) {
    case TypeProblem::MixedKinds:
      return "holds " + std::string(what) + " of different kinds (" + kindList(warning.kinds, TextLanguage::English) +
             "), so it is declared to hold any value";
    case TypeProblem::OnlyNull:
      return "its " + std::string(what) + " were seen only as null, so it is declared to hold any value";
    case TypeProblem::NotFilled:
      return "MJExtension does not make " + printableName(warning.elementClass) +
             " objects inside nested arrays; they stay dictionaries";
    case TypeProblem::DateTime:
      return "every value is an RFC 3339 date-time, so it is declared as a date";
    case TypeProblem::Url:
      return "every value is an absolute URL, so it is declared as a URL";
    case TypeProblem::Uuid:
      return "every value is a UUID, so it is declared as a UUID";
    case TypeProblem::Map:
      return "its keys are data, not names, so it is declared as a dictionary";
    case TypeProblem::Enumeration:
      return "its few values repeat, so it is an extensible enumeration of " +
             valueList(warning.values, TextLanguage::English);
  }
  return {};
}

// Mirrors the English overload case by case, with the same three steps of depth, so the two have
// to change together.
std::string chineseReason(const TypeWarning& warning) {
  const std::string_view what = warning.depth == 0 ? "值" : warning.depth == 1 ? "数组元素" : "嵌套数组元素";
  switch (warning.problem) {
    case TypeProblem::MixedKinds:
      return std::string(what) + "的类型各不相同（" + kindList(warning.kinds, TextLanguage::Chinese) + "），声明为可存任意值";
    case TypeProblem::OnlyNull:
      return std::string(what) + "只见到空值，声明为可存任意值";
    case TypeProblem::NotFilled:
      return "MJExtension 不会把嵌套数组中的字典转换为 " + printableName(warning.elementClass) + " 对象";
    case TypeProblem::DateTime:
      return "每个值都是 RFC 3339 日期时间，声明为日期";
    case TypeProblem::Url:
      return "每个值都是绝对 URL，声明为 URL";
    case TypeProblem::Uuid:
      return "每个值都是 UUID，声明为 UUID";
    case TypeProblem::Map:
      return "键是数据而不是名称，声明为字典";
    case TypeProblem::Enumeration:
      return "少数几个值反复出现，声明为可扩展的枚举：" + valueList(warning.values, TextLanguage::Chinese);
  }
  return {};
}

}  // namespace

std::string warningText(const NameWarning& warning, TextLanguage language) {
  // The optional name becomes a pointer into the warning, or null for a warning about a class;
  // place only reads it during the call.
  std::string line = place(wording(language), warning.className,
                           warning.propertyName ? &*warning.propertyName : nullptr, warning.key);
  switch (language) {
    case TextLanguage::English:
      line += englishReason(warning.issue);
      break;
    case TextLanguage::Chinese:
      line += chineseReason(warning.issue);
      break;
  }
  return line;
}

std::string warningText(const TypeWarning& warning, TextLanguage language) {
  // A type warning belongs to a property in every case, so the pointer passed here is never null
  // and the class-only form of place is not reached.
  std::string line = place(wording(language), warning.className, &warning.propertyName, warning.key);
  switch (language) {
    case TextLanguage::English:
      line += englishReason(warning);
      break;
    case TextLanguage::Chinese:
      line += chineseReason(warning);
      break;
  }
  return line;
}

std::string warningTitle(const std::vector<NameWarning>& names, const std::vector<TypeWarning>& types) {
  // One vector holds both sorts of type warning. What isTypeDecision does not accept counts as a
  // problem, so the two counts add up to types.size() and the subtraction cannot wrap.
  const std::size_t decisions = static_cast<std::size_t>(
      std::count_if(types.begin(), types.end(), [](const TypeWarning& w) { return isTypeDecision(w.problem); }));
  const std::size_t problems = types.size() - decisions;
  std::vector<std::string> parts;
  if (!names.empty()) parts.push_back("名称警告：" + std::to_string(names.size()) + " 个名称无法编译");
  if (problems) parts.push_back("类型警告：" + std::to_string(problems) + " 个属性的类型不全由值定出");
  if (decisions) parts.push_back("类型推断：" + std::to_string(decisions) + " 项由值定出的类型");
  std::string title;
  // Parts with a count of zero were left out above, so the separator stands only between parts
  // that exist. With no name warnings and six type warnings, four of them decisions, the title has
  // two parts, with the counts 2 and 4.
  for (const std::string& part : parts) title += (title.empty() ? "" : "；") + part;
  return title;
}

}  // namespace qm
