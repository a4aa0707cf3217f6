// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/swift_util.h"

#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr TextTemplate<1> kBanner{R"(//
// $name$.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

)", {"name"}};

constexpr TextTemplate<4> kSwiftFile{R"($banner$import UIKit

class $class$: NSObject, HandyJSON {

$properties$
    required override init() {
        super.init()
    }

$mapping$})", {"banner", "class", "properties", "mapping"}};

constexpr TextTemplate<1> kMappingFunction{R"(    func mapping(mapper: HelpingMapper) {
$entries$    }

)", {"entries"}};

constexpr TextTemplate<2> kMapperLine{
    "        mapper.specify(property: &$name$, name: \"$key$\")\n", {"name", "key"}};

// One declaration line per kind of property; every one is filled with the
// declared name and the class it names, if any.
using Line = TextTemplate<2>;
constexpr Line kModelLine{"    var $name$ : $class$?\n", {"name", "class"}};
constexpr Line kModelListLine{"    var $name$ : [$class$]?\n", {"name", "class"}};
constexpr Line kStringListLine{"    var $name$ : [String]?\n", {"name", "class"}};
constexpr Line kAnyListLine{"    var $name$ : [Any]?\n", {"name", "class"}};
constexpr Line kAnyLine{"    var $name$ : Any?\n", {"name", "class"}};
constexpr Line kIntLine{"    var $name$ : Int?\n", {"name", "class"}};
constexpr Line kStringLine{"    var $name$ : String?\n", {"name", "class"}};
constexpr Line kFloatLine{"    var $name$ : Float?\n", {"name", "class"}};
constexpr Line kBoolLine{"    var $name$ : Bool?\n", {"name", "class"}};

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 48;

// The declaration of one property, and the class it names, if any.
struct Declaration {
  Declaration(const Line& line, std::string_view className = {})
      : line(&line), className(className) {}

  const Line* line;
  std::string_view className;
};

// Every property is optional, since any member may be missing from the JSON
// that HandyJSON later reads. Arrays get a typed element only for objects
// and texts.
Declaration declaration(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) {
            return Declaration{kModelLine, model.className};
          },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) {
                      return Declaration{kModelListLine, model.className};
                    },
                    [](const StringType&) {
                      return Declaration{kStringListLine};
                    },
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return Declaration{kAnyListLine};
                    },
                },
                list.item);
          },
          [](const IdType&) { return Declaration{kAnyLine}; },
          [](const IntType&) { return Declaration{kIntLine}; },
          [](const StringType&) { return Declaration{kStringLine}; },
          [](const FloatType&) { return Declaration{kFloatLine}; },
          [](const BoolType&) { return Declaration{kBoolLine}; },
      },
      type);
}

}  // namespace

std::string SwiftUtil::makeSwiftBanner(std::string_view name) {
  std::string out;
  out.reserve(kBanner.filledSize({name}));
  kBanner.appendTo(out, {name});
  return out;
}

namespace {

// The text is written in one buffer, gap by gap, in the order it reads: a
// run makes tens of thousands of these files, and a string per part cost
// more in allocations than the copying did.
std::string swiftFile(const FileModel& model, const DeclaredNames& names) {
  std::size_t allowance = 0;
  bool renamed = false;
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const std::string_view key = model.propertys[i].propertyName;
    allowance += key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
  }
  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(kSwiftFile.fixedSize() + kBanner.filledSize({name}) + name.size() +
              (renamed ? 2 * allowance + kMappingFunction.fixedSize() : allowance));

  auto declarations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      if (!property.propertyType) continue;
      const Declaration line = declaration(*property.propertyType);
      line.line->appendTo(text, {names.property(i, property.propertyName), names.referencedClass(line.className)});
    }
  };
  // The mapper ties the declared name to its key even for an untyped
  // property, which has no declaration line.
  auto mapperLines = [&](std::string& text, std::size_t) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const std::string_view key = model.propertys[i].propertyName;
      if (names.mapsKey(i, key))
        kMapperLine.appendTo(text, {names.property(i, key), stringLiteralBody(key, NameLanguage::Swift)});
    }
  };
  enum Gap : std::size_t { kBannerGap, kClassGap, kPropertiesGap, kMappingGap };
  kSwiftFile.appendEach(out, [&](std::string& text, std::size_t gap) {
    switch (gap) {
      case kBannerGap: kBanner.appendTo(text, {name}); break;
      case kClassGap: text.append(name); break;
      case kPropertiesGap: declarations(text); break;
      case kMappingGap:
        if (renamed) kMappingFunction.appendEach(text, mapperLines);
        break;
    }
  });
  return out;
}

}  // namespace

std::string SwiftUtil::makeSwiftFile(const FileModel& model) { return swiftFile(model, {}); }

std::string SwiftUtil::makeSwiftFile(const FileModel& model, const ValidNames& names) {
  return swiftFile(model, DeclaredNames(names, model));
}

}  // namespace qm
