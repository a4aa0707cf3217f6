// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the Qt-free conversion run (run/) until it is on main: the
// same names and the same console lines, built only from model/ and
// generate/. The binding is its only user; once run/ lands, the binding
// includes that instead and this file goes.
#pragma once

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/name_check.h"
#include "generate/namer.h"
#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "generate/valid_names.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace qm {

// One output style: its --style id, its label in the window and the
// language of its names.
struct Style {
  std::string_view id;
  std::string_view label;
  NameLanguage language;
};

inline constexpr std::array<Style, 2> kStyles{{
    {"objc", "Objective-C (MJExtension)", NameLanguage::ObjectiveC},
    {"swift", "Swift (HandyJSON)", NameLanguage::Swift},
}};

inline const Style* styleById(std::string_view id) {
  for (const Style& style : kStyles)
    if (style.id == id) return &style;
  return nullptr;
}

class Console {
 public:
  virtual ~Console() = default;
  virtual void appendMessage(std::string_view message) = 0;
};

class FileSink {
 public:
  enum class Result { Written, Skipped, Failed };
  virtual ~FileSink() = default;
  virtual Result save(std::string_view name, std::string text, Console& console) = 0;
};

// Keeps every file in memory, reporting each as the disk writer does: the
// export line carries `folderUrl` and the percent-encoded name; a name that
// a disk would refuse fails, and a second file of one name is skipped.
class MemorySink final : public FileSink {
 public:
  struct File {
    std::string name;
    std::string text;
    Result result;
  };

  explicit MemorySink(std::string folderUrl) : folderUrl_(std::move(folderUrl)) {}

  Result save(std::string_view name, std::string text, Console& console) override {
    Result result = Result::Written;
    if (!isPlainName(name)) {
      result = Result::Failed;
    } else {
      for (const File& file : files_)
        if (file.result == Result::Written && file.name == name) result = Result::Skipped;
    }
    if (result != Result::Skipped) {
      std::string line = "导出" + folderUrl_;
      appendPercentEncoded(line, name);
      if (result == Result::Failed) line += "失败";
      console.appendMessage(line);
    }
    files_.push_back({std::string(name), result == Result::Written ? std::move(text) : std::string(), result});
    return result;
  }

  const std::vector<File>& files() const { return files_; }

 private:
  // One path component a file system takes: not empty, no way up or
  // across, no NUL, and at most the 255 bytes of a name on Linux's.
  static bool isPlainName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
  }
  // RFC 3986 path characters stay; every other byte becomes %XX.
  static void appendPercentEncoded(std::string& out, std::string_view utf8) {
    constexpr std::string_view kKept = "-._~!$&'()*+,;=:@/";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : utf8) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
          kKept.find(c) != std::string_view::npos) {
        out += c;
      } else {
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
      }
    }
  }

  std::string folderUrl_;
  std::vector<File> files_;
};

using JsonFeed = std::function<bool(JsonReader& reader)>;

struct ConversionInput {
  std::string className;  // as typed; the run trims it
  std::string prefix;     // as typed
  JsonFeed json;
  const Style* style = &kStyles[0];
  bool validNames = false;
};

struct ConversionOutcome {
  bool completed = false;
  bool allWritten = false;
  std::vector<std::string> skipped;
  std::optional<JsonParseError> parseError;
  std::vector<NameWarning> nameWarnings;
};

// The name without the white space and line ends around it: Unicode's
// space separators, line and paragraph separators, and the ASCII and C1
// controls that are white space.
inline std::string_view trimmed(std::string_view utf8) {
  const auto isSpace = [](utf8proc_int32_t cp) {
    if (cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85) return true;
    const auto category = utf8proc_category(cp);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
  };
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  std::size_t begin = 0, end = 0, i = 0;
  bool seen = false;
  while (i < utf8.size()) {
    utf8proc_int32_t cp = 0;
    auto length = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(utf8.size() - i), &cp);
    if (length <= 0) length = 1;
    if (cp < 0 || !isSpace(cp)) {
      if (!seen) begin = i;
      seen = true;
      end = i + static_cast<std::size_t>(length);
    }
    i += static_cast<std::size_t>(length);
  }
  return seen ? utf8.substr(begin, end - begin) : std::string_view();
}

