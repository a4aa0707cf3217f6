// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_style.h"

#include <array>

#include "generate/objc_util.h"
#include "generate/swift_util.h"

namespace qm {
namespace {

constexpr StyleFile kObjcFiles[] = {
    {".h", [](const FileModel& m, const ValidNames* n) {
       return n ? ObjcUtil::makeHeaderFile(m, *n) : ObjcUtil::makeHeaderFile(m);
     }},
    {".m", [](const FileModel& m, const ValidNames* n) {
       return n ? ObjcUtil::makeImplementationFile(m, *n) : ObjcUtil::makeImplementationFile(m);
     }},
};

constexpr StyleFile kSwiftFiles[] = {
    {".swift", [](const FileModel& m, const ValidNames* n) {
       return n ? SwiftUtil::makeSwiftFile(m, *n) : SwiftUtil::makeSwiftFile(m);
     }},
};

constexpr std::array kStyles = {
    OutputStyle{"objc", "Objective-C (MJExtension)", "Objective-C with MJExtension", NameLanguage::ObjectiveC,
                kObjcFiles},
    OutputStyle{"swift", "Swift (HandyJSON)", "Swift with HandyJSON", NameLanguage::Swift, kSwiftFiles},
};

}  // namespace

std::span<const OutputStyle> outputStyles() { return kStyles; }

const OutputStyle& defaultOutputStyle() { return kStyles.front(); }

const OutputStyle* findOutputStyle(std::string_view id) {
  for (const OutputStyle& style : kStyles)
    if (style.id == id) return &style;
  return nullptr;
}

std::string styleIdList(bool markDefault) {
  std::string list;
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    if (i > 0) list += i + 1 == kStyles.size() ? " or " : ", ";
    list += kStyles[i].id;
    if (i == 0 && markDefault) list += " (default)";
  }
  return list;
}

}  // namespace qm
