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

constexpr TextTemplate<1> kBanner{R"(//
// $name$.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

)", {"name"}};

constexpr TextTemplate<4> kHeaderFile{R"($banner$#import <Foundation/Foundation.h>
$imports$
@interface $class$ : NSObject

$properties$
@end)", {"banner", "imports", "class", "properties"}};

constexpr TextTemplate<1> kImportLine{"#import \"$class$.h\"\n", {"class"}};

constexpr TextTemplate<4> kImplementationFile{R"($banner$#import "$class$.h"

@implementation $class$

$renames$$arrayClasses$@end)", {"banner", "class", "renames", "arrayClasses"}};

constexpr TextTemplate<1> kRenameBlock{R"(+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
$entries$    };
}

)", {"entries"}};

constexpr TextTemplate<2> kRenameEntry{"        @\"$name$\" : @\"$key$\",\n", {"name", "key"}};

constexpr TextTemplate<1> kArrayClassBlock{R"(+ (NSDictionary *)mj_objectClassInArray {
    return @{
$entries$    };
}

)", {"entries"}};

constexpr TextTemplate<2> kArrayClassEntry{
    "        @\"$name$\" : NSStringFromClass($class$.class),\n", {"name", "class"}};

// One property line per kind of property; every one is filled with the
// declared name and the class it refers to, if any.
using Line = TextTemplate<2>;
constexpr Line kModelLine{"@property (strong, nonatomic) $class$ *$name$;\n", {"name", "class"}};
constexpr Line kModelListLine{"@property (copy, nonatomic) NSArray <$class$*> *$name$;\n",
                              {"name", "class"}};
constexpr Line kStringListLine{"@property (copy, nonatomic) NSArray <NSString*> *$name$;\n",
                               {"name", "class"}};
constexpr Line kListLine{"@property (copy, nonatomic) NSArray *$name$;\n", {"name", "class"}};
constexpr Line kIdLine{"@property (strong, nonatomic) id $name$;\n", {"name", "class"}};
constexpr Line kIntLine{"@property (assign, nonatomic) NSInteger $name$;\n", {"name", "class"}};
constexpr Line kStringLine{"@property (copy, nonatomic) NSString *$name$;\n", {"name", "class"}};
constexpr Line kFloatLine{"@property (assign, nonatomic) double $name$;\n", {"name", "class"}};
constexpr Line kBoolLine{"@property (assign, nonatomic) BOOL $name$;\n", {"name", "class"}};

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 64;

// The declaration of one property, and the class it refers to, if any.
struct HeaderLine {
  HeaderLine(const Line& line, std::optional<std::string_view> className = {})
      : line(&line), className(className) {}

  const Line* line;
  // Absent when the line refers to no class; a class name may be empty
  // (an empty key under an empty prefix) and is imported all the same.
  std::optional<std::string_view> className;
};

HeaderLine headerLine(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) {
            return HeaderLine{kModelLine, model.className};
          },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) {
                      return HeaderLine{kModelListLine, model.className};
                    },
                    [](const StringType&) {
                      return HeaderLine{kStringListLine};
                    },
                    // Only objects and texts get a typed element; an empty
                    // array is recorded as a list of id and lands here too.
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return HeaderLine{kListLine};
                    },
                },
                list.item);
          },
          [](const IdType&) { return HeaderLine{kIdLine}; },
          [](const IntType&) { return HeaderLine{kIntLine}; },
          [](const StringType&) { return HeaderLine{kStringLine}; },
          [](const FloatType&) { return HeaderLine{kFloatLine}; },
          [](const BoolType&) { return HeaderLine{kBoolLine}; },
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
  out.reserve(kBanner.filledSize({name}));
  kBanner.appendTo(out, {name});
  return out;
}

