// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/name_check.h"

#include <unordered_map>

#include "generate/property_names.h"
#include "generate/valid_names.h"

namespace qm {

std::vector<NameWarning> findUnusableNames(const ClassRegistry& fileMap, NameLanguage language,
                                           std::string_view rootKey, const Options& options) {
  const Namer namer(language, options);
  std::vector<NameWarning> warnings;
  if (fileMap.empty()) return warnings;

  // A declared name and the key that first had it. Most classes hold a few
  // properties, which a scan compares faster than a hash table would.
  struct Declared {
    std::string_view name, key;
  };
  constexpr std::size_t kScanned = 16;
  std::vector<Declared> scanned;
  std::unordered_map<std::string_view, Declared, Namer::ClashHash, Namer::ClashEqual> hashed(
      kScanned, namer.clashHash(), namer.clashEqual());
  const Namer::ClashEqual sameClash = namer.clashEqual();

  // The earlier property of the class whose instance variable `name` is,
  // if any: `name` less its "_", looked up as a name is.
  const auto ivarOwner = [&](std::string_view name, bool scan) -> const Declared* {
    if (!name.starts_with('_')) return nullptr;
    if (scan) {
      for (const Declared& d : scanned)
        if (namer.isIvarOf(name, d.name)) return &d;
      return nullptr;
    }
    const auto it = hashed.find(name.substr(1));
    return it != hashed.end() && namer.isIvarOf(name, it->second.name) ? &it->second : nullptr;
  };

  std::vector<std::size_t> badClasses;  // warnings that still need their key
  for (const ClassModel& model : fileMap) {
    if (auto issue = namer.checkClassName(model.name)) {
      badClasses.push_back(warnings.size());
      warnings.push_back({model.name, std::nullopt, {}, std::move(*issue)});
    }
    const bool scan = model.properties.size() <= kScanned;
    scanned.clear();
    if (!hashed.empty()) hashed.clear();  // clear() empties every bucket, used or not
    for (const Property& property : model.properties) {
      const std::string_view name = mappedPropertyName(property.key);
      auto issue = namer.checkPropertyName(name, holdsObject(property.type));
      if (!issue) {
        const Declared* earlier = nullptr;
        if (scan) {
          for (const Declared& d : scanned)
            if (sameClash(d.name, name)) earlier = &d;
          if (!earlier) scanned.push_back({name, property.key});
        } else {
          const auto [it, first] = hashed.try_emplace(name, Declared{name, property.key});
          if (!first) earlier = &it->second;
        }
        if (earlier) {
          issue = NameIssue{earlier->name == name ? NameProblem::Duplicate : NameProblem::SameSetter,
                            std::string(earlier->key)};
        } else if (const Declared* owner = ivarOwner(name, scan)) {
          issue = NameIssue{NameProblem::SameIvar, std::string(owner->key)};
        }
      }
      if (issue)
        warnings.push_back({model.name, std::string(name), property.key, std::move(*issue)});
    }
  }

  // Every class but the root is named after the key it was found under,
  // which is the key of the one property that refers to it; looked up only
  // when some class name is unusable.
  if (!badClasses.empty()) {
    std::unordered_map<std::string_view, std::string_view> classKeys;
    classKeys.emplace(fileMap.front().name, rootKey);
    for (const ClassModel& model : fileMap) {
      for (const Property& property : model.properties) {
        if (const std::string* name = classNameIn(property.type))
          classKeys.emplace(*name, property.key);
      }
    }
    for (const std::size_t i : badClasses) {
      const auto key = classKeys.find(warnings[i].className);
      if (key != classKeys.end()) warnings[i].key = std::string(key->second);
    }
  }
  return warnings;
}

}  // namespace qm
