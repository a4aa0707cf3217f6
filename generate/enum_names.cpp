// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/enum_names.h"

#include <algorithm>
#include <unordered_set>

#include "generate/idiomatic_names.h"
#include "model/ascii.h"

namespace qm {
namespace {

template <class Type>
const EnumType* enumOf(const Type& type) {
  if (const auto* e = std::get_if<EnumType>(&type)) return e;
  if (const auto* list = std::get_if<ListType>(&type)) return enumOf(*list->item);
  if (const auto* map = std::get_if<MapType>(&type)) return enumOf(*map->value);
  return nullptr;
}

// A value's words: UPPER_SNAKE read as lower_snake, so that IN_PROGRESS
// gives the words in and progress.
std::string wordsOf(std::string_view value) {
  std::string words(value);
  if (std::none_of(words.begin(), words.end(), isAsciiLower)) std::transform(words.begin(), words.end(), words.begin(), toAsciiLower);
  return words;
}

// `name`, or it with the first counter from 2 that no name in `taken` has.
template <class Make>
std::string firstFree(const std::unordered_set<std::string>& taken, const std::string& name, Make numbered) {
  std::string candidate = name;
  for (std::uint64_t n = 2; taken.contains(candidate); ++n) candidate = numbered(n);
  return candidate;
}

}  // namespace

const EnumType* enumIn(const PropertyType& type) { return enumOf(type); }

EnumNames::EnumNames(const ClassRegistry& registry, const DeclaredNames& names, NameLanguage language) {
  // No default output names an enumeration, so its names are always those
  // a developer of the language would write: a digit first gets a word in
  // front, and a type that would hide another takes the class's name in
  // front of its own (IssueType, not Type_).
  const Namer namer(language, Options{Option::IdiomaticNames});
  const bool swift = language != NameLanguage::ObjectiveC;
  // Objective-C's types and constants share one namespace with the classes.
  std::unordered_set<std::string> global;
  if (!swift)
    for (const ClassModel& model : registry) global.insert(std::string(names.className(model.name)));
  for (const ClassModel& model : registry) {
    const ClassNames own = names.of(model);
    // Swift's nested types must hide neither the class nor a type it
    // refers to, nor each other.
    std::unordered_set<std::string> nested{std::string(own.className(model)), "CodingKeys"};
    if (swift)
      for (const Property& p : model.properties)
        if (const std::string* referenced = classNameIn(p.type)) nested.insert(std::string(own.referencedClass(*referenced)));
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const EnumType* values = enumIn(model.properties[i].type);
      if (!values) continue;
      EnumName name;
      const std::string base = upperCamel(model.properties[i].key);
      std::unordered_set<std::string>& taken = swift ? nested : global;
      const std::string inClass = std::string(own.className(model)) + base;
      const std::string type = swift ? namer.usableClassName(base, inClass) : namer.usableClassName(inClass);
      name.type = firstFree(taken, type, [&](std::uint64_t n) { return namer.numberedClassName(type, n); });
      taken.insert(name.type);
      std::unordered_set<std::string> constants;
      for (const std::string& value : values->values) {
        std::string constant;
        if (swift) {
          const DeclaredName base = namer.usablePropertyName(lowerCamel(wordsOf(value)), true);
          DeclaredName chosen = base;
          for (std::uint64_t n = 2; constants.contains(chosen.bare); ++n) chosen = namer.numberedPropertyName(base, n);
          constants.insert(chosen.bare);
          constant = chosen.text;
        } else {
          const std::string whole = namer.usableClassName(name.type + upperCamel(wordsOf(value)));
          constant = firstFree(global, whole, [&](std::uint64_t n) { return namer.numberedClassName(whole, n); });
          global.insert(constant);
        }
        name.constants.push_back(std::move(constant));
      }
      names_[model.name].emplace(i, std::move(name));
    }
  }
}

const EnumName* EnumNames::of(const ClassModel& model, std::size_t index) const {
  const auto byClass = names_.find(model.name);
  if (byClass == names_.end()) return nullptr;
  const auto byIndex = byClass->second.find(index);
  return byIndex == byClass->second.end() ? nullptr : &byIndex->second;
}

}  // namespace qm
