// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/objc_util.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr std::string_view kBanner = R"(//
// $name$.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

)";

constexpr std::string_view kHeaderFile = R"($banner$#import <Foundation/Foundation.h>
$imports$
@interface $class$ : NSObject

$properties$
@end)";

constexpr std::string_view kImportLine = "#import \"$class$.h\"\n";

constexpr std::string_view kImplementationFile = R"($banner$#import "$class$.h"

@implementation $class$

$renames$$arrayClasses$@end)";

constexpr std::string_view kRenameBlock = R"(+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
$entries$    };
}

)";

constexpr std::string_view kRenameEntry = "        @\"$name$\" : @\"$key$\",\n";

constexpr std::string_view kArrayClassBlock = R"(+ (NSDictionary *)mj_objectClassInArray {
    return @{
$entries$    };
}

)";

constexpr std::string_view kArrayClassEntry =
    "        @\"$name$\" : NSStringFromClass($class$.class),\n";

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 64;

// The declaration of one property, and the class it refers to, if any.
struct HeaderLine {
  HeaderLine(std::string_view pattern, std::optional<std::string_view> className = {})
      : pattern(pattern), className(className) {}

  std::string_view pattern;
  // Absent when the line refers to no class; a class name may be empty
  // (an empty key under an empty prefix) and is imported all the same.
  std::optional<std::string_view> className;
};

HeaderLine headerLine(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) {
            return HeaderLine{"@property (strong, nonatomic) $class$ *$name$;\n",
                              model.className};
          },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) {
                      return HeaderLine{
                          "@property (copy, nonatomic) NSArray <$class$*> *$name$;\n",
                          model.className};
                    },
                    [](const StringType&) {
                      return HeaderLine{
                          "@property (copy, nonatomic) NSArray <NSString*> *$name$;\n"};
                    },
                    // Only objects and texts get a typed element; an empty
                    // array is recorded as a list of id and lands here too.
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return HeaderLine{"@property (copy, nonatomic) NSArray *$name$;\n"};
                    },
                },
                list.item);
          },
          [](const IdType&) {
            return HeaderLine{"@property (strong, nonatomic) id $name$;\n"};
          },
          [](const IntType&) {
            return HeaderLine{"@property (assign, nonatomic) NSInteger $name$;\n"};
          },
          [](const StringType&) {
            return HeaderLine{"@property (copy, nonatomic) NSString *$name$;\n"};
          },
          [](const FloatType&) {
            return HeaderLine{"@property (assign, nonatomic) double $name$;\n"};
          },
          [](const BoolType&) {
            return HeaderLine{"@property (assign, nonatomic) BOOL $name$;\n"};
          },
      },
      type);
}

// The element class MJExtension must be told about: only a list of objects
// has one. A single nested object needs none, since the library reads the
// class from the property's declared type.
const std::string* arrayElementClass(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType&) -> const std::string* { return nullptr; },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) -> const std::string* {
                      return &model.className;
                    },
                    []<class Kind>(const Kind&) -> const std::string*
                      requires OneOf<Kind, IdType, IntType, StringType, FloatType, BoolType>
                    { return nullptr; },
                },
                list.item);
          },
          []<class Kind>(const Kind&) -> const std::string*
            requires OneOf<Kind, IdType, IntType, StringType, FloatType, BoolType>
          { return nullptr; },
      },
      type);
}

std::size_t namesSize(const FileModel& model) {
  std::size_t size = 0;
  for (const FileProperty& property : model.propertys) {
    size += property.propertyName.size() + kLineAllowance;
  }
  return size;
}

}  // namespace

std::string ObjcUtil::makeObjcBanner(std::string_view name) {
  std::string out;
  out.reserve(kBanner.size() + name.size());
  appendFilled(out, kBanner, {{"name", name}});
  return out;
}

namespace {

std::string headerFile(const FileModel& model, const DeclaredNames& names) {
  std::string properties;
  properties.reserve(namesSize(model));
  // The list keeps the order of first reference; the set beside it keeps
  // the uniqueness check constant-time for models with many properties.
  std::vector<std::string_view> imports;
  std::unordered_set<std::string_view> imported;

  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    if (!property.propertyType) continue;
    const HeaderLine line = headerLine(*property.propertyType);
    const std::optional<std::string_view> className =
        line.className ? std::optional(names.referencedClass(*line.className)) : std::nullopt;
    appendFilled(properties, line.pattern,
                 {{"name", names.property(i, property.propertyName)},
                  {"class", className.value_or("")}});
    if (className && imported.insert(*className).second) {
      imports.push_back(*className);
    }
  }

  std::string importLines;
  for (const std::string_view className : imports) {
    appendFilled(importLines, kImportLine, {{"class", className}});
  }

  const std::string_view fileName = names.className(model);
  const std::string banner = ObjcUtil::makeObjcBanner(fileName);
  std::string out;
  out.reserve(kHeaderFile.size() + banner.size() + importLines.size() +
              fileName.size() + properties.size());
  appendFilled(out, kHeaderFile,
               {{"banner", banner},
                {"imports", importLines},
                {"class", fileName},
                {"properties", properties}});
  return out;
}

std::string implementationFile(const FileModel& model, const DeclaredNames& names) {
  std::string renameEntries;
  std::string arrayClassEntries;
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    const std::string_view key = property.propertyName;
    const std::string_view declared = names.property(i, key);
    if (names.mapsKey(i, key)) {
      appendFilled(renameEntries, kRenameEntry,
                   {{"name", declared},
                    {"key", stringLiteralBody(key, NameLanguage::ObjectiveC)}});
    }
    if (!property.propertyType) continue;
    // MJExtension looks element classes up by declared property name, so a
    // renamed key is listed under the name it is declared as.
    if (const std::string* elementClass = arrayElementClass(*property.propertyType)) {
      appendFilled(arrayClassEntries, kArrayClassEntry,
                   {{"name", declared}, {"class", names.referencedClass(*elementClass)}});
    }
  }

  std::string renames;
  if (!renameEntries.empty()) {
    appendFilled(renames, kRenameBlock, {{"entries", renameEntries}});
  }
  std::string arrayClasses;
  if (!arrayClassEntries.empty()) {
    appendFilled(arrayClasses, kArrayClassBlock, {{"entries", arrayClassEntries}});
  }

  const std::string_view fileName = names.className(model);
  const std::string banner = ObjcUtil::makeObjcBanner(fileName);
  std::string out;
  out.reserve(kImplementationFile.size() + banner.size() + 2 * fileName.size() +
              renames.size() + arrayClasses.size());
  appendFilled(out, kImplementationFile,
               {{"banner", banner},
                {"class", fileName},
                {"renames", renames},
                {"arrayClasses", arrayClasses}});
  return out;
}

}  // namespace

std::string ObjcUtil::makeHeaderFile(const FileModel& model) { return headerFile(model, {}); }

std::string ObjcUtil::makeHeaderFile(const FileModel& model, const ValidNames& names) {
  return headerFile(model, DeclaredNames(names, model));
}

std::string ObjcUtil::makeImplementationFile(const FileModel& model) {
  return implementationFile(model, {});
}

std::string ObjcUtil::makeImplementationFile(const FileModel& model, const ValidNames& names) {
  return implementationFile(model, DeclaredNames(names, model));
}

}  // namespace qm
