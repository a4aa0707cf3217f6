// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/objc_writer.h"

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

// Strings and lists are copied, numbers and booleans assigned, objects held.
std::string_view attributes(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType&) { return "strong"; },
          [](const ListType&) { return "copy"; },
          [](const IdType&) { return "strong"; },
          [](const IntType&) { return "assign"; },
          [](const StringType&) { return "copy"; },
          [](const FloatType&) { return "assign"; },
          [](const BoolType&) { return "assign"; },
      },
      type);
}

// Writes declared types, which end in "*" for objects and in a blank for the
// others, so that the name follows directly.
class TypeWriter {
 public:
  TypeWriter(std::string& out, const ClassNames& names, const Options& options)
      : out_(out), names_(names), typed_(options.typedArrays()) {}

  void property(const PropertyType& type) {
    std::visit(Overloaded{
                   [&](const ModelType& model) { objectOf(model); },
                   [&](const ListType& list) { typed_ ? typedList(list) : plainList(list); },
                   [&](const IdType&) { out_ += "id "; },
                   [&](const IntType&) { out_ += "NSInteger "; },
                   [&](const StringType&) { out_ += "NSString *"; },
                   [&](const FloatType&) { out_ += "double "; },
                   [&](const BoolType&) { out_ += "BOOL "; },
               },
               type);
  }

 private:
  void objectOf(const ModelType& model) {
    out_ += names_.referencedClass(model.className);
    out_ += " *";
  }

  // Only objects and texts get a typed element; an empty array is recorded
  // as a list of id and lands with the rest.
  void plainList(const ListType& list) {
    std::visit(Overloaded{
                   [&](const ModelType& model) {
                     out_ += "NSArray <";
                     out_ += names_.referencedClass(model.className);
                     out_ += "*> *";
                   },
                   [&](const StringType&) { out_ += "NSArray <NSString*> *"; },
                   [&]<class Kind>(const Kind&)
                     requires OneOf<Kind, IdType, IntType, FloatType, BoolType, ListType>
                   { out_ += "NSArray *"; },
               },
               *list.item);
  }

  // Numbers and booleans stand in arrays as NSNumber; an array whose
  // elements may be anything is a plain NSArray.
  void typedList(const ListType& list) {
    if (std::holds_alternative<IdType>(*list.item)) {
      out_ += "NSArray *";
      return;
    }
    out_ += "NSArray<";
    std::visit(Overloaded{
                   [&](const ModelType& model) { objectOf(model); },
                   [&](const ListType& inner) { typedList(inner); },
                   [&](const IdType&) { out_ += "id"; },
                   [&]<class Kind>(const Kind&)
                     requires OneOf<Kind, IntType, FloatType, BoolType>
                   { out_ += "NSNumber *"; },
                   [&](const StringType&) { out_ += "NSString *"; },
               },
               *list.item);
    out_ += "> *";
  }

  std::string& out_;
  const ClassNames& names_;
  bool typed_;
};

// The element class MJExtension must be told about: only a list of objects
// has one. A single nested object needs none, since the library reads the
// class from the property's declared type; the objects of lists inside
// lists it does not fill at all.
const std::string* arrayElementClass(const PropertyType& type) {
  return listDepth(type) == 1 ? classNameIn(type) : nullptr;
}

}  // namespace

std::string ObjcWriter::banner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// Both files are written in one buffer each, hole by hole, in the order
// they read: a run makes tens of thousands of them, and a string per part
// cost more in allocations than the copying did. Each buffer is reserved
// once, for a rough bound of its size.
std::string header(const ClassModel& model, const ClassNames& names, const Options& options) {
  // The list keeps the order of first reference; the set beside it keeps
  // the uniqueness check constant-time for models with many properties.
  std::vector<std::string_view> imports;
  std::unordered_set<std::string_view> imported;
  std::size_t bound = kHeaderFile.fixedSize() + kBanner.fixedSize();
  for (const Property& property : model.properties) {
    bound += property.key.size() + kLineAllowance;
    const std::string* referenced = classNameIn(property.type);
    if (!referenced) continue;
    const std::string_view className = names.referencedClass(*referenced);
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
        for (std::size_t i = 0; i < model.properties.size(); ++i) {
          const Property& property = model.properties[i];
          kPropertyLine.appendTo(text, hole<"attributes">(attributes(property.type)),
                                 hole<"type">([&](std::string& type) {
                                   TypeWriter(type, names, options).property(property.type);
                                 }),
                                 hole<"name">(names.property(i, property.key)));
        }
      }));
  return out;
}

std::string implementation(const ClassModel& model, const ClassNames& names) {
  // Each block is written only when it has an entry.
  bool renames = false;
  bool arrayClasses = false;
  std::size_t bound = kImplementationFile.fixedSize() + kBanner.fixedSize();
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const Property& property = model.properties[i];
    const bool renamed = names.mapsKey(i, property.key);
    const bool listed = arrayElementClass(property.type) != nullptr;
    renames = renames || renamed;
    arrayClasses = arrayClasses || listed;
    if (renamed || listed) bound += 2 * property.key.size() + kLineAllowance;
  }
  if (renames) bound += kRenameBlock.fixedSize();
  if (arrayClasses) bound += kArrayClassBlock.fixedSize();

  auto renameEntries = [&](std::string& text) {
    forEachKeyMapping(model, names, NameLanguage::ObjectiveC,
                      [&](std::string_view name, const std::optional<std::string>& key) {
                        if (key) kRenameEntry.appendTo(text, hole<"name">(name), hole<"key">(*key));
                      });
  };
  // MJExtension looks element classes up by declared property name, so a
  // renamed key is listed under the name it is declared as.
  auto arrayClassEntries = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      if (const std::string* elementClass = arrayElementClass(property.type))
        kArrayClassEntry.appendTo(text, hole<"name">(names.property(i, property.key)),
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

ObjcWriter::ObjcWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options)
    : style_(style),
      registry_(registry),
      options_(options),
      names_(DeclaredNames::forRun(registry, style.language, options)) {}

void ObjcWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  const ClassNames names = names_.of(model);
  const std::string_view name = names.className(model);
  save(std::string(name).append(style_.files[0].extension), headerFile(model, names, options_));
  save(std::string(name).append(style_.files[1].extension), implementationFile(model, names));
}

std::string ObjcWriter::headerFile(const ClassModel& model, const ClassNames& names, const Options& options) {
  return header(model, names, options);
}

std::string ObjcWriter::implementationFile(const ClassModel& model, const ClassNames& names) {
  return implementation(model, names);
}

}  // namespace qm
