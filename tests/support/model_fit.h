// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a document fits the classes built from it, read with every
// element: every key of every object is a property of that object's class,
// and every value has a place in its property's type, with "any" only where
// the property notes the kinds that clashed. With strict types, also what a
// strict decoder needs: null elements in lists that say so, and integers a
// signed 64-bit integer cannot hold typed as decimals.
//
// The document is parsed anew into Boost.JSON's own tree, so the check
// shares nothing with the reader's merging of array elements. The tree
// keeps the last of repeated keys, as a decoder does.
#include <boost/json.hpp>

#include <cstddef>
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/class_registry.h"
#include "model/text_forms.h"
#include "model/class_model.h"
#include "model/json_reader.h"
#include "model/options.h"

namespace qm::testing {

struct FitReport {
  std::vector<std::string> problems;  // the first few, each with its path
  std::size_t problemCount = 0;
  std::size_t objects = 0;  // objects checked against a class
  std::size_t values = 0;   // values checked against a type, elements too
};

class FitCheck {
 public:
  FitCheck(const ClassRegistry& fileMap, bool strict, FitReport& report)
      : fileMap_(fileMap), strict_(strict), report_(report) {}

  void object(const boost::json::object& object, const ClassModel& model, const std::string& path) {
    ++report_.objects;
    // A property always there is in every object, never null.
    for (const Property& p : model.properties) {
      const auto* found = object.if_contains(p.key);
      if (p.required && (!found || found->is_null())) problem(path + "." + p.key, "is missing or null but declared always there");
    }
    for (const auto& member : object) {
      const std::string at = path + "." + std::string(member.key());
      const Property* property = nullptr;
      for (const Property& p : model.properties)
        if (p.key == member.key()) property = &p;
      if (!property) {
        problem(at, "is no property of " + model.name);
        continue;
      }
      value(member.value(), property->type, *property, at);
    }
  }

 private:
  template <class Variant>
  void value(const boost::json::value& v, const Variant& type, const Property& property, const std::string& at) {
    ++report_.values;
    if (v.is_null()) return;
    std::visit([&](const auto& kind) { fit(v, kind, property, at); }, type);
  }

  void fit(const boost::json::value& v, const ModelType& type, const Property&, const std::string& at) {
    if (!v.is_object()) return mismatch(at, "class " + type.className);
    if (const ClassModel* model = fileMap_.find(type.className)) return object(v.get_object(), *model, at);
    problem(at, "names no registered class " + type.className);
  }
  void fit(const boost::json::value& v, const ListType& type, const Property& property, const std::string& at) {
    if (!v.is_array()) return mismatch(at, "a list");
    const boost::json::array& array = v.get_array();
    for (std::size_t i = 0; i < array.size(); ++i) {
      const std::string element = at + "[" + std::to_string(i) + "]";
      if (array[i].is_null() && strict_ && !type.nullableItems && !std::holds_alternative<IdType>(*type.item))
        problem(element, "is null in a list whose elements cannot be");
      value(array[i], *type.item, property, element);
    }
  }
  void fit(const boost::json::value& v, const IdType&, const Property& property, const std::string& at) {
    if (property.mixedKinds.empty() && !(property.onlyNull && v.is_null()))
      problem(at, "is typed \"any\" with no warning of kinds that clash");
  }
  void fit(const boost::json::value& v, const IntType&, const Property&, const std::string& at) {
    if (!v.is_int64() && !(v.is_uint64() && !strict_)) mismatch(at, "an integer");
  }
  void fit(const boost::json::value& v, const FloatType&, const Property&, const std::string& at) {
    if (!v.is_number()) mismatch(at, "a decimal");
  }
  void fit(const boost::json::value& v, const BoolType&, const Property&, const std::string& at) {
    if (!v.is_bool()) mismatch(at, "a bool");
  }
  void fit(const boost::json::value& v, const StringType&, const Property&, const std::string& at) {
    if (!v.is_string()) mismatch(at, "a string");
  }
  void fit(const boost::json::value& v, const DateType&, const Property&, const std::string& at) {
    if (!v.is_string() || !isDateTime(std::string_view(v.get_string()))) mismatch(at, "a date-time");
  }
  void fit(const boost::json::value& v, const UrlType&, const Property&, const std::string& at) {
    if (!v.is_string() || !isAbsoluteUrl(std::string_view(v.get_string()))) mismatch(at, "a URL");
  }
  void fit(const boost::json::value& v, const UuidType&, const Property&, const std::string& at) {
    if (!v.is_string() || !isUuid(std::string_view(v.get_string()))) mismatch(at, "a UUID");
  }
  // Every element read, every value of an enumeration is one it names.
  void fit(const boost::json::value& v, const EnumType& type, const Property&, const std::string& at) {
    if (!v.is_string()) return mismatch(at, "an enumeration's text");
    if (std::find(type.values.begin(), type.values.end(), std::string_view(v.get_string())) == type.values.end())
      problem(at, "is a value the enumeration does not name");
  }
  void fit(const boost::json::value& v, const MapType& type, const Property& property, const std::string& at) {
    if (!v.is_object()) return mismatch(at, "a map");
    for (const auto& member : v.get_object()) {
      const std::string value = at + "[\"" + std::string(member.key()) + "\"]";
      if (member.value().is_null() && strict_ && !type.nullableValues && !std::holds_alternative<IdType>(*type.value))
        problem(value, "is null in a map whose values cannot be");
      this->value(member.value(), *type.value, property, value);
    }
  }

  void mismatch(const std::string& at, const std::string& type) { problem(at, "does not fit its type, " + type); }
  void problem(const std::string& at, const std::string& what) {
    if (report_.problems.size() < 20) report_.problems.push_back(at + " " + what);
    ++report_.problemCount;
  }

  const ClassRegistry& fileMap_;
  const bool strict_;
  FitReport& report_;
};

// Checks `json`, from which `fileMap` was built under `options` (reading
// every element), against it. The root class is the registry's first; a
// top-level array holds objects of it.
inline FitReport checkFit(std::string_view json, const ClassRegistry& fileMap, const Options& options) {
  FitReport report;
  boost::json::parse_options parseOptions;
  parseOptions.max_depth = kMaxJsonDepth;
  boost::system::error_code error;
  const boost::json::value root = boost::json::parse(json, error, {}, parseOptions);
  if (error || fileMap.empty()) {
    report.problems.push_back(error ? "the text does not parse: " + error.message() : "no classes");
    report.problemCount = 1;
    return report;
  }
  FitCheck check(fileMap, options.has(Option::StrictTypes), report);
  if (root.is_object()) {
    check.object(root.get_object(), fileMap.front(), "$");
  } else if (root.is_array()) {
    const boost::json::array& array = root.get_array();
    for (std::size_t i = 0; i < array.size(); ++i) {
      const std::string at = "$[" + std::to_string(i) + "]";
      if (array[i].is_object()) check.object(array[i].get_object(), fileMap.front(), at);
      else if (!array[i].is_null()) {
        report.problems.push_back(at + " is no object in a top-level array");
        ++report.problemCount;
      }
    }
  }
  return report;
}

}  // namespace qm::testing
