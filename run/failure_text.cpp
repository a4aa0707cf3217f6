// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/failure_text.h"

#include <string_view>

namespace qm {
namespace {

// Both views point at string literals, so they outlive the function that returns them.
struct Wording {
  std::string_view chinese;
  std::string_view english;
};

// Without a default case, compilers that check switches over enumerations can warn when a new
// reason has no wording.
Wording wording(JsonErrorReason reason) {
  switch (reason) {
    case JsonErrorReason::EmptyText:
      return {"没有 JSON 内容", "there is no JSON text"};
    case JsonErrorReason::UnexpectedEnd:
      return {"文本在值的中间结束", "the text ends inside a value"};
    case JsonErrorReason::UnterminatedString:
      return {"字符串缺少结尾的双引号", "a string has no closing double quote"};
    case JsonErrorReason::ExpectedValue:
      return {"此处应为一个值", "a value is due here"};
    case JsonErrorReason::ExpectedKey:
      return {"此处应为双引号括起的键", "a key in double quotes is due here"};
    case JsonErrorReason::ExpectedColon:
      return {"键后缺少冒号", "a colon is missing after the key"};
    case JsonErrorReason::ExpectedCommaOrBrace:
      return {"缺少逗号或右花括号", "a comma or a closing brace is missing"};
    case JsonErrorReason::ExpectedCommaOrBracket:
      return {"缺少逗号或右方括号", "a comma or a closing bracket is missing"};
    case JsonErrorReason::TrailingComma:
      return {"逗号后不能直接结束", "a comma cannot come right before the end"};
    case JsonErrorReason::InvalidEscape:
      return {"无效的转义序列", "an invalid escape sequence"};
    case JsonErrorReason::InvalidUtf8:
      return {"不是有效的 UTF-8 字符", "bytes that are not valid UTF-8"};
    case JsonErrorReason::LoneSurrogate:
      return {"\\u 转义的代理项不成对", "a \\u escape of half a surrogate pair"};
    case JsonErrorReason::ControlCharacter:
      return {"字符串中有未转义的控制字符", "an unescaped control character in a string"};
    case JsonErrorReason::InvalidNumber:
      return {"无效的数字", "an invalid number"};
    case JsonErrorReason::InvalidLiteral:
      return {"无效的字面量，应为 true、false 或 null", "an invalid literal; true, false or null is due"};
    case JsonErrorReason::TooDeep:
      // The %d is no printf format: reasonText() looks for these two characters and puts
      // kMaxJsonDepth there. It replaces only the first, so each language holds it once.
      return {"嵌套超过 %d 层", "nested more than %d levels deep"};
    case JsonErrorReason::ExtraData:
      return {"JSON 值之后还有多余的内容", "more text after the JSON value"};
    // runConversion() gives this reason when Option::AllElements is off and the next one when it
    // is on, since an array of objects will then do as well.
    case JsonErrorReason::NotAnObject:
      return {"顶层必须是 JSON 对象", "the top level must be a JSON object"};
    case JsonErrorReason::NotObjects:
      return {"顶层必须是 JSON 对象或对象数组", "the top level must be an object or an array of objects"};
  }
  // Reached only by a value outside the cases above; reasonText() then returns an empty text.
  return {};
}

}  // namespace

// Any language but Chinese gets the English words. The wording is copied into a string because the
// depth limit may have to be written into it.
std::string reasonText(JsonErrorReason reason, TextLanguage language) {
  const Wording words = wording(reason);
  std::string text(language == TextLanguage::Chinese ? words.chinese : words.english);
  // The one reason that carries a number: the depth limit.
  if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(kMaxJsonDepth));
  return text;
}

std::string failureText(const TextPosition& position, JsonErrorReason reason, TextLanguage language) {
  const std::string line = std::to_string(position.line);
  const std::string column = std::to_string(position.column);
  if (language == TextLanguage::Chinese) return "第 " + line + " 行第 " + column + " 列：" + reasonText(reason, language);
  return "line " + line + ", column " + column + ": " + reasonText(reason, language);
}

}  // namespace qm
