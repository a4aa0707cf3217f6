// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_style.h"

#include <array>

#include "generate/codable_writer.h"
#include "generate/handyjson_writer.h"
#include "generate/objc_writer.h"

namespace qm {
namespace {

constexpr StyleFile kObjcFiles[] = {{".h", CodeLanguage::ObjectiveC}, {".m", CodeLanguage::ObjectiveC}};
constexpr StyleFile kSwiftFiles[] = {{".swift", CodeLanguage::Swift}};

const std::array kStyles = {
    OutputStyle{"objc", "Objective-C (MJExtension)", "Objective-C with MJExtension", NameLanguage::ObjectiveC,
                kObjcFiles, {}, &startWriter<ObjcWriter>},
    OutputStyle{"swift", "Swift (HandyJSON)", "Swift with HandyJSON", NameLanguage::Swift, kSwiftFiles, {},
                &startWriter<HandyJsonWriter>},
    // Codable models must decode every element of the sample they came
    // from, with types as strict as JSONDecoder (null elements, integers
    // beyond Int), and a name that does not compile is no name at all for
    // them.
    OutputStyle{"codable", "Swift (Codable)", "Swift with Codable", NameLanguage::SwiftCodable, kSwiftFiles,
                Options{Option::AllElements, Option::ValidNames, Option::StrictTypes}, &startWriter<CodableWriter>},
};

// "a, b or c", of one field of every style; `markDefault` marks the first
// as the default.
template <class Field>
std::string listOf(Field field, bool markDefault, std::string_view comma = ", ", std::string_view lastJoin = " or ") {
  std::string list;
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    if (i > 0) list += i + 1 == kStyles.size() ? lastJoin : comma;
    list += field(kStyles[i]);
    if (i == 0 && markDefault) list += " (default)";
  }
  return list;
}

}  // namespace

std::span<const OutputStyle> outputStyles() { return kStyles; }

const OutputStyle& defaultOutputStyle() { return kStyles.front(); }

const OutputStyle* findOutputStyle(std::string_view id) {
  for (const OutputStyle& style : kStyles)
    if (style.id == id) return &style;
  return nullptr;
}

std::string styleIdList(bool markDefault) {
  return listOf([](const OutputStyle& style) { return style.id; }, markDefault);
}

std::string styleSummaryList() {
  return listOf([](const OutputStyle& style) { return style.summary; }, false);
}

std::string styleLabelListChinese() {
  return listOf([](const OutputStyle& style) { return style.label; }, false, "、", " 或 ");
}

std::string classFilesText(const OutputStyle& style) {
  std::string text = "a ";
  for (std::size_t i = 0; i < style.files.size(); ++i) {
    if (i > 0) text += i + 1 == style.files.size() ? " and a " : ", a ";
    text += style.files[i].extension;
  }
  return text + " file";
}

}  // namespace qm
