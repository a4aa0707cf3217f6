// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/codable_writer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "generate/banner.h"
#include "generate/enum_names.h"
#include "generate/namer.h"
#include "generate/swift_dates.h"
#include "generate/overloaded.h"
#include "generate/handyjson_writer.h"
#include "generate/text_template.h"

namespace qm {
namespace {

// `access` is "public " with Option::Public and empty otherwise; the files
// end with a line end, as Swift files do.
constexpr TextTemplate<R"($banner$import Foundation

$access$$kind$ $name$: Codable$protocols$ {
$properties$$init$$equality$$enums$$codingKeys$}
)"> kCodableFile;

constexpr std::string_view kStruct = "struct";
constexpr std::string_view kFinalClass = "final class";

// A property that may be missing or null is optional; one that every
// object held (Option::Required) is not. `binding` is var or let.
constexpr TextTemplate<"    $access$$binding$ $name$: $type$$optional$\n"> kPropertyLine;

// A public type's memberwise initializer, which Swift makes only for its
// own module; what may be missing defaults to nil.
constexpr TextTemplate<R"(
    $access$init($parameters$) {
$assignments$    }
)"> kInitializer;
constexpr TextTemplate<"$name$: $type$$default$"> kParameter;
constexpr TextTemplate<"        self.$name$ = $name$\n"> kAssignment;

// A class gets no Equatable or Hashable of its own making, so its
// comparison and hash are written: over every property, as a struct's.
constexpr TextTemplate<R"(
    $access$static func == (lhs: $name$, rhs: $name$) -> Bool {
        $comparisons$
    }
)"> kEquals;
constexpr TextTemplate<R"(
    $access$func hash(into hasher: inout Hasher) {
$combines$    }
)"> kHash;
constexpr TextTemplate<"        hasher.combine($name$)\n"> kCombine;

// An extensible enumeration: any text decodes, and encodes back the same,
// through RawRepresentable's Codable; the values seen are named constants
// to compare with and switch over. Sendable, so that its constants may be
// static under Swift 6's checks.
constexpr TextTemplate<R"(
    $access$struct $type$: RawRepresentable, Codable, Hashable, Sendable {
        $access$let rawValue: String

        $access$init(rawValue: String) {
            self.rawValue = rawValue
        }

$constants$    }
)"> kEnumType;

constexpr TextTemplate<"        $access$static let $name$ = $type$(rawValue: \"$value$\")\n"> kEnumConstant;

constexpr TextTemplate<R"(
    $access$enum CodingKeys: String, CodingKey {
$cases$    }
)"> kCodingKeys;

constexpr TextTemplate<"        case $name$\n"> kCaseLine;
constexpr TextTemplate<"        case $name$ = \"$key$\"\n"> kRenamedCaseLine;

// Bool before the numbers, since a decoder may read true as 1; Int before
// Double, so that an integer comes back without a fraction; and a number
// too large for Int still comes back as a Double.
constexpr TextTemplate<R"($banner$import Foundation

$access$enum $name$: Codable$protocols$ {
    case null
    case bool(Bool)
    case integer(Int)
    case double(Double)
    case string(String)
    case array([$name$])
    case object([String: $name$])

    $access$init(from decoder: Decoder) throws {
        let container = try decoder.singleValueContainer()
        if container.decodeNil() {
            self = .null
        } else if let value = try? container.decode(Bool.self) {
            self = .bool(value)
        } else if let value = try? container.decode(Int.self) {
            self = .integer(value)
        } else if let value = try? container.decode(Double.self) {
            self = .double(value)
        } else if let value = try? container.decode(String.self) {
            self = .string(value)
        } else if let value = try? container.decode([$name$].self) {
            self = .array(value)
        } else {
            self = .object(try container.decode([String: $name$].self))
        }
    }

    $access$func encode(to encoder: Encoder) throws {
        var container = encoder.singleValueContainer()
        switch self {
        case .null:
            try container.encodeNil()
        case .bool(let value):
            try container.encode(value)
        case .integer(let value):
            try container.encode(value)
        case .double(let value):
            try container.encode(value)
        case .string(let value):
            try container.encode(value)
        case .array(let value):
            try container.encode(value)
        case .object(let value):
            try container.encode(value)
        }
    }
}
)"> kJsonValueFile;

// The decoder and the encoder the models need once a property holds a date:
// JSONDecoder's own strategies read none of RFC 3339's forms with a fraction
// and without alike.
constexpr TextTemplate<R"swift($banner$import Foundation

