// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/declared_names.h"

#include "generate/property_names.h"

namespace qm {

// Looks up class and property names, either from the names chosen for the whole run or, when the
// options choose none, from the registered class name and mappedPropertyName.
DeclaredNames DeclaredNames::forRun(const ClassRegistry& registry, NameLanguage language, const Options& options) {
  if (!options.choosesNames()) return DeclaredNames();
  return DeclaredNames(ValidNames(registry, language, options));
}

ClassNames DeclaredNames::of(const ClassModel& model) const {
  return chosen_ ? ClassNames(*chosen_, model) : ClassNames();
}

std::string_view DeclaredNames::className(std::string_view registered) const {
  return chosen_ ? chosen_->className(registered) : registered;
}

// With chosen names the argument is ignored, so pass the same model that of() was given.
std::string_view ClassNames::className(const ClassModel& model) const {
  return own_ ? std::string_view(own_->className) : std::string_view(model.name);
}

std::string_view ClassNames::referencedClass(std::string_view registered) const {
  return chosen_ ? chosen_->className(registered) : registered;
}

// The index must be the property's position in that model; the key matters only without chosen
// names.
std::string_view ClassNames::property(std::size_t index, std::string_view key) const {
  return own_ ? std::string_view(own_->properties[index].text) : mappedPropertyName(key);
}

bool ClassNames::mapsKey(std::size_t index, std::string_view key) const {
  return own_ ? own_->properties[index].mapsKey : mappedPropertyName(key) != key;
}

}  // namespace qm
