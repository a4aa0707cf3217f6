// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>

namespace qm {

// How a run reads the document and shapes and names its classes, beside
// the default. Every option is off by default, and with all of them off the
// output is the default output exactly.
enum class Option : std::uint8_t {
  // Every element of every array is read: an array's objects make one
  // class with the union of their keys, and each property's type is
  // unified over every value seen for it. A top-level array of objects is
  // accepted.
  AllElements,
  // Classes with the same properties (names and types, down to the classes
  // they refer to) become one, named as the first of them.
  MergeClasses,
  // Every name that would not compile is replaced by a usable one.
  ValidNames,
  // UpperCamelCase class names and lowerCamelCase property names, each
  // property mapped back to its key.
  IdiomaticNames,
  // Reading all elements, the types hold every value as a strict decoder
  // reads it: an array whose elements include null says so
  // (ListType::nullableItems), and integers beyond the signed 64-bit range
  // are decimals, since a signed 64-bit integer cannot hold them. Not a
  // user's choice: a style implies it where its library fails on either
  // (Codable), and the other styles' libraries take both as they are.
  StrictTypes,
  // Texts whose every value is a date-time, an absolute URL or a UUID are
  // declared as that type.
  SpecificTypes,
  // An object whose keys are data rather than names (versions, numbers,
  // dates, ids, country codes, or many keys of one shape) is a dictionary
  // of one value type rather than a class per key.
  Maps,
  // A text whose few values repeat is an extensible enumeration of the
  // values seen, which still takes any other.
  Enums,
  // A property whose key every object holds, never as null, is declared as
  // always there; needs every element read, to count them.
  Required,
  // Objective-C headers say which properties may be nil: all of them, or,
  // with Required, all but those always there.
  Nullability,
  // Swift declarations: properties with let, and the types, their members
  // and a memberwise initializer public (Codable; HandyJSON where the
  // library allows).
  Let,
  Public,
  // The protocols every Swift type that can have them adopts besides
  // Codable or HandyJSON (Identifiable only where an id property exists).
  Equatable,
  Hashable,
  Sendable,
  Identifiable,
};
inline constexpr unsigned kOptionCount = static_cast<unsigned>(Option::Identifiable) + 1;

// What one option brings with it: an option that cannot work without
// another turns that one on too.
struct Implication {
  Option option;
  Option implies;
};
inline constexpr Implication kImplications[] = {
    // Idiomatic names are chosen anew, so they must compile as well.
    {Option::IdiomaticNames, Option::ValidNames},
    // A key is always there only if every object was read, and a value
    // repeats only where every element is.
    {Option::Required, Option::AllElements},
    {Option::Enums, Option::AllElements},
};

// A set of options, as one value handed to every stage, each of which
// reads what concerns it:
// - the reader (JsonReader): AllElements;
// - the build (buildModels): AllElements, MergeClasses, StrictTypes;
// - the names (ValidNames, Namer, findUnusableNames): IdiomaticNames, and
//   which types the output refers to;
// - the writers: AllElements (arrays typed by their elements) and
//   IdiomaticNames (Swift decimals as Double).
// An option added to a set brings the ones it implies (kImplications), so
// that no set holds an option without what it needs.
class Options {
  static_assert(kOptionCount <= 32, "one bit of bits_ per option");

 public:
  constexpr Options() = default;
  constexpr Options(std::initializer_list<Option> options) {
    for (const Option option : options) add(option);
  }

  constexpr bool has(Option option) const { return bits_ & bit(option); }
  constexpr void add(Option option) {
    bits_ |= bit(option);
    for (const Implication& implication : kImplications)
      if (implication.option == option) add(implication.implies);
  }
  // On: added as above. Off: taken out, unless an option still in the set
  // implies it; what it implied stays.
  constexpr void set(Option option, bool on) {
    if (on) {
      add(option);
      return;
    }
    bits_ &= ~bit(option);
    for (const Implication& implication : kImplications)
      if (implication.implies == option && has(implication.option)) bits_ |= bit(option);
  }
  // Both sets' options: how a style's implied options join the user's.
  constexpr Options operator|(Options other) const { return fromBits(bits_ | other.bits_); }
  constexpr bool operator==(const Options&) const = default;

  // Whether the names are chosen anew (ValidNames) rather than written as
  // the default output writes them.
  constexpr bool choosesNames() const { return has(Option::ValidNames); }
  // Whether arrays are declared with the type of their elements: only
  // then do their element types hold every element.
  constexpr bool typedArrays() const { return has(Option::AllElements); }
  // Whether Swift declares decimals as Double, which keeps every digit of
  // a latitude or a timestamp, rather than as Float.
  constexpr bool doubleDecimals() const { return has(Option::IdiomaticNames); }

 private:
  static constexpr std::uint32_t bit(Option option) { return std::uint32_t{1} << static_cast<unsigned>(option); }
  static constexpr Options fromBits(std::uint32_t bits) {
    Options options;
    options.bits_ = bits;
    return options;
  }
  std::uint32_t bits_ = 0;
};

}  // namespace qm
