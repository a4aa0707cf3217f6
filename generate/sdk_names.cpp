// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/sdk_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "generate/sdk_listed_names.h"
#include "generate/sdk_names.inc"

namespace qm {
namespace {

// A table's text, as generate/sdk_names.inc writes it: for each name its
// length as a byte, its kind and owner letters, and the name, sorted by
// byte. The index below is made from it at compile time and holds offsets,
// not pointers, so that it stays in the program's read-only pages: nothing
// of the tables is relocated or copied at start-up, and a run touches only
// the pages its lookups read.
template <std::size_t N>
struct Index {
  // Where each entry's length byte is.
  std::array<std::uint32_t, N> starts{};
  // The entries whose names start with byte b are [first[b], first[b + 1]).
  std::array<std::uint32_t, 257> first{};
  // For each first byte, the lengths of its names (bit 63: 63 or more), so
  // that most names that are in no table are told by one bit test, without
  // touching the text.
  std::array<std::uint64_t, 256> lengths{};
  // The same of its macros alone, which are all a property can meet: the
  // common words of JSON keys share their first letter and length with a C
  // function far more often than with a macro.
  std::array<std::uint64_t, 256> macroLengths{};
};

// The letters of SdkKind's and SdkOwner's values, in their order.
constexpr std::string_view kindLetters = "mctfvkpgseay";
constexpr std::string_view ownerLetters = "CLRFSDUW";

constexpr char letterOf(SdkKind kind) { return kindLetters[static_cast<std::size_t>(kind)]; }
constexpr char letterOf(SdkOwner owner) { return ownerLetters[static_cast<std::size_t>(owner)]; }

// Each byte's value by the letters: -1 for a byte that is no letter.
constexpr std::array<signed char, 256> valuesOf(std::string_view letters) {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < letters.size(); ++i)
    values[static_cast<unsigned char>(letters[i])] = static_cast<signed char>(i);
  return values;
}
constexpr auto kKindOfLetter = valuesOf(kindLetters);
constexpr auto kOwnerOfLetter = valuesOf(ownerLetters);

constexpr SdkKind kindOf(char letter) { return static_cast<SdkKind>(kKindOfLetter[static_cast<unsigned char>(letter)]); }
constexpr SdkOwner ownerOf(char letter) {
  return static_cast<SdkOwner>(kOwnerOfLetter[static_cast<unsigned char>(letter)]);
}

constexpr std::size_t lengthBit(std::size_t length) { return std::min<std::size_t>(length, 63); }

// The index of a table's text, which must hold `N` entries of known
// letters; a table that does not stops the build. Their order, which the
// search relies on, is the tool's (std::map's), and sdk_names_test finds
// every entry: checking it here would cost clang's compile-time evaluation
// more steps than it allows.
// Bytes read through a plain pointer: clang counts every step of a
// compile-time evaluation, and string_view's checked access costs several.
template <std::size_t N>
constexpr Index<N> indexOf(std::string_view table) {
  Index<N> index;
  const char* const text = table.data();
  const std::size_t size = table.size();
  std::size_t at = 0;
  std::size_t nextByte = 0;  // the first byte whose first entry is still to be set
  for (std::size_t i = 0; i < N; ++i) {
    if (at + 4 > size) throw "a table holds fewer names than it says";
    const std::size_t length = static_cast<unsigned char>(text[at]);
    if (length == 0 || at + 3 + length > size) throw "a table's entry runs past its end";
    if (kKindOfLetter[static_cast<unsigned char>(text[at + 1])] < 0 ||
        kOwnerOfLetter[static_cast<unsigned char>(text[at + 2])] < 0)
      throw "a table's entry has an unknown letter";
    index.starts[i] = static_cast<std::uint32_t>(at);
    const std::size_t firstByte = static_cast<unsigned char>(text[at + 3]);
    const std::uint64_t bit = std::uint64_t{1} << lengthBit(length);
    index.lengths[firstByte] |= bit;
    if (text[at + 1] == letterOf(SdkKind::Macro)) index.macroLengths[firstByte] |= bit;
    // Sorted, the entries of one first byte follow one another: entry i
    // is the first of every byte after the one before it, up to its own.
    for (; nextByte <= firstByte; ++nextByte) index.first[nextByte] = static_cast<std::uint32_t>(i);
    at += 3 + length;
  }
  if (at != size) throw "a table holds more names than it says";
  for (; nextByte <= 256; ++nextByte) index.first[nextByte] = static_cast<std::uint32_t>(N);
  return index;
}

// A listed table packed as the generated ones are, at compile time.
template <std::size_t N, std::size_t Bytes>
struct Packed {
  std::array<char, Bytes> text{};
};

template <std::size_t N>
constexpr std::size_t packedBytes(const sdk::ListedName (&table)[N]) {
  std::size_t bytes = 0;
  for (const sdk::ListedName& entry : table) bytes += 3 + entry.name.size();
  return bytes;
}

template <const auto& Table>
constexpr auto packed() {
  constexpr std::size_t kNames = std::size(Table);
  std::array<sdk::ListedName, kNames> sorted{};
  std::copy(std::begin(Table), std::end(Table), sorted.begin());
  std::sort(sorted.begin(), sorted.end(),
            [](const sdk::ListedName& a, const sdk::ListedName& b) { return a.name < b.name; });
  Packed<kNames, packedBytes(Table)> out;
  std::size_t at = 0;
  for (const sdk::ListedName& entry : sorted) {
    out.text[at++] = static_cast<char>(entry.name.size());
    out.text[at++] = letterOf(entry.kind);
    out.text[at++] = letterOf(entry.owner);
    for (const char c : entry.name) out.text[at++] = c;
  }
  return out;
}

constexpr auto kAppleObjcText = packed<sdk::kAppleObjcNames>();
constexpr auto kAppleSwiftText = packed<sdk::kAppleSwiftNames>();

constexpr std::string_view textOf(const char* text, std::size_t size) { return {text, size - 1}; }
template <std::size_t N, std::size_t Bytes>
constexpr std::string_view textOf(const Packed<N, Bytes>& table) {
  return {table.text.data(), table.text.size()};
}

constexpr auto kObjcIndex = indexOf<sdk::kObjcNamesCount>(textOf(sdk::kObjcNames, sizeof sdk::kObjcNames));
constexpr auto kSwiftIndex = indexOf<sdk::kSwiftNamesCount>(textOf(sdk::kSwiftNames, sizeof sdk::kSwiftNames));
constexpr auto kAppleObjcIndex = indexOf<std::size(sdk::kAppleObjcNames)>(textOf(kAppleObjcText));
constexpr auto kAppleSwiftIndex = indexOf<std::size(sdk::kAppleSwiftNames)>(textOf(kAppleSwiftText));

// `macros`: only whether the name is a macro is asked.
template <std::size_t N>
std::optional<SdkName> find(std::string_view text, const Index<N>& index, std::string_view name, bool macros = false) {
  if (name.empty()) return std::nullopt;
  const auto firstByte = static_cast<unsigned char>(name[0]);
  const auto& lengths = macros ? index.macroLengths : index.lengths;
  if (!(lengths[firstByte] >> lengthBit(name.size()) & 1)) return std::nullopt;
  const auto nameAt = [&](std::size_t i) {
    const std::uint32_t at = index.starts[i];
    return text.substr(at + 3, static_cast<unsigned char>(text[at]));
  };
  // A search by hand over the entry numbers: libc++ 14, which the command
  // line alone builds with, has no std::views::iota.
  std::size_t low = index.first[firstByte];
  std::size_t high = index.first[firstByte + 1];
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (nameAt(middle) < name)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == index.first[firstByte + 1] || nameAt(low) != name) return std::nullopt;
  const std::uint32_t at = index.starts[low];
  return SdkName{kindOf(text[at + 1]), ownerOf(text[at + 2])};
}

