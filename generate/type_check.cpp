// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/type_check.h"

#include "generate/property_names.h"

namespace qm {

std::vector<TypeWarning> findTypeWarnings(const FileMap& fileMap, NameLanguage language, const ValidNames* names) {
  std::vector<TypeWarning> warnings;
  for (const FileModel& model : fileMap) {
    const NamedClass* named = names ? &names->of(model) : nullptr;
    for (std::size_t i = 0; i < model.propertys.size(); ++i) {
      const FileProperty& property = model.propertys[i];
      auto warning = [&](TypeProblem problem) {
        TypeWarning w;
        w.className = named ? named->className : model.fileName;
        w.propertyName = named ? named->properties[i].text : std::string(mappedPropertyName(property.propertyName));
        w.key = property.propertyName;
        w.problem = problem;
        return w;
      };
      if (!property.mixedKinds.empty()) {
        TypeWarning w = warning(TypeProblem::MixedKinds);
        w.kinds = property.mixedKinds;
        w.depth = property.mixedDepth;
        warnings.push_back(std::move(w));
      }
      // MJExtension is told element classes for one level of arrays only.
      const std::string* elementClass = classNameIn(property.propertyType);
      if (language == NameLanguage::ObjectiveC && elementClass && listDepth(property.propertyType) >= 2) {
        TypeWarning w = warning(TypeProblem::NotFilled);
        w.elementClass = names ? std::string(names->className(*elementClass)) : *elementClass;
        warnings.push_back(std::move(w));
      }
    }
  }
  return warnings;
}

}  // namespace qm
