// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/swift_util.h"


#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/text_template.h"

namespace qm {
namespace {

// Builds the Swift text of one class by filling fixed templates with the names and types of a
// FileModel. The public overloads differ only in the names and options they hand to swiftFile,
// which passes over the properties once to size the buffer and learn whether a key needs mapping,
// then fills the file template. Holes given as functions append straight into that buffer, so
// banner, declarations and mapper lines come out in reading order. Names and mappings are looked
// up by a property's index in propertys, so the loops must count alike.
constexpr TextTemplate<R"(//
// $name$.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

)"> kBanner;

// Each declaration brings its own line end, so the break after the properties hole becomes the
// blank line before the initializer. The mapping hole stands against the closing brace, so an
// empty one adds nothing to the text.
constexpr TextTemplate<R"($banner$import UIKit

class $class$: NSObject, HandyJSON {

$properties$
    required override init() {
        super.init()
    }

$mapping$})"> kSwiftFile;

// The entries hole shares a line with the closing brace's indent because each mapper line ends
// with its own line break.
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
  // Keeps references to the buffer and the names, so a writer must not outlive either; from the
  // options it keeps only the two choices it needs.
  TypeWriter(std::string& out, const DeclaredNames& names, const ModelOptions& options)
      : out_(out), names_(names), typed_(options.typedArrays()), decimal_(options.doubleDecimals() ? "Double" : "Float") {}

  void property(const PropertyType& type) {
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
    // The element's kind is looked at one level deep: a list of lists of integers becomes "[Any]"
    // here, where typedList gives "[[Int]]".
    std::visit(Overloaded{
                   [&](const ModelType& model) {
                     out_ += '[';
                     out_ += names_.referencedClass(model.className);
                     out_ += ']';
                   },
                   [&](const StringType&) { out_ += "[String]"; },
                   [&]<class Kind>(const Kind&)
                     requires OneOf<Kind, IdType, IntType, FloatType, BoolType, ListType>
                   { out_ += "[Any]"; },
               },
               *list.item);
  }

  // Calls itself for an inner list, each level adding its own pair of brackets around what the
  // level below appends.
  void typedList(const ListType& list) {
    out_ += '[';
    std::visit(Overloaded{
                   [&](const ModelType& model) { out_ += names_.referencedClass(model.className); },
                   [&](const ListType& inner) { typedList(inner); },
                   [&](const IdType&) { out_ += "Any"; },
                   [&](const IntType&) { out_ += "Int"; },
                   [&](const StringType&) { out_ += "String"; },
                   [&](const FloatType&) { out_ += decimal_; },
                   [&](const BoolType&) { out_ += "Bool"; },
               },
               *list.item);
    out_ += ']';
  }

  std::string& out_;
  const DeclaredNames& names_;
  bool typed_;
  std::string_view decimal_;
};

}  // namespace

std::string SwiftUtil::makeSwiftBanner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// The text is written in one buffer, hole by hole, in the order it reads: a
// run makes tens of thousands of these files, and a string per part cost
// more in allocations than the copying did. The buffer is reserved once,
// for a rough bound of its size.
std::string swiftFile(const FileModel& model, const DeclaredNames& names, const ModelOptions& options) {
  bool renamed = false;
  std::size_t bound = kSwiftFile.fixedSize() + kBanner.fixedSize() + kMappingFunction.fixedSize();
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const std::string_view key = model.propertys[i].propertyName;
    // A two-letter key adds 2 * 2 + 48 = 52 bytes, while its declaration as an Int, "    var id :
    // Int?" with its line end, takes 18. A text that outgrows the estimate still comes out whole,
    // at the cost of a reallocation.
    bound += 2 * key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
  }
  const std::string_view name = names.className(model);
  std::string out;
  // The class name is counted twice because it stands in both the banner and the class line.
  out.reserve(bound + 2 * name.size());

  auto declarations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      kDeclarationLine.appendTo(text, hole<"name">(names.property(i, property.propertyName)),
                                hole<"type">([&](std::string& type) {
                                  TypeWriter(type, names, options).property(property.propertyType);
                                }));
    }
  };
  auto mapperLines = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const std::string_view key = model.propertys[i].propertyName;
      // The same test as in the sizing pass, so the mapping function is written exactly when at
      // least one line goes into it. The key lands between quotes in the template, which copies
      // values as they stand, so it must already be in literal form.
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

std::string SwiftUtil::makeSwiftFile(const FileModel& model) { return swiftFile(model, {}, {}); }

std::string SwiftUtil::makeSwiftFile(const FileModel& model, const ValidNames& names) {
  return swiftFile(model, DeclaredNames(names, model), {});
}

// With null names and default options this gives the same text as the overload that takes the
// model alone.
std::string SwiftUtil::makeSwiftFile(const FileModel& model, const ValidNames* names, const ModelOptions& options) {
  return swiftFile(model, names ? DeclaredNames(*names, model) : DeclaredNames(), options);
}

}  // namespace qm
