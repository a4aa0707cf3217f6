// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/json_error_text.h"

namespace qm {

// Turns a JSON failure into one line of Chinese text for the user: failureText puts the line and
// column in front of the wording that reasonText picks for the reason.
QString reasonText(JsonErrorReason reason) {
  switch (reason) {
    case JsonErrorReason::EmptyText:
      return QStringLiteral("没有 JSON 内容");
    case JsonErrorReason::UnexpectedEnd:
      return QStringLiteral("文本在值的中间结束");
    case JsonErrorReason::UnterminatedString:
      return QStringLiteral("字符串缺少结尾的双引号");
    case JsonErrorReason::ExpectedValue:
      return QStringLiteral("此处应为一个值");
    case JsonErrorReason::ExpectedKey:
      return QStringLiteral("此处应为双引号括起的键");
    case JsonErrorReason::ExpectedColon:
      return QStringLiteral("键后缺少冒号");
    case JsonErrorReason::ExpectedCommaOrBrace:
      return QStringLiteral("缺少逗号或右花括号");
    case JsonErrorReason::ExpectedCommaOrBracket:
      return QStringLiteral("缺少逗号或右方括号");
    case JsonErrorReason::TrailingComma:
      return QStringLiteral("逗号后不能直接结束");
    case JsonErrorReason::InvalidEscape:
      return QStringLiteral("无效的转义序列");
    case JsonErrorReason::InvalidUtf8:
      return QStringLiteral("不是有效的 UTF-8 字符");
    case JsonErrorReason::LoneSurrogate:
      return QStringLiteral("\\u 转义的代理项不成对");
    case JsonErrorReason::ControlCharacter:
      return QStringLiteral("字符串中有未转义的控制字符");
    case JsonErrorReason::InvalidNumber:
      return QStringLiteral("无效的数字");
    case JsonErrorReason::InvalidLiteral:
      return QStringLiteral("无效的字面量，应为 true、false 或 null");
    case JsonErrorReason::TooDeep:
      // The number comes from kMaxJsonDepth, so the message follows the limit when that constant
      // changes.
      return QStringLiteral("嵌套超过 %1 层").arg(kMaxJsonDepth);
    case JsonErrorReason::ExtraData:
      return QStringLiteral("JSON 值之后还有多余的内容");
    // runConversion gives this reason to text that did parse but whose root is, say, an array.
    case JsonErrorReason::NotAnObject:
      return QStringLiteral("顶层必须是 JSON 对象");
  }
  // A value that matches no case ends here as an empty string; without a default label, compilers
  // can warn about an enumerator left out.
  return {};
}

QString failureText(const TextPosition& position, JsonErrorReason reason) {
  // Each arg() fills the lowest marker left, so the order must stay line, column, reason: 2, 5 and
  // TrailingComma give "第 2 行第 5 列：逗号后不能直接结束".
  return QStringLiteral("第 %1 行第 %2 列：%3").arg(position.line).arg(position.column).arg(reasonText(reason));
}

}  // namespace qm