/// The decoder and the encoder of the models, whose dates are RFC 3339 texts:
/// decode with $name$.decoder(), encode with $name$.encoder(). A date is
/// written back as the same instant, in UTC.
$access$enum $name$ {
    $access$static func decoder() -> JSONDecoder {
        let decoder = JSONDecoder()
        decoder.dateDecodingStrategy = .custom { source in
            let container = try source.singleValueContainer()
            let text = try container.decode(String.self)
            guard let date = $name$.date(from: text) else {
                throw DecodingError.dataCorruptedError(in: container, debugDescription: "not an RFC 3339 date-time: \(text)")
            }
            return date
        }
        return decoder
    }

    $access$static func encoder() -> JSONEncoder {
        let encoder = JSONEncoder()
        encoder.dateEncodingStrategy = .custom { date, target in
            var container = target.singleValueContainer()
            try container.encode($name$.text(from: date))
        }
        return encoder
    }

$dateFunctions$}
)swift"> kCodersFile;

// Room for one generated line beside the names it carries, and for the
// banner beside its name.
constexpr std::size_t kLineAllowance = 40;
constexpr std::size_t kBannerAllowance = 80;

// The Swift type of a property or an array element, without the "?" of the
// property: Int for integers (strict types make an integer beyond Int's
// range a decimal), Double for decimals, an optional element where an
// array holds null beside other values, and JSONValue where no one type
// fits.
// What a type's words are made of beside its own kind: the names of the
// run's types.
struct TypeWords {
  const ClassNames& names;
  std::string_view jsonValue;    // the JSONValue type's name
  const EnumName* enumeration;   // the property's enumeration, if it has one
};

template <class Type>
void appendType(std::string& out, const Type& type, const TypeWords& words) {
  std::visit(Overloaded{
                 [&](const ModelType& model) { out.append(words.names.referencedClass(model.className)); },
                 [&](const ListType& list) {
                   out.push_back('[');
                   appendType(out, *list.item, words);
                   if (list.nullableItems) out.push_back('?');
                   out.push_back(']');
                 },
                 [&](const MapType& map) {
                   out.append("[String: ");
                   appendType(out, *map.value, words);
                   if (map.nullableValues) out.push_back('?');
                   out.push_back(']');
                 },
                 [&](const IdType&) { out.append(words.jsonValue); },
                 [&](const IntType&) { out.append("Int"); },
                 [&](const StringType&) { out.append("String"); },
                 [&](const FloatType&) { out.append("Double"); },
                 [&](const BoolType&) { out.append("Bool"); },
                 [&](const DateType&) { out.append("Date"); },
                 [&](const UrlType&) { out.append("URL"); },
                 [&](const UuidType&) { out.append("UUID"); },
                 [&](const EnumType&) { out.append(words.enumeration->type); },
             },
             type);
}

// Whether a type holds a value of `Kind` anywhere in its lists and maps.
template <class Kind, class Type>
bool holds(const Type& type) {
  if (std::holds_alternative<Kind>(type)) return true;
  if (const auto* list = std::get_if<ListType>(&type)) return holds<Kind>(*list->item);
  if (const auto* map = std::get_if<MapType>(&type)) return holds<Kind>(*map->value);
  return false;
}

template <class Kind>
bool someProperty(const ClassRegistry& registry) {
  for (const ClassModel& m : registry)
    for (const Property& p : m.properties)
      if (holds<Kind>(p.type)) return true;
  return false;
}

// The model a property holds in place, not through an array or a map.
const std::string* heldInPlace(const PropertyType& type) {
  const auto* model = std::get_if<ModelType>(&type);
  return model ? &model->className : nullptr;
}

// The models on a cycle of models held in place: the strongly connected
// components of that graph with more than one model or a loop (Tarjan's
// algorithm, walked with a stack of its own, since a registry may hold
// chains of thousands of models).
std::unordered_set<std::string> modelsHoldingThemselves(const ClassRegistry& registry) {
  std::unordered_set<std::string> found;
  std::unordered_map<std::string_view, std::size_t> index;
  std::vector<const ClassModel*> models;
  for (const ClassModel& m : registry) {
    index.emplace(m.name, models.size());
    models.push_back(&m);
  }
  std::vector<std::vector<std::size_t>> held(models.size());
  bool any = false;
  for (std::size_t v = 0; v < models.size(); ++v) {
    for (const Property& p : models[v]->properties) {
      if (const std::string* name = heldInPlace(p.type)) {
        const auto it = index.find(*name);
        if (it != index.end()) held[v].push_back(it->second);
      }
    }
    any = any || !held[v].empty();
  }
  if (!any) return found;

  constexpr std::size_t kUnseen = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> order(models.size(), kUnseen), low(models.size());
  std::vector<bool> onStack(models.size(), false);
  std::vector<std::size_t> stack;
  struct Frame {
    std::size_t model, next;
  };
  std::vector<Frame> frames;
  std::size_t counter = 0;
  for (std::size_t start = 0; start < models.size(); ++start) {
    if (order[start] != kUnseen) continue;
    auto visit = [&](std::size_t v) {
      order[v] = low[v] = counter++;
      stack.push_back(v);
      onStack[v] = true;
      frames.push_back({v, 0});
    };
    visit(start);
    while (!frames.empty()) {
      Frame& f = frames.back();
      const std::size_t v = f.model;
      if (f.next < held[v].size()) {
        const std::size_t w = held[v][f.next++];
        if (order[w] == kUnseen) visit(w);
        else if (onStack[w]) low[v] = std::min(low[v], order[w]);
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().model] = std::min(low[frames.back().model], low[v]);
      if (low[v] != order[v]) continue;
      // The component is the top of the stack, down to v.
      auto first = stack.end();
      while (*--first != v) {
      }
      const bool cycle = stack.end() - first > 1 ||
                         std::find(held[v].begin(), held[v].end(), v) != held[v].end();
      for (auto it = first; it != stack.end(); ++it) {
        onStack[*it] = false;
        if (cycle) found.insert(models[*it]->name);
      }
      stack.erase(first, stack.end());
    }
  }
  return found;
}

}  // namespace