namespace {

// Both files are written in one buffer each, gap by gap, in the order they
// read: a run makes tens of thousands of them, and a string per part cost
// more in allocations than the copying did.
std::string headerFile(const FileModel& model, const DeclaredNames& names) {
  // The list keeps the order of first reference; the set beside it keeps
  // the uniqueness check constant-time for models with many properties.
  std::vector<std::string_view> imports;
  std::unordered_set<std::string_view> imported;
  for (const FileProperty& property : model.propertys) {
    if (!property.propertyType) continue;
    const HeaderLine line = headerLine(*property.propertyType);
    if (!line.className) continue;
    const std::string_view className = names.referencedClass(*line.className);
    if (imported.insert(className).second) imports.push_back(className);
  }
  std::size_t importsSize = 0;
  for (const std::string_view className : imports) importsSize += kImportLine.filledSize({className});

  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(kHeaderFile.fixedSize() + kBanner.filledSize({name}) + importsSize + name.size() +
              namesSize(model));
  enum Gap : std::size_t { kBannerGap, kImportsGap, kClassGap, kPropertiesGap };
  kHeaderFile.appendEach(out, [&](std::string& text, std::size_t gap) {
    switch (gap) {
      case kBannerGap: kBanner.appendTo(text, {name}); break;
      case kImportsGap:
        for (const std::string_view className : imports) kImportLine.appendTo(text, {className});
        break;
      case kClassGap: text.append(name); break;
      case kPropertiesGap:
        for (std::size_t i = 0; i < model.propertys.size(); ++i) {
          const FileProperty& property = model.propertys[i];
          if (!property.propertyType) continue;
          const HeaderLine line = headerLine(*property.propertyType);
          const std::string_view className = line.className ? names.referencedClass(*line.className) : "";
          line.line->appendTo(text, {names.property(i, property.propertyName), className});
        }
        break;
    }
  });
  return out;
}

std::string implementationFile(const FileModel& model, const DeclaredNames& names) {
  // Each block is written only when it has an entry; the sizes reserve the
  // buffer once.
  std::size_t renamesSize = 0;
  std::size_t arrayClassesSize = 0;
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    const std::string_view key = property.propertyName;
    const std::string_view declared = names.property(i, key);
    if (names.mapsKey(i, key))
      renamesSize += kRenameEntry.filledSize({declared, stringLiteralBody(key, NameLanguage::ObjectiveC)});
    if (!property.propertyType) continue;
    if (const std::string* elementClass = arrayElementClass(*property.propertyType))
      arrayClassesSize += kArrayClassEntry.filledSize({declared, names.referencedClass(*elementClass)});
  }

  auto renameEntries = [&](std::string& text, std::size_t) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const std::string_view key = model.propertys[i].propertyName;
      if (names.mapsKey(i, key))
        kRenameEntry.appendTo(text, {names.property(i, key), stringLiteralBody(key, NameLanguage::ObjectiveC)});
    }
  };
  // MJExtension looks element classes up by declared property name, so a
  // renamed key is listed under the name it is declared as.
  auto arrayClassEntries = [&](std::string& text, std::size_t) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      if (!property.propertyType) continue;
      if (const std::string* elementClass = arrayElementClass(*property.propertyType))
        kArrayClassEntry.appendTo(text, {names.property(i, property.propertyName), names.referencedClass(*elementClass)});
    }
  };

  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(kImplementationFile.fixedSize() + kBanner.filledSize({name}) + 2 * name.size() +
              (renamesSize ? kRenameBlock.fixedSize() + renamesSize : 0) +
              (arrayClassesSize ? kArrayClassBlock.fixedSize() + arrayClassesSize : 0));
  enum Gap : std::size_t { kBannerGap, kClassGap, kRenamesGap, kArrayClassesGap };
  kImplementationFile.appendEach(out, [&](std::string& text, std::size_t gap) {
    switch (gap) {
      case kBannerGap: kBanner.appendTo(text, {name}); break;
      case kClassGap: text.append(name); break;
      case kRenamesGap:
        if (renamesSize) kRenameBlock.appendEach(text, renameEntries);
        break;
      case kArrayClassesGap:
        if (arrayClassesSize) kArrayClassBlock.appendEach(text, arrayClassEntries);
        break;
    }
  });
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
