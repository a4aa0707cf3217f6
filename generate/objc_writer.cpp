// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/objc_writer.h"

#include <optional>
#include <utility>
#include <unordered_set>
#include <vector>

#include "generate/banner.h"
#include "generate/enum_names.h"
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
$assumeBegin$$enums$@interface $class$ : NSObject

$properties$
@end$assumeEnd$)"> kHeaderFile;

// With nullability noted (Option::Nullability, or Option::Required, which
// knows which properties are always there), what is not marked nullable is
// never nil.
constexpr std::string_view kAssumeBegin = "NS_ASSUME_NONNULL_BEGIN\n\n";
constexpr std::string_view kAssumeEnd = "\n\nNS_ASSUME_NONNULL_END";

// An extensible enumeration as Apple's headers declare one: a string type
// that takes any value, and a constant for each value seen.
constexpr TextTemplate<R"(typedef NSString *$type$ NS_TYPED_EXTENSIBLE_ENUM;
$constants$
)"> kEnumType;
constexpr TextTemplate<"extern $type$ const $name$;\n"> kEnumConstantDeclaration;
constexpr TextTemplate<"$type$ const $name$ = @\"$value$\";\n"> kEnumConstantDefinition;

constexpr TextTemplate<"#import \"$class$.h\"\n"> kImportLine;

constexpr TextTemplate<R"($banner$#import "$class$.h"
$hooks$
@implementation $class$

$renames$$arrayClasses$$newValues$@end)"> kImplementationFile;

// What the implementation needs before it when MJExtension's values are
// turned into the declared types: the library's header, for MJProperty and
// mj_objectWithKeyValues:, and the functions that turn them.
constexpr TextTemplate<R"(#import <MJExtension/MJExtension.h>
$constants$$converters$)"> kHooks;

// MJExtension hands every value to this hook before it sets the property;
// the properties whose JSON values are not yet of their declared type
// (dates, UUIDs, URLs inside collections, the objects of a map) are turned
// here.
constexpr TextTemplate<R"(- (id)mj_newValueFromOldValue:(id)oldValue property:(MJProperty *)property {
$cases$    return oldValue;
}

)"> kNewValueBlock;
constexpr TextTemplate<"    if ([property.name isEqualToString:@\"$name$\"]) return $converter$(oldValue);\n"> kNewValueCase;

// The functions that turn values, each one the first time a class needs it.
constexpr std::string_view kDateConverter = R"(
// A date from an RFC 3339 text, with a fraction of a second or without.
static id dateFromJSON(id value) {
    if (![value isKindOfClass:[NSString class]]) return nil;
    NSISO8601DateFormatter *formatter = [[NSISO8601DateFormatter alloc] init];
    formatter.formatOptions = NSISO8601DateFormatWithInternetDateTime | NSISO8601DateFormatWithFractionalSeconds;
    NSDate *date = [formatter dateFromString:value];
    if (date) return date;
    formatter.formatOptions = NSISO8601DateFormatWithInternetDateTime;
    return [formatter dateFromString:value];
}
)";
constexpr std::string_view kUuidConverter = R"(
static id uuidFromJSON(id value) {
    return [value isKindOfClass:[NSString class]] ? [[NSUUID alloc] initWithUUIDString:value] : nil;
}
)";
constexpr std::string_view kUrlConverter = R"(
static id urlFromJSON(id value) {
    return [value isKindOfClass:[NSString class]] ? [NSURL URLWithString:value] : nil;
}
)";
constexpr std::string_view kEachElement = R"(
// Every element of an array turned by `convert`; one it cannot turn is NSNull.
static id eachElement(id value, id (*convert)(id)) {
    if (![value isKindOfClass:[NSArray class]]) return nil;
    NSMutableArray *elements = [NSMutableArray arrayWithCapacity:[value count]];
    for (id element in value) [elements addObject:convert(element) ?: [NSNull null]];
    return elements;
}
)";
constexpr std::string_view kEachValue = R"(
// Every value of a dictionary turned by `convert`; one it cannot turn is NSNull.
static id eachValue(id value, id (*convert)(id)) {
    if (![value isKindOfClass:[NSDictionary class]]) return nil;
    NSMutableDictionary *values = [NSMutableDictionary dictionaryWithCapacity:[value count]];
    for (id key in value) values[key] = convert(value[key]) ?: [NSNull null];
    return values;
}
)";
constexpr TextTemplate<R"(
static id $function$(id value) {
    return [value isKindOfClass:[NSDictionary class]] ? [$class$ mj_objectWithKeyValues:value] : nil;
}
)"> kModelConverter;
constexpr TextTemplate<R"(
static id $function$(id value) {
    return $each$(value, $convert$);
}
)"> kNestedConverter;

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
constexpr TextTemplate<"@property ($attributes$, nonatomic$nullable$) $type$$name$;\n"> kPropertyLine;

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 64;