// Of a name in both tables, the kind a declaration meets first, which the
// order of SdkKind is: Darwin's `#define stdout __stdoutp` over glibc's
// variable stdout.
std::optional<SdkName> either(std::optional<SdkName> answered, std::optional<SdkName> listed) {
  if (answered && listed) return listed->kind < answered->kind ? listed : answered;
  return answered ? answered : listed;
}

}  // namespace

std::optional<SdkName> findSdkName(NameLanguage language, std::string_view name) {
  switch (language) {
    case NameLanguage::ObjectiveC:
      return either(find(textOf(sdk::kObjcNames, sizeof sdk::kObjcNames), kObjcIndex, name),
                    find(textOf(kAppleObjcText), kAppleObjcIndex, name));
    case NameLanguage::Swift:
    case NameLanguage::SwiftCodable:
      return either(find(textOf(sdk::kSwiftNames, sizeof sdk::kSwiftNames), kSwiftIndex, name),
                    find(textOf(kAppleSwiftText), kAppleSwiftIndex, name));
  }
  return std::nullopt;
}

std::optional<SdkName> sdkNameHiddenByClass(NameLanguage language, std::string_view name) {
  auto found = findSdkName(language, name);
  // Swift's protocols share their names' space with types; Objective-C's
  // and C's tags do not.
  if (found && language == NameLanguage::ObjectiveC &&
      (found->kind == SdkKind::Protocol || found->kind == SdkKind::Tag))
    return std::nullopt;
  return found;
}

