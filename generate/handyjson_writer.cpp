// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/handyjson_writer.h"

#include <optional>
#include <unordered_set>
#include <utility>

#include "generate/banner.h"
#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "generate/swift_dates.h"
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

// `access` is "public " with Option::Public, and empty otherwise;
// `protocols` the ones adopted beside HandyJSON.
constexpr TextTemplate<R"($banner$import UIKit

$access$class $class$: NSObject, HandyJSON$protocols$ {

$properties$$enums$
    $access$required override init() {
        super.init()
    }

$mapping$})"> kSwiftFile;

constexpr TextTemplate<R"(    $access$func mapping(mapper: HelpingMapper) {
$entries$    }

)"> kMappingFunction;

constexpr TextTemplate<"        mapper.specify(property: &$name$, name: \"$key$\")\n"> kMapperLine;
// A property read through a transform (a date, a URL, a UUID), under its
// own name or under its key.
constexpr TextTemplate<"        mapper <<< self.$name$ <-- $transform$($arguments$)\n"> kTransformLine;
constexpr TextTemplate<"        mapper <<< self.$name$ <-- (\"$key$\", $transform$($arguments$))\n"> kRenamedTransformLine;

// A property is optional, since any member may be missing from the JSON
// that HandyJSON later reads; one that every object held
// (Option::Required) has a value from the start instead, where its type
// has one that says nothing.
constexpr TextTemplate<"    $access$var $name$ : $type$?\n"> kDeclarationLine;
constexpr TextTemplate<"    $access$var $name$ : $type$ = $value$\n"> kRequiredLine;

// An extensible enumeration, which HandyJSON reads from any text through
// RawRepresentable; Sendable, so that its constants may be static under
// Swift 6's checks.
constexpr TextTemplate<R"(
    $access$struct $type$: RawRepresentable, HandyJSONEnum, Hashable, Sendable {
        $access$let rawValue: String

        $access$init(rawValue: String) {
            self.rawValue = rawValue
        }

$constants$    }
)"> kEnumType;

constexpr TextTemplate<"        $access$static let $name$ = $type$(rawValue: \"$value$\")\n"> kEnumConstant;

constexpr TextTemplate<R"($banner$import Foundation

/// Reads and writes the models' dates as RFC 3339 texts, such as
/// 2024-05-01T12:30:00Z; a date is written back as the same instant, in UTC.
final class $name$: TransformType {
    typealias Object = Date
    typealias JSON = String

    init() {}

    func transformFromJSON(_ value: Any?) -> Date? {
        guard let text = value as? String else { return nil }
        return $name$.date(from: text)
    }

    func transformToJSON(_ value: Date?) -> String? {
        value.map($name$.text(from:))
    }

$dateFunctions$})"> kDateTransformFile;

constexpr TextTemplate<R"($banner$import Foundation

/// Reads and writes the models' UUIDs as their texts.
final class $name$: TransformType {
    typealias Object = UUID
    typealias JSON = String

    init() {}

    func transformFromJSON(_ value: Any?) -> UUID? {
        guard let text = value as? String else { return nil }
        return UUID(uuidString: text)
    }

    func transformToJSON(_ value: UUID?) -> String? {
        value?.uuidString
    }
})"> kUuidTransformFile;

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 48;

