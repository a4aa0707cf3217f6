// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/namer.h"
#include "model/class_registry.h"
#include "model/class_model.h"
#include "model/options.h"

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

// The names of one run whose output always compiles and hides no type of
// the SDK. Every name that is usable as the default output writes it stays
// exactly so; only the others are derived anew from their key (Namer), and
// those that come out equal to a name already taken get numbers. A class
// whose name would hide a type of the SDK takes its parent's name in front
// of its key (ListingData), the root class the word Model after it. The
// same registry gives the same names.
class ValidNames {
 public:
  // The names of `registry`'s classes in `language`, read from the pieces
  // the registry keeps of each class name. With IdiomaticNames among the
  // options every name is chosen anew: classes as the prefix, exactly as
  // typed, and the UpperCamelCase form of the key they were found under
  // (its singular for an array's objects), and properties in
  // lowerCamelCase, each mapped back to its key (in Swift the key id stays
  // id). Of two classes that come to one name, the later one puts its
  // parent's name in front, and only then takes a number, at the end; so
  // does a class whose name would be a keyword, hide a type or start with
  // a digit. Names that would still not compile are made usable as a
  // developer of the language names them (Namer).
  ValidNames(const ClassRegistry& registry, NameLanguage language, const Options& options = {});

  // The names of `model`, one of the registry's models.
  const NamedClass& of(const ClassModel& model) const;

  // The name under which the class registered as `registered` is written.
  std::string_view className(std::string_view registered) const;

 private:
  void nameIdiomatically(const ClassRegistry& registry, const Namer& namer, NameLanguage language);
  // The chosen name of `model`'s parent, named before it; empty for the root.
  std::string_view parentName(const ClassModel& model) const;

  std::vector<NamedClass> classes_;  // in registration order
  std::unordered_map<std::string, std::size_t> index_;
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
