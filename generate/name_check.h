// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/namer.h"
#include "model/class_registry.h"

namespace qm {

// One name the default output writes that will not compile.
struct NameWarning {
  std::string className;                    // the class, as registered
  std::optional<std::string> propertyName;  // the property as declared; absent for the class itself
  std::string key;  // the JSON key it comes from (for the root class, the name as typed)
  NameIssue issue;
  bool operator==(const NameWarning&) const = default;
};

// Every class and property name of the registry that will not compile in
// `language` as the default output writes it, in registration and property
// order: one warning per name, for its first problem. `rootKey` is the root
// class name as typed (trimmed), which the root class was made from;
// `options` say which types the output refers to (see Namer).
std::vector<NameWarning> findUnusableNames(const ClassRegistry& fileMap, NameLanguage language,
                                           std::string_view rootKey, const Options& options = {});

}  // namespace qm