inline ConversionOutcome runConversion(const ConversionInput& input, FileSink& sink, FileMap& fileMap,
                                       Console& console) {
  ConversionOutcome outcome;
  const std::string className(trimmed(input.className));
  if (className.empty()) {
    console.appendMessage("请输入类名");
    return outcome;
  }
  console.appendMessage("开始解析json字符串");
  std::optional<JsonDocument> document;
  JsonReader reader;
  if (input.json && input.json(reader)) {
    JsonParseResult parsed = reader.finish();
    if (auto* error = std::get_if<JsonParseError>(&parsed)) {
      outcome.parseError = *error;
    } else {
      document = std::move(std::get<JsonDocument>(parsed));
      if (!document->root().isObject())
        outcome.parseError = JsonParseError{document->rootOffset(), JsonErrorReason::NotAnObject};
    }
  }
  if (!document || outcome.parseError) {
    console.appendMessage("解析失败，请输入正确的json字符串!");
    return outcome;
  }

  fileMap.clear();
  ModelBuilder builder(fileMap, input.prefix);
  builder.buildModel(className, document->root());
  document.reset();

  const Style& style = *input.style;
  std::optional<ValidNames> names;
  if (input.validNames) names.emplace(fileMap, style.language, input.prefix);
  else outcome.nameWarnings = findUnusableNames(fileMap, style.language, className);

  bool allWritten = true;
  const auto save = [&](const std::string& baseName, std::string_view extension, std::string text) {
    const std::string name = baseName + std::string(extension);
    switch (sink.save(name, std::move(text), console)) {
      case FileSink::Result::Written:
        break;
      case FileSink::Result::Skipped:
        outcome.skipped.push_back(name);
        allWritten = false;
        break;
      case FileSink::Result::Failed:
        allWritten = false;
        break;
    }
  };
  for (const FileModel& model : fileMap) {
    const std::string& fileName = names ? names->of(model).className : model.fileName;
    switch (style.language) {
      case NameLanguage::ObjectiveC:
        save(fileName, ".h", names ? ObjcUtil::makeHeaderFile(model, *names) : ObjcUtil::makeHeaderFile(model));
        save(fileName, ".m",
             names ? ObjcUtil::makeImplementationFile(model, *names) : ObjcUtil::makeImplementationFile(model));
        break;
      case NameLanguage::Swift:
        save(fileName, ".swift", names ? SwiftUtil::makeSwiftFile(model, *names) : SwiftUtil::makeSwiftFile(model));
        break;
    }
  }
  console.appendMessage("转换完成!");
  outcome.completed = true;
  outcome.allWritten = allWritten;
  return outcome;
}

// Why a text is not a JSON object, in the window's words.
inline std::string reasonText(JsonErrorReason reason) {
  switch (reason) {
    case JsonErrorReason::EmptyText: return "没有 JSON 内容";
    case JsonErrorReason::UnexpectedEnd: return "文本在值的中间结束";
    case JsonErrorReason::UnterminatedString: return "字符串缺少结尾的双引号";
    case JsonErrorReason::ExpectedValue: return "此处应为一个值";
    case JsonErrorReason::ExpectedKey: return "此处应为双引号括起的键";
    case JsonErrorReason::ExpectedColon: return "键后缺少冒号";
    case JsonErrorReason::ExpectedCommaOrBrace: return "缺少逗号或右花括号";
    case JsonErrorReason::ExpectedCommaOrBracket: return "缺少逗号或右方括号";
    case JsonErrorReason::TrailingComma: return "逗号后不能直接结束";
    case JsonErrorReason::InvalidEscape: return "无效的转义序列";
    case JsonErrorReason::InvalidUtf8: return "不是有效的 UTF-8 字符";
    case JsonErrorReason::LoneSurrogate: return "\\u 转义的代理项不成对";
    case JsonErrorReason::ControlCharacter: return "字符串中有未转义的控制字符";
    case JsonErrorReason::InvalidNumber: return "无效的数字";
    case JsonErrorReason::InvalidLiteral: return "无效的字面量，应为 true、false 或 null";
    case JsonErrorReason::TooDeep: return "嵌套超过 " + std::to_string(kMaxJsonDepth) + " 层";
    case JsonErrorReason::ExtraData: return "JSON 值之后还有多余的内容";
    case JsonErrorReason::NotAnObject: return "顶层必须是 JSON 对象";
  }
  return {};
}

// A name warning as the window's panel shows it, e.g.
// "Root.description：与 NSObject 的 description 冲突".
inline std::string nameWarningText(const NameWarning& warning) {
  const auto quoted = [](const std::string& text) { return "\"" + printableName(text) + "\""; };
  std::string where = printableName(warning.className);
  if (warning.propertyName) {
    where += "." + printableName(*warning.propertyName);
    if (*warning.propertyName != warning.key) where += "（JSON 键 " + quoted(warning.key) + "）";
  } else if (warning.className != warning.key) {
    where += "（来自 " + quoted(warning.key) + "）";
  }
  const NameIssue& issue = warning.issue;
  std::string why;
  switch (issue.problem) {
    case NameProblem::Empty: why = "名称为空"; break;
    case NameProblem::BadCharacter: why = "标识符中不能有 " + quoted(issue.detail); break;
    case NameProblem::BadFirst: why = "标识符不能以 " + quoted(issue.detail) + " 开头"; break;
    case NameProblem::Keyword: why = "是关键字"; break;
    case NameProblem::Macro: why = "是编译器或头文件定义的宏"; break;
    case NameProblem::NSObjectMember: why = "与 NSObject 的 " + printableName(issue.detail) + " 冲突"; break;
    case NameProblem::OwnershipRule:
      why = "以单词 " + quoted(issue.detail) + " 开头，ARC 把它留给返回持有对象的方法";
      break;
    case NameProblem::UsedName: why = "遮蔽了生成代码用到的 " + printableName(issue.detail); break;
    case NameProblem::Duplicate: why = "重复声明，JSON 键 " + quoted(issue.detail) + " 也声明为此名称"; break;
    case NameProblem::SameSetter: why = "与 JSON 键 " + quoted(issue.detail) + " 的属性的 setter 相同"; break;
  }
  return where + "：" + why;
}

}  // namespace qm