// Writes declared types, without the "?" that makes every one optional.
class TypeWriter {
 public:
  TypeWriter(std::string& out, const ClassNames& names, const Options& options, const EnumName* enumeration = nullptr)
      : out_(out),
        names_(names),
        typed_(options.typedArrays()),
        decimal_(options.doubleDecimals() ? "Double" : "Float"),
        enumeration_(enumeration) {}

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
                   [&](const MapType& map) {
                     out_ += "[String: ";
                     nested(*map.value);
                     out_ += ']';
                   },
                   // HandyJSON reads these through transforms, which serve
                   // a property alone; inside an array or a map they stay
                   // texts.
                   [&](const DateType&) { out_ += outermost_ ? "Date" : "String"; },
                   [&](const UrlType&) { out_ += outermost_ ? "URL" : "String"; },
                   [&](const UuidType&) { out_ += outermost_ ? "UUID" : "String"; },
                   [&](const EnumType&) { out_ += outermost_ && enumeration_ ? std::string_view(enumeration_->type) : "String"; },
               },
               type);
  }

 private:
  // Only objects, texts (of any form) and maps get a typed element.
  void plainList(const ListType& list) {
    const bool typedElement = std::visit(Overloaded{
                                             []<class Kind>(const Kind&)
                                               requires OneOf<Kind, ModelType, StringType, DateType, UrlType,
                                                              UuidType, EnumType, MapType>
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
    nested(*list.item);
    out_ += ']';
  }

  void nested(const ArrayItemType& item) {
    const bool outermost = std::exchange(outermost_, false);
    write(item);
    outermost_ = outermost;
  }

  std::string& out_;
  const ClassNames& names_;
  bool typed_;
  std::string_view decimal_;
  const EnumName* enumeration_;
  bool outermost_ = true;  // the property's own type, not an element's
};

// The transform HandyJSON reads a property's own value through, if any, and
// the arguments it is made with.
struct Transform {
  std::string_view type;  // empty for none
  std::string_view arguments;
};
Transform transformOf(const PropertyType& type, const HandyJsonTypes& types) {
  if (std::holds_alternative<DateType>(type)) return {types.dateTransform, ""};
  // HandyJSON's URLTransform percent-encodes the text first by default,
  // which turns a "%" or a "#" of the URL into an escape of its own; every
  // URL property's texts are ones URL(string:) takes as they are.
  if (std::holds_alternative<UrlType>(type)) return {"URLTransform", "shouldEncodeURLString: false"};
  if (std::holds_alternative<UuidType>(type)) return {types.uuidTransform, ""};
  return {};
}

// The value a property that is always there starts with: one that says
// nothing, where its type has one.
std::optional<std::string> startValue(const PropertyType& type, const ClassNames& names) {
  return std::visit(Overloaded{
                        [&](const ModelType& model) {
                          return std::optional<std::string>(std::string(names.referencedClass(model.className)) + "()");
                        },
                        [](const ListType&) { return std::optional<std::string>("[]"); },
                        [](const MapType&) { return std::optional<std::string>("[:]"); },
                        [](const IntType&) { return std::optional<std::string>("0"); },
                        [](const FloatType&) { return std::optional<std::string>("0"); },
                        [](const StringType&) { return std::optional<std::string>("\"\""); },
                        [](const BoolType&) { return std::optional<std::string>("false"); },
                        []<class Kind>(const Kind&)
                          requires OneOf<Kind, IdType, DateType, UrlType, UuidType, EnumType>
                        { return std::optional<std::string>(); },
                    },
                    type);
}

}  // namespace

std::string HandyJsonWriter::banner(std::string_view name) { return kBanner.fill(hole<"name">(name)); }

namespace {

// The text is written in one buffer, hole by hole, in the order it reads: a
// run makes tens of thousands of these files, and a string per part cost
// more in allocations than the copying did. The buffer is reserved once,
// for a rough bound of its size.
std::string swiftFile(const ClassModel& model, const ClassNames& names, const Options& options,
                      const HandyJsonTypes& types) {
  const std::string_view access = options.has(Option::Public) ? "public " : "";
  // NSObject makes the classes Equatable and Hashable already, and their
  // var properties keep them from being Sendable; Identifiable fits where
  // an id property is declared.
  bool identified = false;
  for (std::size_t i = 0; i < model.properties.size(); ++i)
    identified = identified || names.property(i, model.properties[i].key) == "id";
  const std::string_view protocols = options.has(Option::Identifiable) && identified ? ", Identifiable" : "";
  bool mapped = false;
  std::size_t bound = kSwiftFile.fixedSize() + kBanner.fixedSize() + kMappingFunction.fixedSize();
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view key = model.properties[i].key;
    bound += 2 * key.size() + kLineAllowance;
    mapped = mapped || names.mapsKey(i, key) || !transformOf(model.properties[i].type, types).type.empty();
  }
  const auto enumOf = [&](std::size_t i) { return types.enums ? types.enums->of(model, i) : nullptr; };
  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 2 * name.size());

  auto declarations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      const auto type = [&](std::string& t) { TypeWriter(t, names, options, enumOf(i)).write(property.type); };
      const std::optional<std::string> start = property.required ? startValue(property.type, names) : std::nullopt;
      if (start)
        kRequiredLine.appendTo(text, hole<"access">(access), hole<"name">(names.property(i, property.key)),
                               hole<"type">(type), hole<"value">(*start));
      else
        kDeclarationLine.appendTo(text, hole<"access">(access), hole<"name">(names.property(i, property.key)),
                                  hole<"type">(type));
    }
  };
  auto enumerations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const EnumName* enumeration = enumOf(i);
      if (!enumeration || !std::holds_alternative<EnumType>(model.properties[i].type)) continue;
      const std::vector<std::string>& values = std::get<EnumType>(model.properties[i].type).values;
      kEnumType.appendTo(text, hole<"access">(access), hole<"type">(enumeration->type),
                         hole<"constants">([&](std::string& lines) {
                           for (std::size_t v = 0; v < values.size(); ++v)
                             kEnumConstant.appendTo(lines, hole<"access">(access),
                                                    hole<"name">(enumeration->constants[v]),
                                                    hole<"type">(enumeration->type),
                                                    hole<"value">(stringLiteralBody(values[v], NameLanguage::Swift)));
                         }));
    }
  };
  auto mapperLines = [&](std::string& text) {
    std::size_t i = 0;
    forEachKeyMapping(model, names, NameLanguage::Swift, [&](std::string_view name, const std::optional<std::string>& key) {
      const Transform transform = transformOf(model.properties[i++].type, types);
      if (!transform.type.empty() && key)
        kRenamedTransformLine.appendTo(text, hole<"name">(name), hole<"key">(*key), hole<"transform">(transform.type),
                                       hole<"arguments">(transform.arguments));
      else if (!transform.type.empty())
        kTransformLine.appendTo(text, hole<"name">(name), hole<"transform">(transform.type),
                                hole<"arguments">(transform.arguments));
      else if (key)
        kMapperLine.appendTo(text, hole<"name">(name), hole<"key">(*key));
    });
  };
  kSwiftFile.appendTo(
      out, hole<"banner">([&](std::string& text) {
        if (types.authorship)
          text += authorBanner(std::string(name) + ".swift", *types.authorship, false);
        else
          kBanner.appendTo(text, hole<"name">(name));
      }),
      hole<"access">(access), hole<"class">(name), hole<"protocols">(protocols), hole<"properties">(declarations),
      hole<"enums">(enumerations), hole<"mapping">([&](std::string& text) {
        if (mapped) kMappingFunction.appendTo(text, hole<"access">(access), hole<"entries">(mapperLines));
      }));
  return out;
}

