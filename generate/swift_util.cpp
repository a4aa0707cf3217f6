// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/swift_util.h"

#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr std::string_view kBanner = R"(//
// $name$.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

)";

constexpr std::string_view kSwiftFile = R"($banner$import UIKit

class $class$: NSObject, HandyJSON {

$properties$
    required override init() {
        super.init()
    }

$mapping$})";

constexpr std::string_view kMappingFunction = R"(    func mapping(mapper: HelpingMapper) {
$entries$    }

)";

constexpr std::string_view kMapperLine =
    "        mapper.specify(property: &$name$, name: \"$key$\")\n";

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 48;

// The declaration of one property, and the class it names, if any.
struct Declaration {
  Declaration(std::string_view pattern, std::string_view className = {})
      : pattern(pattern), className(className) {}

  std::string_view pattern;
  std::string_view className;
};

// Every property is optional, since any member may be missing from the JSON
// that HandyJSON later reads. Arrays get a typed element only for objects
// and texts.
Declaration declaration(const PropertyType& type) {
  return std::visit(
      Overloaded{
          [](const ModelType& model) {
            return Declaration{"    var $name$ : $class$?\n", model.className};
          },
          [](const ListType& list) {
            return std::visit(
                Overloaded{
                    [](const ModelType& model) {
                      return Declaration{"    var $name$ : [$class$]?\n", model.className};
                    },
                    [](const StringType&) {
                      return Declaration{"    var $name$ : [String]?\n"};
                    },
                    []<class Kind>(const Kind&) requires OneOf<Kind, IdType, IntType, FloatType, BoolType> {
                      return Declaration{"    var $name$ : [Any]?\n"};
                    },
                },
                list.item);
          },
          [](const IdType&) { return Declaration{"    var $name$ : Any?\n"}; },
          [](const IntType&) { return Declaration{"    var $name$ : Int?\n"}; },
          [](const StringType&) { return Declaration{"    var $name$ : String?\n"}; },
          [](const FloatType&) { return Declaration{"    var $name$ : Float?\n"}; },
          [](const BoolType&) { return Declaration{"    var $name$ : Bool?\n"}; },
      },
      type);
}

std::string swiftFile(const FileModel& model, const DeclaredNames& names) {
  std::string properties;
  std::string mapperLines;
  std::size_t allowance = 0;
  for (const FileProperty& property : model.propertys) {
    allowance += property.propertyName.size() + kLineAllowance;
  }
  properties.reserve(allowance);

  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    const std::string_view key = property.propertyName;
    const std::string_view declared = names.property(i, key);
    if (property.propertyType) {
      const Declaration line = declaration(*property.propertyType);
      appendFilled(properties, line.pattern,
                   {{"name", declared}, {"class", names.referencedClass(line.className)}});
    }
    // The mapper ties the declared name to its key even for an untyped
    // property, which has no declaration line.
    if (names.mapsKey(i, key)) {
      appendFilled(mapperLines, kMapperLine,
                   {{"name", declared}, {"key", stringLiteralBody(key, NameLanguage::Swift)}});
    }
  }

  std::string mapping;
  if (!mapperLines.empty()) {
    appendFilled(mapping, kMappingFunction, {{"entries", mapperLines}});
  }

  const std::string_view className = names.className(model);
  const std::string banner = SwiftUtil::makeSwiftBanner(className);
  std::string out;
  out.reserve(kSwiftFile.size() + banner.size() + className.size() + properties.size() +
              mapping.size());
  appendFilled(out, kSwiftFile,
               {{"banner", banner},
                {"class", className},
                {"properties", properties},
                {"mapping", mapping}});
  return out;
}

}  // namespace

std::string SwiftUtil::makeSwiftBanner(std::string_view name) {
  std::string out;
  out.reserve(kBanner.size() + name.size());
  appendFilled(out, kBanner, {{"name", name}});
  return out;
}

std::string SwiftUtil::makeSwiftFile(const FileModel& model) { return swiftFile(model, {}); }

std::string SwiftUtil::makeSwiftFile(const FileModel& model, const ValidNames& names) {
  return swiftFile(model, DeclaredNames(names, model));
}

}  // namespace qm
