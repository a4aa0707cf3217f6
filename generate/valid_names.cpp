// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/valid_names.h"

#include <cassert>
#include <cstdio>
#include <unordered_set>

#include "generate/idiomatic_names.h"
#include "generate/property_names.h"

namespace qm {
namespace {

// The capitalized key a registered name was made of: the name without the
// prefix and the counter the builder put in front of it.
std::string_view capitalizedKeyOf(const FileModel& model, std::string_view prefix) {
  std::string_view rest = model.fileName;
  if (rest.starts_with(prefix)) rest.remove_prefix(prefix.size());
  if (model.number != 0) {
    const std::string digits = std::to_string(model.number);
    if (rest.starts_with(digits)) rest.remove_prefix(digits.size());
  }
  return rest;
}

// The names of a class's properties. Idiomatic names start from the
// lowerCamelCase form of each key; the others from the default names.
NamedClass nameProperties(const FileModel& model, const Namer& namer, bool idiomatic) {
  const std::size_t count = model.propertys.size();
  std::vector<std::string> camel(idiomatic ? count : 0);
  std::vector<std::string_view> defaults(count);
  std::vector<bool> kept(count, false);
  std::unordered_set<std::string> taken;
  taken.reserve(count);

  // Names usable as the default output writes them are claimed first, so a
  // renamed property never takes one of them; of two equal ones (the keys
  // "id" and "ID") the first keeps it.
  for (std::size_t i = 0; i < count; ++i) {
    const FileProperty& property = model.propertys[i];
    if (idiomatic) camel[i] = lowerCamel(property.propertyName);
    defaults[i] = mappedPropertyName(idiomatic ? std::string_view(camel[i]) : property.propertyName);
    kept[i] = !namer.checkPropertyName(defaults[i], holdsObject(property.propertyType)) &&
              taken.insert(namer.clashKey(defaults[i])).second;
  }

  NamedClass named;
  named.properties.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& key = model.propertys[i].propertyName;
    if (kept[i]) {
      named.properties.push_back({std::string(defaults[i]), defaults[i] != key});
      continue;
    }
    const DeclaredName base =
        namer.usablePropertyName(defaults[i], holdsObject(model.propertys[i].propertyType));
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

ValidNames::ValidNames(const FileMap& fileMap, NameLanguage language, std::string_view prefix)
    : ValidNames(fileMap, language, prefix, ModelOptions{}) {}

ValidNames::ValidNames(const FileMap& fileMap, NameLanguage language, std::string_view prefix,
                       const ModelOptions& options) {
  const Namer namer(language, options);
  classes_.reserve(fileMap.size());
  index_.reserve(fileMap.size());
  if (options.idiomaticNames) {
    nameIdiomatically(fileMap, namer, prefix);
    return;
  }

  // As for properties: every usable registered name is claimed before any
  // other class is renamed.
  std::unordered_set<std::string> taken;
  std::vector<bool> kept;
  kept.reserve(fileMap.size());
  for (const FileModel& model : fileMap) {
    const bool usable = !namer.checkClassName(model.fileName);
    kept.push_back(usable);
    if (usable) taken.insert(model.fileName);
  }

  std::size_t i = 0;
  for (const FileModel& model : fileMap) {
    NamedClass named = nameProperties(model, namer, false);
    if (kept[i]) {
      named.className = model.fileName;
    } else {
      // A renamed class counts on from the builder's own counter, in the
      // builder's place for it, until the name is free.
      const std::string_view cap = capitalizedKeyOf(model, prefix);
      std::uint64_t number = model.number;
      std::string name = namer.usableClassName(prefix, number, cap);
      while (taken.contains(name)) name = namer.usableClassName(prefix, ++number, cap);
      taken.insert(name);
      named.className = std::move(name);
    }
    index_.emplace(model.fileName, classes_.size());
    classes_.push_back(std::move(named));
    ++i;
  }
}

void ValidNames::nameIdiomatically(const FileMap& fileMap, const Namer& namer, std::string_view prefix) {
  // Classes are named in registration order, so the first met takes the
  // plain name and every parent is named before its children.
  std::unordered_set<std::string> taken;
  taken.reserve(fileMap.size());
  for (const FileModel& model : fileMap) {
    NamedClass named = nameProperties(model, namer, true);
    std::string base = upperCamel(model.sourceKey);
    if (model.fromArray) base = singular(base);
    std::string name = namer.usableClassName(std::string(prefix) + base);
    // A name taken by another class puts the parent's name in front, which
    // starts with the prefix; numbers come only after that, at the end.
    if (taken.contains(name) && !model.parentClass.empty()) {
      if (const auto parent = index_.find(model.parentClass); parent != index_.end())
        name = namer.usableClassName(classes_[parent->second].className + base);
    }
    const std::string numbered = name;
    for (std::uint64_t n = 2; taken.contains(name); ++n) name = namer.numberedClassName(numbered, n);
    taken.insert(name);
    named.className = std::move(name);
    index_.emplace(model.fileName, classes_.size());
    classes_.push_back(std::move(named));
  }
}

const NamedClass& ValidNames::of(const FileModel& model) const {
  const auto it = index_.find(model.fileName);
  assert(it != index_.end() && "a model of another registry");
  return classes_[it->second];
}

std::string_view ValidNames::className(std::string_view registered) const {
  const auto it = index_.find(std::string(registered));
  return it == index_.end() ? registered : std::string_view(classes_[it->second].className);
}

std::string_view DeclaredNames::className(const FileModel& model) const {
  return own_ ? std::string_view(own_->className) : std::string_view(model.fileName);
}

std::string_view DeclaredNames::referencedClass(std::string_view registered) const {
  return names_ ? names_->className(registered) : registered;
}

std::string_view DeclaredNames::property(std::size_t index, std::string_view key) const {
  return own_ ? std::string_view(own_->properties[index].text) : mappedPropertyName(key);
}

bool DeclaredNames::mapsKey(std::size_t index, std::string_view key) const {
  return own_ ? own_->properties[index].mapsKey : mappedPropertyName(key) != key;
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