CodableWriter::CodableWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
                             const Authorship& authorship)
    : style_(style),
      registry_(registry),
      options_(options),
      authorship_(authorship),
      names_(ValidNames(registry, style.language, options)),
      enums_(registry, names_, style.language),
      classes_(modelsHoldingThemselves(registry)),
      needsJsonValue_(someProperty<IdType>(registry)),
      needsCoders_(someProperty<DateType>(registry)) {
  // Named like a class of the run, so that they take the run's prefix and
  // the same care: the prefix's usable characters, and a counter where a
  // class already has the name.
  const Namer namer(style.language, options);
  std::unordered_set<std::string> taken;
  if (needsJsonValue_ || needsCoders_)
    for (const ClassModel& m : registry) taken.emplace(names_.className(m.name));
  const auto runType = [&](std::string_view base) {
    std::uint64_t counter = 0;
    std::string name = namer.usableClassName(registry.prefix(), counter, base);
    while (taken.contains(name)) name = namer.usableClassName(registry.prefix(), ++counter, base);
    taken.insert(name);
    return name;
  };
  jsonValueName_ = runType("JSONValue");
  if (needsCoders_) codersName_ = runType("JSONCoders");
}

void CodableWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  save(std::string(names_.className(model.name)).append(style_.files[0].extension), classFile(model));
}

void CodableWriter::runFiles(const SaveText& save) const {
  if (needsJsonValue_) save(jsonValueName_ + std::string(style_.files[0].extension), jsonValueFile());
  if (needsCoders_) save(codersName_ + std::string(style_.files[0].extension), codersFile());
}

