// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/valid_names.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <unordered_set>

#include "generate/idiomatic_names.h"
#include "generate/overloaded.h"
#include "generate/property_names.h"
#include "model/ascii.h"
#include "model/capitalize.h"

namespace qm {
namespace {

// The word an idiomatic name takes after a key that cannot be its name
// (self, description, default): what the property holds, as a developer
// would say it.
std::string_view holdingWord(const PropertyType& type) {
  return std::visit(Overloaded{
                        [](const StringType&) { return "Text"; },
                        [](const UrlType&) { return "Link"; },
                        [](const DateType&) { return "Date"; },
                        [](const UuidType&) { return "Uuid"; },
                        [](const ModelType&) { return "Object"; },
                        [](const ListType&) { return "List"; },
                        [](const MapType&) { return "Map"; },
                        [](const IdType&) { return "Value"; },
                        [](const IntType&) { return "Value"; },
                        [](const FloatType&) { return "Value"; },
                        [](const BoolType&) { return "Value"; },
                        [](const EnumType&) { return "Value"; },
                    },
                    type);
}

// The names of one class taken so far, as the compiler tells them apart
// (Namer::clashKey) and, in Objective-C, as the instance variables of
// synthesized properties are told (Namer::isIvarOf).
class TakenNames {
 public:
  TakenNames(const Namer& namer, std::size_t count, bool ivars) : namer_(namer), ivars_(ivars) {
    clashKeys_.reserve(count);
  }

  // Takes `name` when no name taken clashes with it nor has it as its
  // instance variable, and, with `bothWays`, none is its instance variable
  // (for a name whose place among the others is not known to come first);
  // whether it did.
  bool take(std::string_view name, bool bothWays) {
    const auto [key, added] = clashKeys_.insert(namer_.clashKey(name));
    if (!added) return false;
    if (!ivars_) return true;
    if ((name.starts_with('_') && exact_.contains(std::string(name.substr(1)))) ||
        (bothWays && stems_.contains(std::string(name)))) {
      clashKeys_.erase(key);
      return false;
    }
    exact_.emplace(name);
    if (name.starts_with('_')) stems_.emplace(name.substr(1));
    return true;
  }

 private:
  const Namer& namer_;
  bool ivars_;
  std::unordered_set<std::string> clashKeys_;
  std::unordered_set<std::string> exact_;  // with ivars_ only
  std::unordered_set<std::string> stems_;  // the taken names that start with "_", without it
};

// Whether a name of `model` may start with "_" before a name another
// property could have, so that the instance variables' rule needs keeping:
// a key whose "_" has no ASCII letter or digit before it (the characters
// before it may be dropped). A "_" put in front of a digit makes no such
// name, nor does lowerCamelCase, which drops every "_".
bool mayNameAnIvar(const ClassModel& model) {
  return std::any_of(model.properties.begin(), model.properties.end(), [](const Property& p) {
    for (const char c : p.key) {
      if (c == '_') return true;
      if (isAsciiLetter(c) || isAsciiDigit(c)) return false;
    }
    return false;
  });
}

// The names of a class's properties. Idiomatic names start from the
// lowerCamelCase form of each key; the others from the default names.
// `reservedMap`: whether a name in reservedNameMap (id) is declared as the
// default output declares it (ID); `objc`: whether the names are
// Objective-C's, whose synthesized instance variables must not collide.
NamedClass nameProperties(const ClassModel& model, const Namer& namer, bool idiomatic, bool reservedMap,
                          bool objc) {
  const std::size_t count = model.properties.size();
  std::vector<std::string> camel(idiomatic ? count : 0);
  std::vector<std::string_view> defaults(count);
  std::vector<bool> kept(count, false);
  TakenNames taken(namer, count, objc && mayNameAnIvar(model));

  // Names usable as the default output writes them are claimed first, so a
  // renamed property never takes one of them; of two equal ones (the keys
  // "id" and "ID") the first keeps it. Idiomatic names are claimed first by
  // the keys that are their own lowerCamelCase already, so that "id" keeps
  // its name beside "_id", and "userName" beside "user_name"; the
  // instance variables' rule is then kept both ways, since the claims are
  // not made in the properties' order.
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& key = model.properties[i].key;
    if (idiomatic) camel[i] = lowerCamel(key);
    const std::string_view base = idiomatic ? std::string_view(camel[i]) : std::string_view(key);
    defaults[i] = reservedMap ? mappedPropertyName(base) : base;
  }
  const auto claim = [&](std::size_t i) {
    kept[i] = !namer.checkPropertyName(defaults[i], holdsObject(model.properties[i].type)) &&
              taken.take(defaults[i], idiomatic);
  };
  if (idiomatic) {
    for (std::size_t i = 0; i < count; ++i)
      if (camel[i] == model.properties[i].key) claim(i);
    for (std::size_t i = 0; i < count; ++i)
      if (camel[i] != model.properties[i].key) claim(i);
  } else {
    for (std::size_t i = 0; i < count; ++i) claim(i);
  }

