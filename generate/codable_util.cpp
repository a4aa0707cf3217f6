// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/codable_util.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

#include "generate/namer.h"
#include "generate/overloaded.h"
#include "generate/swift_util.h"
#include "generate/text_template.h"

namespace qm {
namespace {

constexpr TextTemplate<5> kCodableFile{R"($banner$import Foundation

$kind$ $name$: Codable {
$properties$$codingKeys$})", {"banner", "kind", "name", "properties", "codingKeys"}};

constexpr std::string_view kStruct = "struct";
constexpr std::string_view kFinalClass = "final class";

constexpr TextTemplate<2> kPropertyLine{"    var $name$: $type$?\n", {"name", "type"}};

constexpr TextTemplate<1> kCodingKeys{R"(
    enum CodingKeys: String, CodingKey {
$cases$    }
)", {"cases"}};

constexpr TextTemplate<1> kCaseLine{"        case $name$\n", {"name"}};
constexpr TextTemplate<2> kRenamedCaseLine{"        case $name$ = \"$key$\"\n", {"name", "key"}};

// Bool before the numbers, since a decoder may read true as 1; Int before
// Double, so that an integer comes back without a fraction; and a number
// too large for Int still comes back as a Double.
constexpr TextTemplate<2> kJsonValueFile{R"($banner$import Foundation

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
})", {"banner", "name"}};

// Room for one generated line beside the names it carries.
constexpr std::size_t kLineAllowance = 40;

// The Swift type of a property or an array element, without the "?" of the
// property: Int for integers (a literal beyond 64 bits is read as a
// decimal), Double for decimals, and JSONValue where no one type fits.
template <class Type>
void appendType(std::string& out, const Type& type, const DeclaredNames& names, std::string_view jsonValue) {
  std::visit(Overloaded{
                 [&](const ModelType& model) { out.append(names.referencedClass(model.className)); },
                 [&](const ListType& list) {
                   out.push_back('[');
                   appendType(out, list.item, names, jsonValue);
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
                        [](const ListType& list) { return holdsAnyValue(list.item); },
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
std::unordered_set<std::string> modelsHoldingThemselves(const FileMap& fileMap) {
  std::unordered_set<std::string> found;
  std::unordered_map<std::string_view, std::size_t> index;
  std::vector<const FileModel*> models;
  for (const FileModel& m : fileMap) {
    index.emplace(m.fileName, models.size());
    models.push_back(&m);
  }
  std::vector<std::vector<std::size_t>> held(models.size());
  bool any = false;
  for (std::size_t v = 0; v < models.size(); ++v) {
    for (const FileProperty& p : models[v]->propertys) {
      if (!p.propertyType) continue;
      if (const std::string* name = heldInPlace(*p.propertyType)) {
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
        if (cycle) found.insert(models[*it]->fileName);
      }
      stack.erase(first, stack.end());
    }
  }
  return found;
}

}  // namespace

CodableRun::CodableRun(const FileMap& fileMap, std::string_view prefix)
    : names_(fileMap, NameLanguage::SwiftCodable, prefix), classes_(modelsHoldingThemselves(fileMap)) {
  for (const FileModel& m : fileMap) {
    for (const FileProperty& p : m.propertys)
      if (p.propertyType && holdsAnyValue(*p.propertyType)) needsJsonValue_ = true;
    if (needsJsonValue_) break;
  }
  // Named like a class of the run, so it takes the run's prefix and the
  // same care: the prefix's usable characters, and a counter where a class
  // already has the name.
  const Namer namer(NameLanguage::SwiftCodable);
  std::unordered_set<std::string_view> taken;
  if (needsJsonValue_)
    for (const FileModel& m : fileMap) taken.insert(names_.of(m).className);
  std::uint64_t number = 0;
  jsonValueName_ = namer.usableClassName(prefix, number, "JSONValue");
  while (taken.contains(jsonValueName_)) jsonValueName_ = namer.usableClassName(prefix, ++number, "JSONValue");
}

std::string CodableUtil::makeCodableFile(const FileModel& model, const CodableRun& run) {
  const DeclaredNames names(run.names(), model);
  const std::string_view name = names.className(model);
  std::size_t allowance = 0;
  bool renamed = false;
  for (std::size_t i = 0; i < model.propertys.size(); ++i) {
    const FileProperty& property = model.propertys[i];
    if (!property.propertyType) continue;
    allowance += property.propertyName.size() + kLineAllowance;
    renamed = renamed || names.mapsKey(i, property.propertyName);
  }
  std::string out;
  out.reserve(kCodableFile.fixedSize() + 2 * name.size() + 32 +
              (renamed ? 2 * allowance + kCodingKeys.fixedSize() : allowance));

  // A property without a type has nothing to declare, and a CodingKeys
  // case without its property would not compile.
  auto properties = [&](std::string& text) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      if (!property.propertyType) continue;
      kPropertyLine.appendEach(text, [&](std::string& line, std::size_t gap) {
        if (gap == 0) line.append(names.property(i, property.propertyName));
        else appendType(line, *property.propertyType, names, run.jsonValueName());
      });
    }
  };
  auto cases = [&](std::string& text, std::size_t) {
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      if (!property.propertyType) continue;
      const std::string_view key = property.propertyName;
      if (names.mapsKey(i, key))
        kRenamedCaseLine.appendTo(text, {names.property(i, key), stringLiteralBody(key, NameLanguage::SwiftCodable)});
      else
        kCaseLine.appendTo(text, {names.property(i, key)});
    }
  };
  enum Gap : std::size_t { kBannerGap, kKindGap, kNameGap, kPropertiesGap, kCodingKeysGap };
  kCodableFile.appendEach(out, [&](std::string& text, std::size_t gap) {
    switch (gap) {
      case kBannerGap: text.append(SwiftUtil::makeSwiftBanner(name)); break;
      case kKindGap: text.append(run.isClass(model) ? kFinalClass : kStruct); break;
      case kNameGap: text.append(name); break;
      case kPropertiesGap: properties(text); break;
      case kCodingKeysGap:
        if (renamed) kCodingKeys.appendEach(text, cases);
        break;
    }
  });
  return out;
}

std::string CodableUtil::makeJsonValueFile(const CodableRun& run) {
  const std::string_view name = run.jsonValueName();
  const std::string banner = SwiftUtil::makeSwiftBanner(name);
  std::string out;
  out.reserve(kJsonValueFile.filledSize({banner, name}));
  kJsonValueFile.appendTo(out, {banner, name});
  return out;
}

}  // namespace qm
