// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/codable_writer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "generate/namer.h"
#include "generate/overloaded.h"
#include "generate/handyjson_writer.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr TextTemplate<R"($banner$import Foundation

$kind$ $name$: Codable {
$properties$$codingKeys$})"> kCodableFile;

constexpr std::string_view kStruct = "struct";
constexpr std::string_view kFinalClass = "final class";

constexpr TextTemplate<"    var $name$: $type$?\n"> kPropertyLine;

constexpr TextTemplate<R"(
    enum CodingKeys: String, CodingKey {
$cases$    }
)"> kCodingKeys;

constexpr TextTemplate<"        case $name$\n"> kCaseLine;
constexpr TextTemplate<"        case $name$ = \"$key$\"\n"> kRenamedCaseLine;

// Bool before the numbers, since a decoder may read true as 1; Int before
// Double, so that an integer comes back without a fraction; and a number
// too large for Int still comes back as a Double.
constexpr TextTemplate<R"($banner$import Foundation

enum $name$: Codable {
    case null
    case bool(Bool)
    case integer(Int)
    case double(Double)
    case string(String)
    case array([$name$])
    case object([String: $name$])

    init(from decoder: Decoder) throws {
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

    func encode(to encoder: Encoder) throws {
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
})"> kJsonValueFile;

// Room for one generated line beside the names it carries, and for the
// banner beside its name.
constexpr std::size_t kLineAllowance = 40;
constexpr std::size_t kBannerAllowance = 80;

// The Swift type of a property or an array element, without the "?" of the
// property: Int for integers (strict types make an integer beyond Int's
// range a decimal), Double for decimals, an optional element where an
// array holds null beside other values, and JSONValue where no one type
// fits.
template <class Type>
void appendType(std::string& out, const Type& type, const ClassNames& names, std::string_view jsonValue) {
  std::visit(Overloaded{
                 [&](const ModelType& model) { out.append(names.referencedClass(model.className)); },
                 [&](const ListType& list) {
                   out.push_back('[');
                   appendType(out, *list.item, names, jsonValue);
                   if (list.nullableItems) out.push_back('?');
                   out.push_back(']');
                 },
                 [&](const IdType&) { out.append(jsonValue); },
                 [&](const IntType&) { out.append("Int"); },
                 [&](const StringType&) { out.append("String"); },
                 [&](const FloatType&) { out.append("Double"); },
                 [&](const BoolType&) { out.append("Bool"); },
             },
             type);
}

template <class Type>
bool holdsAnyValue(const Type& type) {
  return std::visit(Overloaded{
                        [](const ListType& list) { return holdsAnyValue(*list.item); },
                        [](const IdType&) { return true; },
                        []<class Kind>(const Kind&) requires OneOf<Kind, ModelType, IntType, StringType, FloatType,
                                                                    BoolType> { return false; },
                    },
                    type);
}

// The model a property holds in place, not through an array.
const std::string* heldInPlace(const PropertyType& type) {
  return std::visit(Overloaded{
                        [](const ModelType& model) { return &model.className; },
                        []<class Kind>(const Kind&) requires OneOf<Kind, ListType, IdType, IntType, StringType,
                                                                    FloatType, BoolType> {
                          return static_cast<const std::string*>(nullptr);
                        },
                    },
                    type);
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

CodableWriter::CodableWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options)
    : style_(style),
      registry_(registry),
      names_(ValidNames(registry, style.language, options)),
      classes_(modelsHoldingThemselves(registry)) {
  for (const ClassModel& m : registry) {
    for (const Property& p : m.properties)
      if (holdsAnyValue(p.type)) needsJsonValue_ = true;
    if (needsJsonValue_) break;
  }
  // Named like a class of the run, so it takes the run's prefix and the
  // same care: the prefix's usable characters, and a counter where a class
  // already has the name.
  const Namer namer(style.language, options);
  std::unordered_set<std::string_view> taken;
  if (needsJsonValue_)
    for (const ClassModel& m : registry) taken.insert(names_.className(m.name));
  std::uint64_t counter = 0;
  jsonValueName_ = namer.usableClassName(registry.prefix(), counter, "JSONValue");
  while (taken.contains(jsonValueName_)) jsonValueName_ = namer.usableClassName(registry.prefix(), ++counter, "JSONValue");
}

void CodableWriter::classFiles(const ClassModel& model, const SaveText& save) const {
  save(std::string(names_.className(model.name)).append(style_.files[0].extension), classFile(model));
}

void CodableWriter::runFiles(const SaveText& save) const {
  if (needsJsonValue_) save(jsonValueName_ + std::string(style_.files[0].extension), jsonValueFile());
}

// The text is written in one buffer, hole by hole, in the order it reads,
// reserved once for a rough bound of its size.
std::string CodableWriter::classFile(const ClassModel& model) const {
  const ClassNames names = names_.of(model);
  const std::string_view name = names.className(model);
  bool renamed = false;
  std::size_t bound = kCodableFile.fixedSize() + kCodingKeys.fixedSize() + kBannerAllowance + name.size() + 2 * name.size();
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view key = model.properties[i].key;
    bound += 3 * key.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, key);
  }
  std::string out;
  out.reserve(bound);

  auto properties = [&](std::string& text) {
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      kPropertyLine.appendTo(text, hole<"name">(names.property(i, property.key)),
                             hole<"type">([&](std::string& type) {
                               appendType(type, property.type, names, jsonValueName_);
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
  kCodableFile.appendTo(out, hole<"banner">(HandyJsonWriter::banner(name)),
                        hole<"kind">(isClass(model) ? kFinalClass : kStruct), hole<"name">(name),
                        hole<"properties">(properties), hole<"codingKeys">([&](std::string& text) {
                          if (renamed) kCodingKeys.appendTo(text, hole<"cases">(cases));
                        }));
  return out;
}

std::string CodableWriter::jsonValueFile() const {
  const std::string_view name = jsonValueName_;
  std::string out;
  out.reserve(kJsonValueFile.fixedSize() + kBannerAllowance + name.size() + 5 * name.size());
  kJsonValueFile.appendTo(out, hole<"banner">(HandyJsonWriter::banner(name)),
                          hole<"name">(name));
  return out;
}

}  // namespace qm