// Strings, lists and maps are copied, numbers and booleans assigned,
// objects held.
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
          [](const DateType&) { return "strong"; },
          [](const UrlType&) { return "strong"; },
          [](const UuidType&) { return "strong"; },
          [](const EnumType&) { return "copy"; },
          [](const MapType&) { return "copy"; },
      },
      type);
}

// Whether a type is a number or a boolean, declared as a C scalar.
bool isScalar(const PropertyType& type) {
  return std::holds_alternative<IntType>(type) || std::holds_alternative<FloatType>(type) ||
         std::holds_alternative<BoolType>(type);
}

// Writes declared types, which end in "*" for objects and in a blank for the
// others, so that the name follows directly.
class TypeWriter {
 public:
  TypeWriter(std::string& out, const ClassNames& names, const Options& options, const EnumName* enumeration = nullptr)
      : out_(out), names_(names), typed_(options.typedArrays()), enumeration_(enumeration) {}

  void property(const PropertyType& type) {
    std::visit(Overloaded{
                   [&](const ModelType& model) { objectOf(model); },
                   [&](const ListType& list) { typed_ ? typedList(list) : plainList(list); },
                   [&](const IdType&) { out_ += "id "; },
                   [&](const IntType&) { out_ += "NSInteger "; },
                   [&](const StringType&) { out_ += "NSString *"; },
                   [&](const FloatType&) { out_ += "double "; },
                   [&](const BoolType&) { out_ += "BOOL "; },
                   [&](const MapType& map) {
                     mapOf(map);
                     out_ += " *";
                   },
                   [&](const EnumType&) {
                     out_ += enumeration_->type;
                     out_ += ' ';
                   },
                   [&]<class Kind>(const Kind& kind)
                     requires OneOf<Kind, DateType, UrlType, UuidType>
                   {
                     out_ += objectName(kind);
                     out_ += " *";
                   },
               },
               type);
  }

  // A number or a boolean that may be missing, as an object.
  void number() { out_ += "NSNumber *"; }

 private:
  static std::string_view objectName(const DateType&) { return "NSDate"; }
  static std::string_view objectName(const UrlType&) { return "NSURL"; }
  static std::string_view objectName(const UuidType&) { return "NSUUID"; }

  // An element of a typed array or a map's value, as a type argument.
  void element(const ArrayItemType& item) {
    std::visit(Overloaded{
                   [&](const ModelType& model) { objectOf(model); },
                   [&](const ListType& inner) { typedList(inner); },
                   [&](const MapType& inner) {
                     mapOf(inner);
                     out_ += " *";
                   },
                   [&](const IdType&) { out_ += "id"; },
                   [&]<class Kind>(const Kind&)
                     requires OneOf<Kind, IntType, FloatType, BoolType>
                   { out_ += "NSNumber *"; },
                   [&](const StringType&) { out_ += "NSString *"; },
                   [&](const EnumType&) { out_ += enumeration_->type; },
                   [&]<class Kind>(const Kind& kind)
                     requires OneOf<Kind, DateType, UrlType, UuidType>
                   {
                     out_ += objectName(kind);
                     out_ += " *";
                   },
               },
               item);
  }

  void mapOf(const MapType& map) {
    out_ += "NSDictionary<NSString *, ";
    element(*map.value);
    out_ += '>';
  }

  void objectOf(const ModelType& model) {
    out_ += names_.referencedClass(model.className);
    out_ += " *";
  }

  // Only objects and texts get a typed element, and the elements of one
  // type beyond a text (dates, maps...); an empty array is recorded as a
  // list of id and lands with the rest.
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
                   [&]<class Kind>(const Kind&)
                     requires OneOf<Kind, DateType, UrlType, UuidType, EnumType, MapType>
                   { typedList(list); },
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
    element(*list.item);
    out_ += "> *";
  }

  std::string& out_;
  const ClassNames& names_;
  bool typed_;
  const EnumName* enumeration_;
};

// The turning of one property's JSON value into its declared type, where
// MJExtension does not do it: the name of the function that turns it, and
// the functions it needs, once each.
class Converters {
 public:
  explicit Converters(const ClassNames& names) : names_(names) {}

