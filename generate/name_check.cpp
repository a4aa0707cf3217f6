// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/name_check.h"

#include <utf8proc.h>

#include <cstdio>
#include <unordered_map>

#include "generate/property_names.h"
#include "generate/valid_names.h"
#include "generate/warning_text.h"

namespace qm {
std::string printableName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t i = 0;
  char escaped[16];
  while (i < text.size()) {
    utf8proc_int32_t cp = 0;
    const auto len = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (len <= 0) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(bytes[i]));
      out += escaped;
      ++i;
      continue;
    }
    const auto category = utf8proc_category(cp);
    if (cp == '\\' || cp == '"') {
      out.push_back('\\');
      out.push_back(static_cast<char>(cp));
    } else if (cp == '\n') {
      out += "\\n";
    } else if (cp == '\t') {
      out += "\\t";
    } else if (category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
               category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
               (category == UTF8PROC_CATEGORY_ZS && cp != ' ')) {
      std::snprintf(escaped, sizeof escaped, "\\u{%X}", static_cast<unsigned>(cp));
      out += escaped;
    } else {
      out.append(text.substr(i, static_cast<std::size_t>(len)));
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}

std::vector<NameWarning> findUnusableNames(const FileMap& fileMap, NameLanguage language,
                                           std::string_view rootKey, const ModelOptions& options) {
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

  std::vector<std::size_t> badClasses;  // warnings that still need their key
  for (const FileModel& model : fileMap) {
    if (auto issue = namer.checkClassName(model.fileName)) {
      badClasses.push_back(warnings.size());
      warnings.push_back({model.fileName, std::nullopt, {}, std::move(*issue)});
    }
    const bool scan = model.propertys.size() <= kScanned;
    scanned.clear();
    if (!hashed.empty()) hashed.clear();  // clear() empties every bucket, used or not
    for (const FileProperty& property : model.propertys) {
      const std::string_view name = mappedPropertyName(property.propertyName);
      auto issue = namer.checkPropertyName(name, holdsObject(property.propertyType));
      if (!issue) {
        const Declared* earlier = nullptr;
        if (scan) {
          for (const Declared& d : scanned)
            if (sameClash(d.name, name)) earlier = &d;
          if (!earlier) scanned.push_back({name, property.propertyName});
        } else {
          const auto [it, first] = hashed.try_emplace(name, Declared{name, property.propertyName});
          if (!first) earlier = &it->second;
        }
        if (earlier)
          issue = NameIssue{earlier->name == name ? NameProblem::Duplicate : NameProblem::SameSetter,
                            std::string(earlier->key)};
      }
      if (issue)
        warnings.push_back({model.fileName, std::string(name), property.propertyName, std::move(*issue)});
    }
  }

  // Every class but the root is named after the key it was found under,
  // which is the key of the one property that refers to it; looked up only
  // when some class name is unusable.
  if (!badClasses.empty()) {
    std::unordered_map<std::string_view, std::string_view> classKeys;
    classKeys.emplace(fileMap.front().fileName, rootKey);
    for (const FileModel& model : fileMap) {
      for (const FileProperty& property : model.propertys) {
        if (const std::string* name = classNameIn(property.propertyType))
          classKeys.emplace(*name, property.propertyName);
      }
    }
    for (const std::size_t i : badClasses) {
      const auto key = classKeys.find(warnings[i].className);
      if (key != classKeys.end()) warnings[i].key = std::string(key->second);
    }
  }
  return warnings;
}

std::string warningLine(const NameWarning& warning) { return warningText(warning, TextLanguage::English); }

}  // namespace qm
