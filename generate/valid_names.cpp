// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/valid_names.h"

#include <cassert>
#include <cstdio>
#include <unordered_set>

#include "generate/idiomatic_names.h"
#include "generate/property_names.h"
#include "model/capitalize.h"

namespace qm {
namespace {

// The names of a class's properties. Idiomatic names start from the
// lowerCamelCase form of each key; the others from the default names.
NamedClass nameProperties(const ClassModel& model, const Namer& namer, bool idiomatic) {
  const std::size_t count = model.properties.size();
  std::vector<std::string> camel(idiomatic ? count : 0);
  std::vector<std::string_view> defaults(count);
  std::vector<bool> kept(count, false);
  std::unordered_set<std::string> taken;
  taken.reserve(count);

  // Names usable as the default output writes them are claimed first, so a
  // renamed property never takes one of them; of two equal ones (the keys
  // "id" and "ID") the first keeps it.
  for (std::size_t i = 0; i < count; ++i) {
    const Property& property = model.properties[i];
    if (idiomatic) camel[i] = lowerCamel(property.key);
    defaults[i] = mappedPropertyName(idiomatic ? std::string_view(camel[i]) : property.key);
    kept[i] = !namer.checkPropertyName(defaults[i], holdsObject(property.type)) &&
              taken.insert(namer.clashKey(defaults[i])).second;
  }

  NamedClass named;
  named.properties.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& key = model.properties[i].key;
    if (kept[i]) {
      named.properties.push_back({std::string(defaults[i]), defaults[i] != key});
      continue;
    }
    const DeclaredName base =
        namer.usablePropertyName(defaults[i], holdsObject(model.properties[i].type));
    DeclaredName name = base;
    for (std::uint64_t n = 2; taken.contains(namer.clashKey(name.bare)); ++n)
      name = namer.numberedPropertyName(base, n);
    taken.insert(namer.clashKey(name.bare));
    // A keyword between backticks keeps its bare name, which is the key, so
    // the mapping library needs no mapping for it.
    named.properties.push_back({name.text, name.bare != key});
  }
  return named;
}

}  // namespace

ValidNames::ValidNames(const ClassRegistry& registry, NameLanguage language, const Options& options) {
  const Namer namer(language, options);
  classes_.reserve(registry.size());
  index_.reserve(registry.size());
  if (options.has(Option::IdiomaticNames)) {
    nameIdiomatically(registry, namer);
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

  std::size_t i = 0;
  for (const ClassModel& model : registry) {
    NamedClass named = nameProperties(model, namer, false);
    if (kept[i]) {
      named.className = model.name;
    } else {
      // A renamed class counts on from the builder's own counter, in the
      // builder's place for it, until the name is free.
      const std::string cap = capitalized(model.key);
      std::uint64_t counter = model.counter;
      std::string name = namer.usableClassName(registry.prefix(), counter, cap);
      while (taken.contains(name)) name = namer.usableClassName(registry.prefix(), ++counter, cap);
      taken.insert(name);
      named.className = std::move(name);
    }
    index_.emplace(model.name, classes_.size());
    classes_.push_back(std::move(named));
    ++i;
  }
}

void ValidNames::nameIdiomatically(const ClassRegistry& registry, const Namer& namer) {
  // Classes are named in registration order, so the first met takes the
  // plain name and every parent is named before its children.
  std::unordered_set<std::string> taken;
  taken.reserve(registry.size());
  for (const ClassModel& model : registry) {
    NamedClass named = nameProperties(model, namer, true);
    std::string base = upperCamel(model.key);
    if (model.fromArray) base = singular(base);
    std::string name = namer.usableClassName(registry.prefix() + base);
    // A name taken by another class puts the parent's name in front, which
    // starts with the prefix; numbers come only after that, at the end.
    if (taken.contains(name) && !model.parent.empty()) {
      if (const auto parent = index_.find(model.parent); parent != index_.end())
        name = namer.usableClassName(classes_[parent->second].className + base);
    }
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
