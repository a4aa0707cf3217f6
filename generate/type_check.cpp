// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/type_check.h"

namespace qm {

std::vector<TypeWarning> findTypeWarnings(const ClassRegistry& registry, NameLanguage language,
                                          const DeclaredNames& names) {
  std::vector<TypeWarning> warnings;
  for (const ClassModel& model : registry) {
    const ClassNames named = names.of(model);
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      auto warning = [&](TypeProblem problem) {
        TypeWarning w;
        w.className = named.className(model);
        w.propertyName = named.property(i, property.key);
        w.key = property.key;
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
      const std::string* elementClass = classNameIn(property.type);
      if (language == NameLanguage::ObjectiveC && elementClass && listDepth(property.type) >= 2) {
        TypeWarning w = warning(TypeProblem::NotFilled);
        w.elementClass = names.className(*elementClass);
        warnings.push_back(std::move(w));
      }
    }
  }
  return warnings;
}

}  // namespace qm