std::optional<SdkName> sdkNameHiddenByProperty(NameLanguage language, std::string_view name) {
  if (language != NameLanguage::ObjectiveC) return std::nullopt;
  // A macro in either table is what findSdkName would answer, since a
  // macro is met first; every property of a run asks, so the macros' own
  // filter comes first.
  if (name.empty()) return std::nullopt;
  const auto firstByte = static_cast<unsigned char>(name[0]);
  const std::size_t bit = lengthBit(name.size());
  const bool answered = kObjcIndex.macroLengths[firstByte] >> bit & 1;
  const bool listed = kAppleObjcIndex.macroLengths[firstByte] >> bit & 1;
  if (!answered && !listed) return std::nullopt;
  const auto macro = [](std::optional<SdkName> found) {
    return found && found->kind == SdkKind::Macro ? found : std::nullopt;
  };
  if (answered) {
    if (auto found = macro(find(textOf(sdk::kObjcNames, sizeof sdk::kObjcNames), kObjcIndex, name, true)))
      return found;
  }
  return listed ? macro(find(textOf(kAppleObjcText), kAppleObjcIndex, name, true)) : std::nullopt;
}

std::string describeSdkName(NameLanguage language, const SdkName& found, std::string_view name, TextLanguage text) {
  const bool english = text == TextLanguage::English;
  if (found.kind == SdkKind::Macro) return (english ? "the macro " : "宏 ") + std::string(name);
  std::string_view owner;
  switch (found.owner) {
    case SdkOwner::Compiler: owner = english ? "the compiler's" : "编译器的"; break;
    case SdkOwner::CLibrary: owner = english ? "the C library's" : "C 库的"; break;
    case SdkOwner::ObjcRuntime: owner = english ? "the Objective-C runtime's" : "Objective-C 运行时的"; break;
    case SdkOwner::Foundation: owner = english ? "Foundation's" : "Foundation 的"; break;
    case SdkOwner::SwiftStdlib: owner = english ? "Swift's" : "Swift 的"; break;
    case SdkOwner::Dispatch: owner = english ? "Dispatch's" : "Dispatch 的"; break;
    case SdkOwner::UIKit: owner = english ? "UIKit's" : "UIKit 的"; break;
    case SdkOwner::SwiftUI: owner = english ? "SwiftUI's" : "SwiftUI 的"; break;
  }
  // An Objective-C name says what it is, since a function or an enumerator
  // is no type; a Swift name is always a type. Chinese words follow 的
  // without a blank, C's keywords with one.
  std::string_view what = " ";
  if (language == NameLanguage::ObjectiveC) {
    switch (found.kind) {
      case SdkKind::Class: what = english ? " class " : "类 "; break;
      case SdkKind::Typedef: what = " typedef "; break;
      case SdkKind::Function: what = english ? " function " : "函数 "; break;
      case SdkKind::Variable: what = english ? " variable " : "变量 "; break;
      case SdkKind::Constant: what = english ? " constant " : "常量 "; break;
      case SdkKind::Protocol: what = english ? " protocol " : "协议 "; break;
      case SdkKind::Tag: what = english ? " tag " : "标签 "; break;
      case SdkKind::Macro:
      case SdkKind::Struct:
      case SdkKind::Enum:
      case SdkKind::Typealias:
      case SdkKind::Type: break;
    }
  }
  std::string out(owner);
  out += what;
  out += name;
  return out;
}

}  // namespace qm
