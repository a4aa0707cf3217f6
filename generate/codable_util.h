// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "generate/valid_names.h"
#include "model/file_map.h"
#include "model/file_model.h"
#include "model/model_options.h"

namespace qm {

// What the Codable files of one run share, found once from the whole
// registry: the names (always those that compile, in NameLanguage::
// SwiftCodable), which models must be classes, and whether the JSONValue
// type is needed and under which name.
class CodableRun {
 public:
  // `prefix` is the one the model builder put in front of every class name;
  // `options` are the run's, of which the names take idiomaticNames. The
  // models should be built reading all elements, so that each type holds
  // every value the document has for it.
  CodableRun(const FileMap& fileMap, std::string_view prefix, const ModelOptions& options = {});

  // The options a Codable run reads the document and chooses its names
  // with: those asked for, with every element read, types as strict as
  // JSONDecoder (null elements, integers beyond Int) and names that
  // compile, since its models must decode every element of the document
  // they came from.
  static constexpr ModelOptions options(ModelOptions asked) {
    asked.allElements = true;
    asked.validNames = true;
    asked.strictTypes = true;
    return asked;
  }

  // The run's names; a model's file is its class name followed by ".swift".
  const ValidNames& names() const { return names_; }

  // Whether `model`, one of the registry's, is declared as a final class:
  // a struct cannot hold itself, directly or through other structs, while
  // a class holds only a reference. Arrays hold their elements apart, so
  // they never count.
  bool isClass(const FileModel& model) const { return classes_.contains(model.fileName); }

  // Whether some property is typed JSONValue, so that its file is written.
  bool needsJsonValue() const { return needsJsonValue_; }
  // The JSONValue type's name, and its file's before ".swift": the prefix,
  // then "JSONValue", numbered if a class of the run has that name.
  const std::string& jsonValueName() const { return jsonValueName_; }

 private:
  ValidNames names_;
  std::unordered_set<std::string> classes_;  // registered names
  bool needsJsonValue_ = false;
  std::string jsonValueName_;
};

// The Swift text of the Codable style. Every operation is a pure function of
// its arguments and returns UTF-8 text whose last line has no line end.
class CodableUtil {
 public:
  CodableUtil() = delete;

  // `struct Name: Codable` (or `final class`) with one optional property
  // per model property, so that a missing key or a null decodes, and a
  // CodingKeys enum when a property's name differs from its key.
  static std::string makeCodableFile(const FileModel& model, const CodableRun& run);

  // The JSONValue enum, written once a run when needsJsonValue(): any JSON
  // value, decoded and encoded back as the same JSON.
  static std::string makeJsonValueFile(const CodableRun& run);
};

}  // namespace qm