  // The function for a property of `type`, or empty when it needs none.
  std::string forProperty(const PropertyType& type, std::string_view propertyName) {
    return std::visit(
        Overloaded{
            [&](const DateType&) { return use(Kind::Date); },
            [&](const UuidType&) { return use(Kind::Uuid); },
            // MJExtension makes a URL of a text, a model of a dictionary and
            // the objects of an array it is told of.
            []<class Kind>(const Kind&)
              requires OneOf<Kind, UrlType, ModelType, IdType, IntType, StringType, FloatType, BoolType, EnumType>
            { return std::string(); },
            [&](const ListType& list) {
              if (std::holds_alternative<ModelType>(*list.item)) return std::string();
              return nested(*list.item, true, propertyName, 1);
            },
            [&](const MapType& map) { return nested(*map.value, false, propertyName, 1); },
        },
        type);
  }

  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  enum class Kind { Date, Uuid, Url, EachElement, EachValue };

  std::string use(Kind kind) {
    if (used_.insert(static_cast<int>(kind)).second) {
      switch (kind) {
        case Kind::Date: text_ += kDateConverter; break;
        case Kind::Uuid: text_ += kUuidConverter; break;
        case Kind::Url: text_ += kUrlConverter; break;
        case Kind::EachElement: text_ += kEachElement; break;
        case Kind::EachValue: text_ += kEachValue; break;
      }
    }
    switch (kind) {
      case Kind::Date: return "dateFromJSON";
      case Kind::Uuid: return "uuidFromJSON";
      case Kind::Url: return "urlFromJSON";
      case Kind::EachElement: return "eachElement";
      case Kind::EachValue: return "eachValue";
    }
    return {};
  }

  // The function for the elements (`list`) or values of a collection,
  // `depth` collections deep in the property; empty when they need none.
  std::string nested(const ArrayItemType& item, bool list, std::string_view propertyName, int depth) {
    const std::string inner = std::visit(
        Overloaded{
            [&](const DateType&) { return use(Kind::Date); },
            [&](const UuidType&) { return use(Kind::Uuid); },
            [&](const UrlType&) { return use(Kind::Url); },
            [&](const ModelType& model) {
              // Inside an array, MJExtension leaves dictionaries alone but
              // one level deep; inside a map it never reaches them.
              if (list) return std::string();
              const std::string_view className = names_.referencedClass(model.className);
              std::string function = std::string(className) + "ObjectFromJSON";
              if (models_.insert(function).second)
                kModelConverter.appendTo(text_, hole<"function">(function), hole<"class">(className));
              return function;
            },
            [&](const ListType& inner) { return nested(*inner.item, true, propertyName, depth + 1); },
            [&](const MapType& inner) { return nested(*inner.value, false, propertyName, depth + 1); },
            []<class Kind>(const Kind&)
              requires OneOf<Kind, IdType, IntType, StringType, FloatType, BoolType, EnumType>
            { return std::string(); },
        },
        item);
    if (inner.empty()) return {};
    const std::string each = use(list ? Kind::EachElement : Kind::EachValue);
    std::string function = std::string(propertyName) + (depth == 1 ? "FromJSON" : "FromJSON" + std::to_string(depth));
    kNestedConverter.appendTo(text_, hole<"function">(function), hole<"each">(each), hole<"convert">(inner));
    return function;
  }