// The text is written in one buffer, hole by hole, in the order it reads,
// reserved once for a rough bound of its size.
std::string CodableWriter::classFile(const ClassModel& model) const {
  const ClassNames names = names_.of(model);
  const std::string_view name = names.className(model);
  const bool isClassModel = isClass(model);
  bool renamed = false;
  bool identified = false;
  std::size_t bound = kCodableFile.fixedSize() + kCodingKeys.fixedSize() + kBannerAllowance + name.size() + 2 * name.size();
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view key = model.properties[i].key;
    bound += 3 * key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
    identified = identified || names.property(i, key) == "id";
  }
  const std::string_view access = options_.has(Option::Public) ? "public " : "";
  // A class is Sendable only if nothing in it can change: its properties
  // are let then, whatever --let says.
  const std::string_view binding =
      options_.has(Option::Let) || (isClassModel && options_.has(Option::Sendable)) ? "let" : "var";
  const bool equatable = options_.has(Option::Equatable) || options_.has(Option::Hashable);
  std::string protocols = conformances();
  if (options_.has(Option::Identifiable) && identified) protocols += ", Identifiable";
  std::string out;
  out.reserve(bound);

  auto typeOf = [&](std::size_t i) {
    std::string type;
    appendType(type, model.properties[i].type, TypeWords{names, jsonValueName_, enums_.of(model, i)});
    return type;
  };
  auto properties = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      kPropertyLine.appendTo(text, hole<"access">(access), hole<"binding">(binding),
                             hole<"name">(names.property(i, property.key)), hole<"type">(typeOf(i)),
                             hole<"optional">(property.required ? "" : "?"));
    }
  };
  auto initializer = [&](std::string& text) {
    if (!options_.has(Option::Public)) return;
    kInitializer.appendTo(
        text, hole<"access">(access),
        hole<"parameters">([&](std::string& list) {
          for (std::size_t i = 0; i < model.properties.size(); ++i) {
            if (i > 0) list += ", ";
            const bool required = model.properties[i].required;
            kParameter.appendTo(list, hole<"name">(names.property(i, model.properties[i].key)),
                                hole<"type">(typeOf(i) + (required ? "" : "?")),
                                hole<"default">(required ? "" : " = nil"));
          }
        }),
        hole<"assignments">([&](std::string& lines) {
          for (std::size_t i = 0; i < model.properties.size(); ++i)
            kAssignment.appendTo(lines, hole<"name">(names.property(i, model.properties[i].key)));
        }));
  };
  auto equality = [&](std::string& text) {
    if (!isClassModel || !equatable) return;
    kEquals.appendTo(text, hole<"access">(access), hole<"name">(name), hole<"comparisons">([&](std::string& line) {
                       if (model.properties.empty()) line += "true";
                       for (std::size_t i = 0; i < model.properties.size(); ++i) {
                         const std::string_view property = names.property(i, model.properties[i].key);
                         if (i > 0) line += " && ";
                         line.append("lhs.").append(property).append(" == rhs.").append(property);
                       }
                     }));
    if (!options_.has(Option::Hashable)) return;
    kHash.appendTo(text, hole<"access">(access), hole<"combines">([&](std::string& lines) {
                     for (std::size_t i = 0; i < model.properties.size(); ++i)
                       kCombine.appendTo(lines, hole<"name">(names.property(i, model.properties[i].key)));
                   }));
  };
  auto enumerations = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const EnumName* enumeration = enums_.of(model, i);
      if (!enumeration) continue;
      const std::vector<std::string>& values = enumIn(model.properties[i].type)->values;
      kEnumType.appendTo(text, hole<"access">(access), hole<"type">(enumeration->type),
                         hole<"constants">([&](std::string& lines) {
                           for (std::size_t v = 0; v < values.size(); ++v)
                             kEnumConstant.appendTo(lines, hole<"access">(access), hole<"name">(enumeration->constants[v]),
                                                    hole<"type">(enumeration->type),
                                                    hole<"value">(stringLiteralBody(values[v], style_.language)));
                         }));
    }
  };
  // Once one name differs from its key, every property is listed: one left
  // out would not be decoded at all.
  auto cases = [&](std::string& text) {
    forEachKeyMapping(model, names, style_.language, [&](std::string_view name, const std::optional<std::string>& key) {
      if (key)
        kRenamedCaseLine.appendTo(text, hole<"name">(name), hole<"key">(*key));
      else
        kCaseLine.appendTo(text, hole<"name">(name));
    });
  };
  kCodableFile.appendTo(out, hole<"banner">(banner(std::string(name))), hole<"access">(access),
                        hole<"kind">(isClassModel ? kFinalClass : kStruct), hole<"name">(name),
                        hole<"protocols">(protocols), hole<"properties">(properties), hole<"init">(initializer),
                        hole<"equality">(equality), hole<"enums">(enumerations),
                        hole<"codingKeys">([&](std::string& text) {
                          if (renamed) kCodingKeys.appendTo(text, hole<"access">(access), hole<"cases">(cases));
                        }));
  return out;
}

// The protocols besides Codable that the options ask of every type.
std::string CodableWriter::conformances() const {
  std::string protocols;
  for (const auto& [option, word] : {std::pair{Option::Equatable, ", Equatable"}, std::pair{Option::Hashable, ", Hashable"},
                                     std::pair{Option::Sendable, ", Sendable"}})
    if (options_.has(option)) protocols += word;
  return protocols;
}

// Codable's banner names no author but the run's: without one, the file
// and Quillmorph alone.
std::string CodableWriter::banner(const std::string& typeName) const {
  const std::string file = typeName + std::string(style_.files[0].extension);
  return authorship_.author.empty() ? plainBanner(file) : authorBanner(file, authorship_, false);
}

std::string CodableWriter::codersFile() const {
  return kCodersFile.fill(hole<"banner">(banner(codersName_)), hole<"access">(options_.has(Option::Public) ? "public " : ""),
                          hole<"name">(codersName_), hole<"dateFunctions">(kSwiftDateFunctions));
}

std::string CodableWriter::jsonValueFile() const {
  const std::string_view name = jsonValueName_;
  std::string out;
  out.reserve(kJsonValueFile.fixedSize() + kBannerAllowance + name.size() + 5 * name.size());
  kJsonValueFile.appendTo(out, hole<"banner">(banner(jsonValueName_)),
                          hole<"access">(options_.has(Option::Public) ? "public " : ""),
                          hole<"protocols">(conformances()), hole<"name">(name));
  return out;
}

}  // namespace qm
