// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/namer.h"
#include "model/file_map.h"
#include "model/file_model.h"
#include "model/model_options.h"

namespace qm {

// One property's name in the generated text, and whether the class must
// tell the mapping library its JSON key because the name differs from it.
struct NamedProperty {
  std::string text;
  bool mapsKey = false;
};

// One class's names in the generated text: the class name and one entry per
// property, in the order of the model's properties.
struct NamedClass {
  std::string className;
  std::vector<NamedProperty> properties;
};

// The names of one run whose output always compiles. Every name that is
// usable as the default output writes it stays exactly so; only the others
// are derived anew from their key (Namer), and those that come out equal to
// a name already taken get numbers. The same registry gives the same names.
class ValidNames {
 public:
  // `prefix` is the one the model builder put in front of every class name.
  ValidNames(const FileMap& fileMap, NameLanguage language, std::string_view prefix);

  // The same under the run's options. With idiomaticNames every name is
  // chosen anew: classes as the prefix, exactly as typed, and the
  // UpperCamelCase form of the key they were found under (its singular for
  // an array's objects), and properties in lowerCamelCase, each mapped back
  // to its key. Of two classes that come to one name, the later one puts
  // its parent's name in front, and only then takes a number, at the end.
  // Names that would still not compile are made usable as above.
  ValidNames(const FileMap& fileMap, NameLanguage language, std::string_view prefix, const ModelOptions& options);

  // The names of `model`, one of the registry's models.
  const NamedClass& of(const FileModel& model) const;

  // The name under which the class registered as `registered` is written.
  std::string_view className(std::string_view registered) const;

 private:
  void nameIdiomatically(const FileMap& fileMap, const Namer& namer, std::string_view prefix);

  std::vector<NamedClass> classes_;  // in registration order
  std::unordered_map<std::string, std::size_t> index_;
};

// What a generator asks while it writes one class: the default names
// (mappedPropertyName of each key, every class as registered) or those of a
// ValidNames.
class DeclaredNames {
 public:
  DeclaredNames() = default;
  DeclaredNames(const ValidNames& names, const FileModel& model)
      : names_(&names), own_(&names.of(model)) {}

  std::string_view className(const FileModel& model) const;
  std::string_view referencedClass(std::string_view registered) const;
  // The name of property `index` of the class, whose JSON key is `key`.
  std::string_view property(std::size_t index, std::string_view key) const;
  bool mapsKey(std::size_t index, std::string_view key) const;

 private:
  const ValidNames* names_ = nullptr;
  const NamedClass* own_ = nullptr;
};

// Whether a property of this type holds an object, which is where ARC's
// naming rule applies.
bool holdsObject(const PropertyType& type);

// The text of a string literal in the generated language that stands for
// `text`: quotes, backslashes and control characters escaped, and in
// Objective-C the "??" that could open a trigraph. Ordinary keys come back
// unchanged.
std::string stringLiteralBody(std::string_view text, NameLanguage language);

}  // namespace qm
