// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/type_check.h"

#include "generate/enum_names.h"
#include "generate/overloaded.h"

namespace qm {
namespace {

// Goes through every property of the registry's classes and gathers warnings about its type, in
// registry order. A property can yield several: at most one about the values seen (mixed kinds or
// only null), then one for objects MJExtension does not fill, then one for each decision found in
// the type. The helpers only inspect types; findTypeWarnings adds the declared names and the
// details that belong to each problem.
bool filledByMJExtension(const PropertyType& type) {
  const auto direct = [](const ArrayItemType& item) { return std::holds_alternative<ModelType>(item); };
  if (std::holds_alternative<ModelType>(type)) return true;
  if (const auto* list = std::get_if<ListType>(&type)) return direct(*list->item);
  if (const auto* map = std::get_if<MapType>(&type)) return direct(*map->value);
  return false;
}

// The decisions a type holds, however deep in lists and maps: its specific
// text form, a map, an enumeration. HandyJSON's transforms serve a
// property alone, so inside a list or a map its texts stay texts
// (`textsNested`: whether they have their types there).
template <class Type>
void collectDecisions(const Type& type, bool nested, bool textsNested, std::vector<TypeProblem>& out) {
  // A list of dates therefore reports DateTime when textsNested is true and nothing when it is
  // false, while a date held by the property itself is reported either way.
  const bool typed = !nested || textsNested;
  std::visit(Overloaded{
                 [&](const ListType& list) { collectDecisions(*list.item, true, textsNested, out); },
                 [&](const MapType& map) {
                   // A map is reported at any depth and before what its values hold, so a map of
                   // dates gives Map, then DateTime if nested texts have their types.
                   out.push_back(TypeProblem::Map);
                   collectDecisions(*map.value, true, textsNested, out);
                 },
                 [&](const DateType&) { if (typed) out.push_back(TypeProblem::DateTime); },
                 [&](const UrlType&) { if (typed) out.push_back(TypeProblem::Url); },
                 [&](const UuidType&) { if (typed) out.push_back(TypeProblem::Uuid); },
                 [&](const EnumType&) { if (typed) out.push_back(TypeProblem::Enumeration); },
                 []<class Kind>(const Kind&)
                   requires OneOf<Kind, ModelType, IdType, IntType, StringType, FloatType, BoolType>
                 {},
             },
             type);
}

std::vector<TypeProblem> decisionsIn(const PropertyType& type, NameLanguage language) {
  std::vector<TypeProblem> out;
  collectDecisions(type, false, language != NameLanguage::Swift, out);
  return out;
}

// The values are copied out, and a type in which enumIn finds no enumeration gives an empty list.
std::vector<std::string> enumValuesIn(const PropertyType& type) {
  const EnumType* e = enumIn(type);
  return e ? e->values : std::vector<std::string>{};
}

}  // namespace

std::vector<TypeWarning> findTypeWarnings(const ClassRegistry& registry, NameLanguage language,
                                          const DeclaredNames& names) {
  std::vector<TypeWarning> warnings;
  for (const ClassModel& model : registry) {
    const ClassNames named = names.of(model);
    for (std::size_t i = 0; i < model.properties.size(); ++i) {
      const Property& property = model.properties[i];
      // Fills the fields that all problems share from the current class and property; each branch
      // below then adds its own, such as kinds, depth or values.
      auto warning = [&](TypeProblem problem) {
        TypeWarning w;
        w.className = named.className(model);
        w.propertyName = named.property(i, property.key);
        w.key = property.key;
        w.problem = problem;
        return w;
      };
      // Mixed kinds take precedence: a property marked both ways gets only the MixedKinds warning.
      if (!property.mixedKinds.empty()) {
        TypeWarning w = warning(TypeProblem::MixedKinds);
        w.kinds = property.mixedKinds;
        w.depth = property.mixedDepth;
        warnings.push_back(std::move(w));
      } else if (property.onlyNull) {
        TypeWarning w = warning(TypeProblem::OnlyNull);
        w.depth = property.onlyNullDepth;
        warnings.push_back(std::move(w));
      }
      // MJExtension fills a nested object, the objects of an array (told
      // it), and those of a map (written to); no others.
      const std::string* elementClass = classNameIn(property.type);
      // filledByMJExtension looks just one level into a list or map, so objects in a list of lists
      // count as not filled. Swift output skips this check.
      if (language == NameLanguage::ObjectiveC && elementClass && !filledByMJExtension(property.type)) {
        TypeWarning w = warning(TypeProblem::NotFilled);
        // The registry's class name is turned into the declared one, so that the warning names the
        // class as the files do.
        w.elementClass = names.className(*elementClass);
        warnings.push_back(std::move(w));
      }
      for (TypeProblem decision : decisionsIn(property.type, language)) {
        TypeWarning w = warning(decision);
        if (decision == TypeProblem::Enumeration) w.values = enumValuesIn(property.type);
        warnings.push_back(std::move(w));
      }
    }
  }
  return warnings;
}

}  // namespace qm
