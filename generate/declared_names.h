// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "generate/namer.h"
#include "generate/valid_names.h"
#include "model/class_model.h"
#include "model/class_registry.h"
#include "model/options.h"

namespace qm {

class ClassNames;

// The names a run's files declare: those the default output writes (every
// class as registered, each property under mappedPropertyName of its key),
// or those a ValidNames chose.
class DeclaredNames {
 public:
  // The default names.
  DeclaredNames() = default;
  explicit DeclaredNames(ValidNames chosen) : chosen_(std::move(chosen)) {}

  // The names the run's options ask for in `language`: chosen anew when the
  // options choose names, else the default ones.
  static DeclaredNames forRun(const ClassRegistry& registry, NameLanguage language, const Options& options);

  // Whether the names were chosen (ValidNames) rather than the default.
  bool chosen() const { return chosen_.has_value(); }

  // The names of one class of the registry, for writing it.
  ClassNames of(const ClassModel& model) const;
  // The name under which the class registered as `registered` is declared.
  std::string_view className(std::string_view registered) const;

 private:
  std::optional<ValidNames> chosen_;
};

// What a writer asks while it writes one class: the names of its own
// properties and of the classes it refers to. A default one gives the
// default names.
class ClassNames {
 public:
  ClassNames() = default;
  // The names `chosen` gave `model`, one of its registry's classes.
  ClassNames(const ValidNames& chosen, const ClassModel& model) : chosen_(&chosen), own_(&chosen.of(model)) {}

  std::string_view className(const ClassModel& model) const;
  std::string_view referencedClass(std::string_view registered) const;
  // The name of property `index` of the class, whose JSON key is `key`.
  std::string_view property(std::size_t index, std::string_view key) const;
  // Whether that name differs from the key, so that the mapping library
  // must be told the key.
  bool mapsKey(std::size_t index, std::string_view key) const;

 private:
  const ValidNames* chosen_ = nullptr;
  const NamedClass* own_ = nullptr;
};

// Calls `f(name, keyLiteral)` for each property of `model` in order: its
// declared name, and the body of the string literal of its JSON key in
// `language` when the name differs from the key (nothing when they are the
// same). The mapping blocks of every style are written from this.
template <class F>
void forEachKeyMapping(const ClassModel& model, const ClassNames& names, NameLanguage language, F&& f) {
  for (std::size_t i = 0; i < model.properties.size(); ++i) {
    const std::string_view key = model.properties[i].key;
    if (names.mapsKey(i, key))
      f(names.property(i, key), std::optional<std::string>(stringLiteralBody(key, language)));
    else
      f(names.property(i, key), std::optional<std::string>());
  }
}

}  // namespace qm