  NamedClass named;
  named.properties.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Property& property = model.properties[i];
    if (kept[i]) {
      named.properties.push_back({std::string(defaults[i]), defaults[i] != property.key});
      continue;
    }
    const DeclaredName base =
        namer.usablePropertyName(defaults[i], holdsObject(property.type), holdingWord(property.type));
    DeclaredName name = base;
    for (std::uint64_t n = 2; !taken.take(name.bare, true); ++n) name = namer.numberedPropertyName(base, n);
    // A keyword between backticks keeps its bare name, which is the key, so
    // the mapping library needs no mapping for it.
    named.properties.push_back({name.text, name.bare != property.key});
  }
  return named;
}

}  // namespace

ValidNames::ValidNames(const ClassRegistry& registry, NameLanguage language, const Options& options) {
  const Namer namer(language, options);
  classes_.reserve(registry.size());
  index_.reserve(registry.size());
  if (options.has(Option::IdiomaticNames)) {
    nameIdiomatically(registry, namer, language);
    return;
  }

  // As for properties: every usable registered name is claimed before any
  // other class is renamed.
  std::unordered_set<std::string> taken;
  std::vector<bool> kept;
  kept.reserve(registry.size());
  for (const ClassModel& model : registry) {
    const bool usable = !namer.checkClassName(model.name);
    kept.push_back(usable);
    if (usable) taken.insert(model.name);
  }

  const bool objc = language == NameLanguage::ObjectiveC;
  std::size_t i = 0;
  for (const ClassModel& model : registry) {
    NamedClass named = nameProperties(model, namer, false, true, objc);
    if (kept[i]) {
      named.className = model.name;
    } else {
      // A renamed class counts on from the builder's own counter, in the
      // builder's place for it, until the name is free; one that would hide
      // a type of the SDK takes its parent's name in front of its key.
      const std::string cap = capitalized(model.key);
      const std::string instead = parentName(model).empty() ? std::string() : std::string(parentName(model)) + cap;
      std::uint64_t counter = model.counter;
      std::string name = namer.usableClassName(registry.prefix(), counter, cap, instead);
      while (taken.contains(name)) name = namer.usableClassName(registry.prefix(), ++counter, cap, instead);
      taken.insert(name);
      named.className = std::move(name);
    }
    index_.emplace(model.name, classes_.size());
    classes_.push_back(std::move(named));
    ++i;
  }
}

std::string_view ValidNames::parentName(const ClassModel& model) const {
  if (model.parent.empty()) return {};
  const auto parent = index_.find(model.parent);
  return parent == index_.end() ? std::string_view() : std::string_view(classes_[parent->second].className);
}

void ValidNames::nameIdiomatically(const ClassRegistry& registry, const Namer& namer, NameLanguage language) {
  // Classes are named in registration order, so the first met takes the
  // plain name and every parent is named before its children. Swift names
  // the key "id" as it stands, as Identifiable wants it; in Objective-C
  // "id" is a type, and the property stays ID as the default output
  // declares it.
  const bool objc = language == NameLanguage::ObjectiveC;
  std::unordered_set<std::string> taken;
  taken.reserve(registry.size());
  for (const ClassModel& model : registry) {
    NamedClass named = nameProperties(model, namer, true, objc, objc);
    std::string base = upperCamel(model.key);
    if (model.fromArray) base = singular(base);
    // A name taken by another class, or one that would hide a type, puts
    // the parent's name in front, which starts with the prefix; numbers
    // come only after that, at the end.
    const std::string_view parent = parentName(model);
    const std::string instead = parent.empty() ? std::string() : std::string(parent) + base;
    std::string name = namer.usableClassName(registry.prefix() + base, instead);
    if (taken.contains(name) && !instead.empty()) name = namer.usableClassName(instead);
    const std::string numbered = name;
    for (std::uint64_t n = 2; taken.contains(name); ++n) name = namer.numberedClassName(numbered, n);
    taken.insert(name);
    named.className = std::move(name);
    index_.emplace(model.name, classes_.size());
    classes_.push_back(std::move(named));
  }
}

const NamedClass& ValidNames::of(const ClassModel& model) const {
  const auto it = index_.find(model.name);
  assert(it != index_.end() && "a model of another registry");
  return classes_[it->second];
}

std::string_view ValidNames::className(std::string_view registered) const {
  const auto it = index_.find(std::string(registered));
  return it == index_.end() ? registered : std::string_view(classes_[it->second].className);
}

bool holdsObject(const PropertyType& type) {
  return !std::holds_alternative<IntType>(type) && !std::holds_alternative<FloatType>(type) &&
         !std::holds_alternative<BoolType>(type);
}

std::string stringLiteralBody(std::string_view text, NameLanguage language) {
  std::string out;
  out.reserve(text.size());
  char previous = '\0';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[16];
      // Octal takes exactly three digits in C, so a digit after it stays a
      // digit of the key; Swift writes the scalar in braces.
      std::snprintf(escaped, sizeof escaped, language == NameLanguage::ObjectiveC ? "\\%03o" : "\\u{%X}",
                    static_cast<unsigned>(c));
      out += escaped;
    } else if (ch == '?' && previous == '?' && language == NameLanguage::ObjectiveC) {
      out += "\\?";
    } else {
      out.push_back(ch);
    }
    previous = ch;
  }
  return out;
}

}  // namespace qm