  const ClassNames& names_;
  std::string text_;
  std::unordered_set<int> used_;
  std::unordered_set<std::string> models_;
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
std::string header(const ClassModel& model, const ClassNames& names, const Options& options,
                   const EnumNames* enums, const Authorship* authorship) {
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
  const auto enumOf = [&](std::size_t i) { return enums ? enums->of(model, i) : nullptr; };
  // Nullability: every object property is nullable but those always there,
  // which only counted presence knows; a number that may be missing is an
  // object then, since a C scalar cannot be missing.
  const bool required = options.has(Option::Required);
  const bool nullability = required || options.has(Option::Nullability);

  const std::string_view name = names.className(model);
  std::string out;
  out.reserve(bound + 2 * name.size());
  kHeaderFile.appendTo(
      out, hole<"banner">([&](std::string& text) {
        if (authorship)
          text += authorBanner(std::string(name) + ".h", *authorship, true);
        else
          kBanner.appendTo(text, hole<"name">(name));
      }),
      hole<"imports">([&](std::string& text) {
        for (const std::string_view className : imports) kImportLine.appendTo(text, hole<"class">(className));
      }),
      hole<"assumeBegin">(nullability ? kAssumeBegin : ""),
      hole<"enums">([&](std::string& text) {
        for (std::size_t i = 0; i < model.properties.size(); ++i) {
          const EnumName* enumeration = enumOf(i);
          if (!enumeration) continue;
          kEnumType.appendTo(text, hole<"type">(enumeration->type), hole<"constants">([&](std::string& lines) {
                               for (const std::string& constant : enumeration->constants)
                                 kEnumConstantDeclaration.appendTo(lines, hole<"type">(enumeration->type),
                                                                   hole<"name">(constant));
                             }));
        }
      }),
      hole<"class">(name),
      hole<"properties">([&](std::string& text) {
        for (std::size_t i = 0; i < model.properties.size(); ++i) {
          const Property& property = model.properties[i];
          const bool missing = nullability && !property.required;
          const bool boxed = required && missing && isScalar(property.type);
          kPropertyLine.appendTo(text, hole<"attributes">(boxed ? "strong" : attributes(property.type)),
                                 hole<"nullable">(missing && (boxed || !isScalar(property.type)) ? ", nullable" : ""),
                                 hole<"type">([&](std::string& type) {
                                   TypeWriter writer(type, names, options, enumOf(i));
                                   if (boxed)
                                     writer.number();
                                   else
                                     writer.property(property.type);
                                 }),
                                 hole<"name">(names.property(i, property.key)));
        }
      }),
      hole<"assumeEnd">(nullability ? kAssumeEnd : ""));
  return out;
}

std::string implementation(const ClassModel& model, const ClassNames& names, const EnumNames* enums,
                           const Authorship* authorship) {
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

  // The values MJExtension must be helped with, and the enumerations'
  // constants.
  Converters converters(names);
  std::vector<std::pair<std::string_view, std::string>> newValues;  // declared name, function
  std::string constants;
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view declared = names.property(i, model.properties[i].key);
    std::string function = converters.forProperty(model.properties[i].type, declared);
    if (!function.empty()) newValues.emplace_back(declared, std::move(function));
    const EnumName* enumeration = enums ? enums->of(model, i) : nullptr;
    if (!enumeration) continue;
    const std::vector<std::string>& values = enumIn(model.properties[i].type)->values;
    if (constants.empty()) constants += '\n';
    for (std::size_t v = 0; v < values.size(); ++v)
      kEnumConstantDefinition.appendTo(constants, hole<"type">(enumeration->type),
                                       hole<"name">(enumeration->constants[v]),
                                       hole<"value">(stringLiteralBody(values[v], NameLanguage::ObjectiveC)));
  }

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
  out.reserve(bound + 3 * name.size() + converters.text().size() + constants.size());
  // The default banner names the header in both files; one with an
  // author names each file itself.
  kImplementationFile.appendTo(
      out, hole<"banner">([&](std::string& text) {
        if (authorship)
          text += authorBanner(std::string(name) + ".m", *authorship, true);
        else
          kBanner.appendTo(text, hole<"name">(name));
      }),
      hole<"class">(name),
      hole<"hooks">([&](std::string& text) {
        if (!newValues.empty())
          kHooks.appendTo(text, hole<"constants">(constants), hole<"converters">(converters.text()));
        else
          text += constants;
      }),
      hole<"renames">([&](std::string& text) {
        if (renames) kRenameBlock.appendTo(text, hole<"entries">(renameEntries));
      }),
      hole<"arrayClasses">([&](std::string& text) {
        if (arrayClasses) kArrayClassBlock.appendTo(text, hole<"entries">(arrayClassEntries));
      }),
      hole<"newValues">([&](std::string& text) {
        if (newValues.empty()) return;
        kNewValueBlock.appendTo(text, hole<"cases">([&](std::string& cases) {
                                  for (const auto& [declared, function] : newValues)
                                    kNewValueCase.appendTo(cases, hole<"name">(declared), hole<"converter">(function));
                                }));
      }));
  return out;
}

}  // namespace

ObjcWriter::ObjcWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
                       const Authorship& authorship)
    : style_(style),
      registry_(registry),
      options_(options),
      authorship_(authorship),
      names_(DeclaredNames::forRun(registry, style.language, options)),
      enums_(registry, names_, style.language) {}

void ObjcWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  const ClassNames names = names_.of(model);
  const std::string_view name = names.className(model);
  const Authorship* authorship = authorship_.author.empty() ? nullptr : &authorship_;
  save(std::string(name).append(style_.files[0].extension), headerFile(model, names, options_, &enums_, authorship));
  save(std::string(name).append(style_.files[1].extension), implementationFile(model, names, &enums_, authorship));
}

std::string ObjcWriter::headerFile(const ClassModel& model, const ClassNames& names, const Options& options,
                                   const EnumNames* enums, const Authorship* authorship) {
  return header(model, names, options, enums, authorship);
}

std::string ObjcWriter::implementationFile(const ClassModel& model, const ClassNames& names, const EnumNames* enums,
                                           const Authorship* authorship) {
  return implementation(model, names, enums, authorship);
}

}  // namespace qm
