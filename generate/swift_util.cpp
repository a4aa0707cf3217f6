// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/swift_util.h"

#include <optional>

#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr TextTemplate<R"(//
// $name$.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

)"> kBanner;

constexpr TextTemplate<R"($banner$import UIKit

class $class$: NSObject, HandyJSON {

$properties$
    required override init() {
        super.init()
    }

$mapping$})"> kSwiftFile;

constexpr TextTemplate<R"(    func mapping(mapper: HelpingMapper) {
$entries$    }

)"> kMappingFunction;

constexpr TextTemplate<"        mapper.specify(property: &$name$, name: \"$key$\")\n"> kMapperLine;

// Every property is optional, since any member may be missing from the JSON
// that HandyJSON later reads.
constexpr TextTemplate<"    var $name$ : $type$?\n"> kDeclarationLine;

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 48;

// The declared type of one property: fixed text around the class it names,
// if any.
struct Declaration {
  std::string_view before;
  std::optional<std::string_view> className = {};  // may be empty, as a class name may
  std::string_view after = {};
};

// Arrays get a typed element only for objects and texts.
Declaration declaration(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) { return Declaration{"", model.className}; },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) { return Declaration{"[", model.className, "]"}; },
                    [](const StringType&) { return Declaration{"[String]"}; },
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return Declaration{"[Any]"};
                    },
                },
                list.item);
          },
          [](const IdType&) { return Declaration{"Any"}; },
          [](const IntType&) { return Declaration{"Int"}; },
          [](const StringType&) { return Declaration{"String"}; },
          [](const FloatType&) { return Declaration{"Float"}; },
          [](const BoolType&) { return Declaration{"Bool"}; },
      },
      type);
}

}  // namespace

std::string SwiftUtil::makeSwiftBanner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// The text is written in one buffer, hole by hole, in the order it reads: a
// run makes tens of thousands of these files, and a string per part cost
// more in allocations than the copying did. The buffer is reserved once,
// for a rough bound of its size.
std::string swiftFile(const FileModel& model, const DeclaredNames& names) {
  bool renamed = false;
  std::size_t bound = kSwiftFile.fixedSize() + kBanner.fixedSize() + kMappingFunction.fixedSize();
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const std::string_view key = model.propertys[i].propertyName;
    bound += 2 * key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
  }
  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 2 * name.size());

  auto declarations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      const Declaration line = declaration(property.propertyType);
      kDeclarationLine.appendTo(text, hole<"name">(names.property(i, property.propertyName)),
                                hole<"type">([&](std::string& type) {
                                  type.append(line.before);
                                  if (line.className) type.append(names.referencedClass(*line.className));
                                  type.append(line.after);
                                }));
    }
  };
  auto mapperLines = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const std::string_view key = model.propertys[i].propertyName;
      if (names.mapsKey(i, key))
        kMapperLine.appendTo(text, hole<"name">(names.property(i, key)),
                             hole<"key">(stringLiteralBody(key, NameLanguage::Swift)));
    }
  };
  kSwiftFile.appendTo(
      out, hole<"banner">([&](std::string& text) { kBanner.appendTo(text, hole<"name">(name)); }),
      hole<"class">(name), hole<"properties">(declarations),
      hole<"mapping">([&](std::string& text) {
        if (renamed) kMappingFunction.appendTo(text, hole<"entries">(mapperLines));
      }));
  return out;
}

}  // namespace

std::string SwiftUtil::makeSwiftFile(const FileModel& model) { return swiftFile(model, {}); }

std::string SwiftUtil::makeSwiftFile(const FileModel& model, const ValidNames& names) {
  return swiftFile(model, DeclaredNames(names, model));
}

}  // namespace qm
