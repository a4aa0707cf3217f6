// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generate/name_language.h"
#include "generate/sdk_names.h"
#include "model/options.h"

namespace qm {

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
  SdkName,         // a class name the SDK declares (detail: it; sdk: what it is)
  Duplicate,       // a second property of the class declares it (detail: the other key)
  SameSetter,      // Objective-C: another property has the same setter (detail: its key)
  SameIvar,        // Objective-C: the instance variable of an earlier property (detail: its key)
};

// What of the SDK a name meets, and in which language's tables.
struct SdkClash {
  NameLanguage language;
  SdkName found;
  bool operator==(const SdkClash&) const = default;
};

struct NameIssue {
  NameProblem problem;
  std::string detail;
  std::optional<SdkClash> sdk = {};  // for SdkName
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
  // With IdiomaticNames among them, names are derived as a developer of
  // the language writes them (see usablePropertyName and usableClassName).
  explicit Namer(NameLanguage language, const Options& options = {})
      : language_(language),
        typedArrays_(options.typedArrays()),
        doubleDecimals_(options.doubleDecimals()),
        idiomatic_(options.has(Option::IdiomaticNames)) {}

  // Why `name` cannot name a generated class, or nothing when it can.
  std::optional<NameIssue> checkClassName(std::string_view name) const;

  // Why `name` cannot name a property, or nothing when it can. ARC's naming
  // rule bites only on properties that hold objects (`holdsObject`).
  std::optional<NameIssue> checkPropertyName(std::string_view name, bool holdsObject) const;

  // A usable property name derived from `name`: characters that cannot
  // stand are dropped and the word after them starts with a capital; a digit
  // first gets a "_" before it; a keyword, a macro or a clash with NSObject
  // gets a "_" after it (a Swift keyword is put between backticks instead
  // when it can be); a name in an ARC family gets "the" before it. Usable
  // names come back unchanged. With idiomatic names, a digit first gets the
  // word "value" before it (value48x48), and what would get a "_" after it
  // gets `word` instead (selfLink, descriptionText, defaultValue), which
  // says what the property holds.
  DeclaredName usablePropertyName(std::string_view name, bool holdsObject, std::string_view word = "Value") const;

  // Whether a property named `name` cannot be synthesized after one named
  // `earlier`: clang gives a synthesized property the instance variable "_"
  // and its name, and will not synthesize a later property of that name
  // (-Wobjc-property-synthesis), so "_" and "__", or "a" and "_a", cannot
  // both be declared in that order. Objective-C only.
  bool isIvarOf(std::string_view name, std::string_view earlier) const;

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
  //
  // A name that would hide a type of the SDK (sdkNameHiddenByClass) is
  // replaced by `instead`, the parent class's name in front of the key
  // (RedditData), or when the class has no parent (`instead` empty) takes
  // the word "Model" after it (DataModel). With idiomatic names the same
  // goes for a keyword, a macro and a type the generated code uses, which
  // otherwise get a "_" after them, and for a name that would start with a
  // digit, which otherwise gets a "_" before it (without a parent, "Model"
  // goes in front: Model1st).
  std::string usableClassName(std::string_view prefix, std::uint64_t number, std::string_view capitalizedKey,
                              std::string_view instead = {}) const;

  // A usable class name derived from a whole name as usablePropertyName
  // derives one (an empty one gives Unnamed), with `instead` as above; a
  // usable name comes back unchanged.
  std::string usableClassName(std::string_view name, std::string_view instead = {}) const;

  // `base`, a usable class name, with the counter `n` at its end.
  std::string numberedClassName(std::string_view base, std::uint64_t n) const;

 private:
  std::optional<NameIssue> checkIdentifier(std::string_view name) const;
  // `text` without the characters that cannot stand in it (and without
  // marks that would come first); the letter after a dropped run is
  // upper-cased, so "anaconda-cloud" gives "anacondaCloud".
  std::string keepIdentifierCharacters(std::string_view text) const;
  // The end of both usableClassName: `s`, its characters kept, made usable.
  std::string finishClassName(std::string s, std::string_view instead) const;

  NameLanguage language_;
  bool typedArrays_;
  bool doubleDecimals_;
  bool idiomatic_;
};

}  // namespace qm
