// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/options.h"

namespace qm {

// The language a name is declared in, with what the generated code around
// it declares: Swift for HandyJSON's NSObject subclasses, SwiftCodable for
// Codable structs, which inherit no members but may declare CodingKeys.
enum class NameLanguage { ObjectiveC, Swift, SwiftCodable };

// Why a name cannot be declared as it stands.
enum class NameProblem {
  Empty,           // nothing to declare
  BadCharacter,    // a character no identifier may hold (detail: it)
  BadFirst,        // a digit or combining mark first (detail: it)
  Keyword,         // a keyword of the language (detail: it)
  Macro,           // a macro of the compiler or the headers (detail: it)
  NSObjectMember,  // redeclares a member of NSObject (detail: it)
  OwnershipRule,   // an ARC method family that returns owned objects (detail: its word)
  UsedName,        // hides a type the generated code refers to (detail: it)
  Duplicate,       // a second property of the class declares it (detail: the other key)
  SameSetter,      // Objective-C: another property has the same setter (detail: its key)
};

struct NameIssue {
  NameProblem problem;
  std::string detail;
  bool operator==(const NameIssue&) const = default;
};

// A name as it stands in the text (a Swift keyword may stand between
// backticks) and as the compiled class knows it, which is what a mapping
// library sees.
struct DeclaredName {
  std::string text;
  std::string bare;
  bool operator==(const DeclaredName&) const = default;
};

// The identifier rules of one language: which class and property names
// compile as they stand, and how a usable name is derived from one that does
// not. Generators and checks ask it and never decide on their own; its words
// and letters are the tables of name_tables.h.
class Namer {
 public:
  // `options` say which types the generated code refers to besides those
  // of the default output (NSNumber in typed arrays, Swift's Double), which
  // no class may hide.
  explicit Namer(NameLanguage language, const Options& options = {})
      : language_(language), typedArrays_(options.typedArrays()), doubleDecimals_(options.doubleDecimals()) {}

  // Why `name` cannot name a generated class, or nothing when it can.
  std::optional<NameIssue> checkClassName(std::string_view name) const;

  // Why `name` cannot name a property, or nothing when it can. ARC's naming
  // rule bites only on properties that hold objects (`holdsObject`).
  std::optional<NameIssue> checkPropertyName(std::string_view name, bool holdsObject) const;

  // A usable property name derived from `name`: characters that cannot
  // stand are dropped and the word after them starts with a capital; a digit
  // first gets a "_" before it; a keyword or a clash with NSObject gets a "_"
  // after it (a Swift keyword is put between backticks instead when it can
  // be); a name in an ARC family gets "the" before it. Usable names come back
  // unchanged.
  DeclaredName usablePropertyName(std::string_view name, bool holdsObject) const;

  // What two property names of one class must not share: the name itself,
  // and in Objective-C the setter too, which upper-cases the first letter
  // ("type" and "Type" both get setType:).
  std::string clashKey(std::string_view bare) const;

  // Hash and equality of names by their clash key, without making it.
  struct ClashHash {
    bool objc;
    std::size_t operator()(std::string_view name) const;
  };
  struct ClashEqual {
    bool objc;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  ClashHash clashHash() const { return {language_ == NameLanguage::ObjectiveC}; }
  ClashEqual clashEqual() const { return {language_ == NameLanguage::ObjectiveC}; }

  // `base` with the counter `n` after it, for the second and later
  // properties that end up with the same name.
  DeclaredName numberedPropertyName(const DeclaredName& base, std::uint64_t n) const;

  // A usable class name for the model builder's pieces: the prefix, the
  // numbering counter (0 for none) and the capitalized key. The counter
  // stands between prefix and key as the builder puts it, and after the key
  // when there is no prefix, so that a name never starts with a digit.
  std::string usableClassName(std::string_view prefix, std::uint64_t number,
                              std::string_view capitalizedKey) const;

  // A usable class name derived from a whole name as usablePropertyName
  // derives one (an empty one gives Unnamed); a usable name comes back
  // unchanged.
  std::string usableClassName(std::string_view name) const;

  // `base`, a usable class name, with the counter `n` at its end.
  std::string numberedClassName(std::string_view base, std::uint64_t n) const;

 private:
  std::optional<NameIssue> checkIdentifier(std::string_view name) const;
  // `text` without the characters that cannot stand in it (and without
  // marks that would come first); the letter after a dropped run is
  // upper-cased, so "anaconda-cloud" gives "anacondaCloud".
  std::string keepIdentifierCharacters(std::string_view text) const;

  NameLanguage language_;
  bool typedArrays_;
  bool doubleDecimals_;
};

}  // namespace qm