// Whether a property of the registry holds `Kind` as its own type.
template <class Kind>
bool someProperty(const ClassRegistry& registry) {
  for (const ClassModel& m : registry)
    for (const Property& p : m.properties)
      if (std::holds_alternative<Kind>(p.type)) return true;
  return false;
}

}  // namespace

HandyJsonWriter::HandyJsonWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
                                 const Authorship& authorship)
    : style_(style),
      registry_(registry),
      options_(options),
      authorship_(authorship),
      names_(DeclaredNames::forRun(registry, style.language, options)),
      enums_(registry, names_, style.language) {
  // The transforms are named like classes of the run, as the Codable
  // style's shared types are.
  const bool dates = someProperty<DateType>(registry);
  const bool uuids = someProperty<UuidType>(registry);
  if (!dates && !uuids) return;
  const Namer namer(style.language, options);
  std::unordered_set<std::string> taken;
  for (const ClassModel& m : registry) taken.emplace(names_.className(m.name));
  const auto runType = [&](std::string_view base) {
    std::uint64_t counter = 0;
    std::string name = namer.usableClassName(registry.prefix(), counter, base);
    while (taken.contains(name)) name = namer.usableClassName(registry.prefix(), ++counter, base);
    taken.insert(name);
    return name;
  };
  // Not HandyJSON's own DateTransform, which reads seconds since 1970.
  if (dates) dateTransform_ = runType("RFC3339DateTransform");
  if (uuids) uuidTransform_ = runType("UUIDTransform");
}

std::size_t HandyJsonWriter::fileCount() const {
  return registry_.size() + (dateTransform_.empty() ? 0 : 1) + (uuidTransform_.empty() ? 0 : 1);
}

void HandyJsonWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  const ClassNames names = names_.of(model);
  save(std::string(names.className(model)).append(style_.files[0].extension),
       classFile(model, names, options_,
                 {&enums_, dateTransform_, uuidTransform_, authorship_.author.empty() ? nullptr : &authorship_}));
}

void HandyJsonWriter::runFiles(const SaveText& save) const {
  const std::string extension(style_.files[0].extension);
  const auto bannerOf = [&](const std::string& name) {
    return authorship_.author.empty() ? banner(name) : authorBanner(name + extension, authorship_, false);
  };
  if (!dateTransform_.empty())
    save(dateTransform_ + extension,
         kDateTransformFile.fill(hole<"banner">(bannerOf(dateTransform_)), hole<"name">(dateTransform_),
                                 hole<"dateFunctions">(kSwiftDateFunctions)));
  if (!uuidTransform_.empty())
    save(uuidTransform_ + extension,
         kUuidTransformFile.fill(hole<"banner">(bannerOf(uuidTransform_)), hole<"name">(uuidTransform_)));
}

std::string HandyJsonWriter::classFile(const ClassModel& model, const ClassNames& names, const Options& options,
                                       const HandyJsonTypes& types) {
  return swiftFile(model, names, options, types);
}

}  // namespace qm
