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

constexpr TextTemplate<R"(//
// $name$.h
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
// Copyright © 2022 kivo. All rights reserved.
//

)"> kBanner;

constexpr TextTemplate<R"($banner$#import <Foundation/Foundation.h>
$imports$
@interface $class$ : NSObject

$properties$
@end)"> kHeaderFile;

constexpr TextTemplate<"#import \"$class$.h\"\n"> kImportLine;

constexpr TextTemplate<R"($banner$#import "$class$.h"

@implementation $class$

$renames$$arrayClasses$@end)"> kImplementationFile;

constexpr TextTemplate<R"(+ (NSDictionary *)mj_replacedKeyFromPropertyName {
    return @{
$entries$    };
}

)"> kRenameBlock;

constexpr TextTemplate<"        @\"$name$\" : @\"$key$\",\n"> kRenameEntry;

constexpr TextTemplate<R"(+ (NSDictionary *)mj_objectClassInArray {
    return @{
$entries$    };
}

)"> kArrayClassBlock;

constexpr TextTemplate<"        @\"$name$\" : NSStringFromClass($class$.class),\n"> kArrayClassEntry;

// Every property is declared alike; its kind chooses the attributes and
// the type, which ends in "*" for objects and in a blank for the others.
constexpr TextTemplate<"@property ($attributes$, nonatomic) $type$$name$;\n"> kPropertyLine;

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 64;

// The declared type of one property: fixed text around the class it refers
// to, if any.
struct Declaration {
  std::string_view attributes;
  std::string_view before;
  // Absent when the type refers to no class; a class name may be empty (an
  // empty key under an empty prefix) and is imported all the same.
  std::optional<std::string_view> className;
  std::string_view after = {};
};

Declaration declaration(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) {
            return Declaration{"strong", "", model.className, " *"};
          },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) {
                      return Declaration{"copy", "NSArray <", model.className, "*> *"};
                    },
                    [](const StringType&) {
                      return Declaration{"copy", "NSArray <NSString*> *"};
                    },
                    // Only objects and texts get a typed element; an empty
                    // array is recorded as a list of id and lands here too.
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return Declaration{"copy", "NSArray *"};
                    },
                },
                list.item);
          },
          [](const IdType&) { return Declaration{"strong", "id "}; },
          [](const IntType&) { return Declaration{"assign", "NSInteger "}; },
          [](const StringType&) { return Declaration{"copy", "NSString *"}; },
          [](const FloatType&) { return Declaration{"assign", "double "}; },
          [](const BoolType&) { return Declaration{"assign", "BOOL "}; },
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

}  // namespace

std::string ObjcUtil::makeObjcBanner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// Both files are written in one buffer each, hole by hole, in the order
// they read: a run makes tens of thousands of them, and a string per part
// cost more in allocations than the copying did. Each buffer is reserved
// once, for a rough bound of its size.
std::string headerFile(const FileModel& model, const DeclaredNames& names) {
  // The list keeps the order of first reference; the set beside it keeps
  // the uniqueness check constant-time for models with many properties.
  std::vector<std::string_view> imports;
  std::unordered_set<std::string_view> imported;
  std::size_t bound = kHeaderFile.fixedSize() + kBanner.fixedSize();
  for (const FileProperty& property : model.propertys) {
    bound += property.propertyName.size() + kLineAllowance;
    const Declaration line = declaration(property.propertyType);
    if (!line.className) continue;
    const std::string_view className = names.referencedClass(*line.className);
    bound += className.size();
    if (imported.insert(className).second) {
      imports.push_back(className);
      bound += className.size() + kImportLine.fixedSize();
    }
  }

  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 2 * name.size());
  kHeaderFile.appendTo(
      out, hole<"banner">([&](std::string& text) { kBanner.appendTo(text, hole<"name">(name)); }),
      hole<"imports">([&](std::string& text) {
        for (const std::string_view className : imports) kImportLine.appendTo(text, hole<"class">(className));
      }),
      hole<"class">(name),
      hole<"properties">([&](std::string& text) {
        for (std::size_t i = 0; i < model.propertys.size(); ++i) {
          const FileProperty& property = model.propertys[i];
          const Declaration line = declaration(property.propertyType);
          kPropertyLine.appendTo(text, hole<"attributes">(line.attributes),
                                 hole<"type">([&](std::string& type) {
                                   type.append(line.before);
                                   if (line.className) type.append(names.referencedClass(*line.className));
                                   type.append(line.after);
                                 }),
                                 hole<"name">(names.property(i, property.propertyName)));
        }
      }));
  return out;
}

std::string implementationFile(const FileModel& model, const DeclaredNames& names) {
  // Each block is written only when it has an entry.
  bool renames = false;
  bool arrayClasses = false;
  std::size_t bound = kImplementationFile.fixedSize() + kBanner.fixedSize();
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    const bool renamed = names.mapsKey(i, property.propertyName);
    const bool listed = arrayElementClass(property.propertyType) != nullptr;
    renames = renames || renamed;
    arrayClasses = arrayClasses || listed;
    if (renamed || listed) bound += 2 * property.propertyName.size() + kLineAllowance;
  }
  if (renames) bound += kRenameBlock.fixedSize();
  if (arrayClasses) bound += kArrayClassBlock.fixedSize();

  auto renameEntries = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const std::string_view key = model.propertys[i].propertyName;
      if (names.mapsKey(i, key))
        kRenameEntry.appendTo(text, hole<"name">(names.property(i, key)),
                              hole<"key">(stringLiteralBody(key, NameLanguage::ObjectiveC)));
    }
  };
  // MJExtension looks element classes up by declared property name, so a
  // renamed key is listed under the name it is declared as.
  auto arrayClassEntries = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      if (const std::string* elementClass = arrayElementClass(property.propertyType))
        kArrayClassEntry.appendTo(text, hole<"name">(names.property(i, property.propertyName)),
                                  hole<"class">(names.referencedClass(*elementClass)));
    }
  };

  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 3 * name.size());
  kImplementationFile.appendTo(
      out, hole<"banner">([&](std::string& text) { kBanner.appendTo(text, hole<"name">(name)); }),
      hole<"class">(name),
      hole<"renames">([&](std::string& text) {
        if (renames) kRenameBlock.appendTo(text, hole<"entries">(renameEntries));
      }),
      hole<"arrayClasses">([&](std::string& text) {
        if (arrayClasses) kArrayClassBlock.appendTo(text, hole<"entries">(arrayClassEntries));
      }));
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
