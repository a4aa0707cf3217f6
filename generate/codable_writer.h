// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "generate/declared_names.h"
#include "generate/enum_names.h"
#include "generate/style_writer.h"
#include "model/class_model.h"
#include "model/class_registry.h"
#include "model/options.h"

namespace qm {

// The Swift text of each class for Swift's own Codable, and the JSONValue
// type where some property needs it. What the files of one run share is
// found once from the whole registry, when the writer is made: the names
// (always those that compile, in the style's naming language), which
// models must be classes, and whether the JSONValue type is needed and
// under which name. The models should be built reading all elements, so
// that each type holds every value the document has for it.
class CodableWriter final : public StyleWriter {
 public:
  CodableWriter(const OutputStyle& style, const ClassRegistry& registry, const Options& options,
                const Authorship& authorship = {});

  const DeclaredNames& names() const override { return names_; }
  std::size_t fileCount() const override {
    return registry_.size() + (needsJsonValue_ ? 1 : 0) + (needsCoders_ ? 1 : 0);
  }
  void classFiles(const ClassModel& model, const SaveText& save) const override;
  void runFiles(const SaveText& save) const override;

  // Whether `model`, one of the registry's, is declared as a final class:
  // a struct cannot hold itself, directly or through other structs, while
  // a class holds only a reference. Arrays hold their elements apart, so
  // they never count.
  bool isClass(const ClassModel& model) const { return classes_.contains(model.name); }

  // Whether some property is typed JSONValue, so that its file is written.
  bool needsJsonValue() const { return needsJsonValue_; }
  // The JSONValue type's name, and its file's before the extension: the
  // prefix, then "JSONValue", numbered if a class of the run has that name.
  const std::string& jsonValueName() const { return jsonValueName_; }

  // Whether some property holds a date, so that the coders' file is
  // written, and their type's name, made as JSONValue's is
  // ("XYJSONCoders").
  bool needsCoders() const { return needsCoders_; }
  const std::string& codersName() const { return codersName_; }

  // The texts, in UTF-8, whose last line has no line end.

  // `struct Name: Codable` (or `final class`) with one optional property
  // per model property, so that a missing key or a null decodes, and a
  // CodingKeys enum when a property's name differs from its key; and what
  // the options declare besides (let, public with a memberwise init, the
  // conformances, a class's == and hash).
  std::string classFile(const ClassModel& model) const;

  // The JSONValue enum, written once a run when needsJsonValue(): any JSON
  // value, decoded and encoded back as the same JSON.
  std::string jsonValueFile() const;

  // The coders, written once a run when needsCoders(): a JSONDecoder and a
  // JSONEncoder whose dates are RFC 3339 texts.
  std::string codersFile() const;

 private:
  // ", Equatable, Hashable, Sendable", of those the options ask for.
  std::string conformances() const;
  // The comment block that opens the file of the type `typeName`.
  std::string banner(const std::string& typeName) const;

  const OutputStyle& style_;
  const ClassRegistry& registry_;
  Options options_;
  Authorship authorship_;
  DeclaredNames names_;
  EnumNames enums_;
  std::unordered_set<std::string> classes_;  // registered names
  bool needsJsonValue_;
  bool needsCoders_;
  std::string jsonValueName_;
  std::string codersName_;
};

}  // namespace qm
