// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/handyjson_writer.h"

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

// Writes declared types, without the "?" that makes every one optional.
class TypeWriter {
 public:
  TypeWriter(std::string& out, const ClassNames& names, const Options& options)
      : out_(out), names_(names), typed_(options.typedArrays()), decimal_(options.doubleDecimals() ? "Double" : "Float") {}

  // A property's type, or an array element's: the same words for both.
  template <class Type>
  void write(const Type& type) {
    std::visit(Overloaded{
                   [&](const ModelType& model) { out_ += names_.referencedClass(model.className); },
                   [&](const ListType& list) { typed_ ? typedList(list) : plainList(list); },
                   [&](const IdType&) { out_ += "Any"; },
                   [&](const IntType&) { out_ += "Int"; },
                   [&](const StringType&) { out_ += "String"; },
                   [&](const FloatType&) { out_ += decimal_; },
                   [&](const BoolType&) { out_ += "Bool"; },
               },
               type);
  }

 private:
  // Only objects and texts get a typed element.
  void plainList(const ListType& list) {
    const bool typedElement = std::visit(Overloaded{
                                             []<class Kind>(const Kind&)
                                               requires OneOf<Kind, ModelType, StringType>
                                             { return true; },
                                             []<class Kind>(const Kind&)
                                               requires OneOf<Kind, IdType, IntType, FloatType, BoolType, ListType>
                                             { return false; },
                                         },
                                         *list.item);
    if (typedElement)
      typedList(list);
    else
      out_ += "[Any]";
  }

  void typedList(const ListType& list) {
    out_ += '[';
    write(*list.item);
    out_ += ']';
  }

  std::string& out_;
  const ClassNames& names_;
  bool typed_;
  std::string_view decimal_;
};

}  // namespace

std::string HandyJsonWriter::banner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// The text is written in one buffer, hole by hole, in the order it reads: a
// run makes tens of thousands of these files, and a string per part cost
// more in allocations than the copying did. The buffer is reserved once,
// for a rough bound of its size.
std::string swiftFile(const ClassModel& model, const ClassNames& names, const Options& options) {
  bool renamed = false;
  std::size_t bound = kSwiftFile.fixedSize() + kBanner.fixedSize() + kMappingFunction.fixedSize();
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view key = model.properties[i].key;
    bound += 2 * key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
  }
  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 2 * name.size());

  auto declarations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      kDeclarationLine.appendTo(text, hole<"name">(names.property(i, property.key)),
                                hole<"type">([&](std::string& type) {
                                  TypeWriter(type, names, options).write(property.type);
                                }));
    }
  };
  auto mapperLines = [&](std::string& text) {
    forEachKeyMapping(model, names, NameLanguage::Swift, [&](std::string_view name, const std::optional<std::string>& key) {
      if (key) kMapperLine.appendTo(text, hole<"name">(name), hole<"key">(*key));
    });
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

HandyJsonWriter::HandyJsonWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options)
    : style_(style),
      registry_(registry),
      options_(options),
      names_(DeclaredNames::forRun(registry, style.language, options)) {}

void HandyJsonWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  const ClassNames names = names_.of(model);
  save(std::string(names.className(model)).append(style_.files[0].extension), classFile(model, names, options_));
}

std::string HandyJsonWriter::classFile(const ClassModel& model, const ClassNames& names, const Options& options) {
  return swiftFile(model, names, options);
}

}  // namespace qm
