// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace qm {

// A string literal that can stand as a template argument.
template <std::size_t N>
struct TemplateText {
  char chars[N]{};
  static constexpr std::size_t length = N - 1;
  consteval TemplateText(const char (&text)[N]) { std::copy_n(text, N, chars); }
};

// The value of the hole `Name`: a text, or a function that appends the
// value to the text being made, so that a value made piece by piece goes
// straight into it.
template <TemplateText Name, class Value>
struct HoleValue {
  static constexpr auto name = Name;
  Value value;
};

template <TemplateText Name, class Value>
constexpr HoleValue<Name, Value> hole(Value value) {
  return {std::move(value)};
}

namespace text_template {

// Fixed text, then the hole that follows it (none after the last piece),
// as places in the template's text. The text is read by index alone while
// it is split: GCC's null-pointer sanitizer makes a pointer into a template
// argument no constant, and string_view's search works on pointers.
struct Piece {
  std::size_t fixedBegin = 0;
  std::size_t fixedLength = 0;
  std::size_t holeBegin = 0;
  std::size_t holeLength = 0;
  bool hasHole = false;
};

template <TemplateText Text>
consteval std::size_t pieceCount() {
  std::size_t count = 1;
  bool open = false;
  for (std::size_t i = 0; i < Text.length; ++i) {
    if (Text.chars[i] != '$') continue;
    if (!open) ++count;
    open = !open;
  }
  if (open) throw "template: unclosed hole";
  return count;
}

template <TemplateText Text>
consteval std::array<Piece, pieceCount<Text>()> split() {
  std::array<Piece, pieceCount<Text>()> pieces{};
  std::size_t i = 0;
  for (Piece& piece : pieces) {
    piece.fixedBegin = i;
    while (i < Text.length && Text.chars[i] != '$') ++i;
    piece.fixedLength = i - piece.fixedBegin;
    if (i == Text.length) break;
    piece.holeBegin = ++i;
    while (Text.chars[i] != '$') ++i;
    piece.holeLength = i - piece.holeBegin;
    piece.hasHole = true;
    ++i;
  }
  return pieces;
}

template <TemplateText Text>
inline constexpr auto kPieces = split<Text>();

// Whether the hole of `piece` in `Text` is called `Name`.
template <TemplateText Text, TemplateText Name>
constexpr bool holeNamed(const Piece& piece) {
  if (!piece.hasHole || piece.holeLength != Name.length) return false;
  for (std::size_t i = 0; i < Name.length; ++i)
    if (Text.chars[piece.holeBegin + i] != Name.chars[i]) return false;
  return true;
}

}  // namespace text_template

// A template that reads like the text it makes, with holes written
// "$name$" and filled by name: kLine.appendTo(out, hole<"name">(n), ...).
// It is split into fixed pieces and holes at compile time, and each hole is
// matched to its value at compile time too, so filling it only appends: a
// run fills tens of thousands of templates. A hole that the fill does not
// give, a value given twice, or an unclosed "$" does not compile. Values
// are copied as they stand and never scanned for holes themselves, so a key
// or class name that happens to contain "$" comes out unchanged.
template <TemplateText Text>
class TextTemplate {
 public:
  static constexpr std::size_t fixedSize() {
    std::size_t size = 0;
    for (const Piece& piece : kPieces) size += piece.fixedLength;
    return size;
  }

  template <class... Values>
  static void appendTo(std::string& out, const Values&... values) {
    static_assert(everyHoleGivenOnce<Values...>(), "every hole of the template needs exactly one value");
    const std::tuple<const Values&...> given(values...);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (appendPiece<I, Values...>(out, given), ...);
    }(std::make_index_sequence<kPieces.size()>{});
  }

  template <class... Values>
  static std::string fill(const Values&... values) {
    std::string out;
    appendTo(out, values...);
    return out;
  }

 private:
  using Piece = text_template::Piece;
  static constexpr const auto& kPieces = text_template::kPieces<Text>;

  template <class... Values>
  static constexpr bool everyHoleGivenOnce() {
    for (const Piece& piece : kPieces) {
      if (!piece.hasHole) continue;
      const std::size_t given = ((text_template::holeNamed<Text, Values::name>(piece) ? 1 : 0) + ... + 0);
      if (given != 1) return false;
    }
    return true;
  }

  template <std::size_t P, class... Values>
  static constexpr std::size_t valueIndex() {
    const bool named[] = {text_template::holeNamed<Text, Values::name>(kPieces[P])..., false};
    std::size_t i = 0;
    while (!named[i]) ++i;
    return i;
  }

  template <std::size_t P, class... Values>
  static void appendPiece(std::string& out, const std::tuple<const Values&...>& given) {
    constexpr Piece piece = kPieces[P];
    if constexpr (piece.fixedLength != 0) out.append(Text.chars + piece.fixedBegin, piece.fixedLength);
    if constexpr (piece.hasHole) {
      const auto& value = std::get<valueIndex<P, Values...>()>(given).value;
      if constexpr (std::is_invocable_v<decltype(value), std::string&>) {
        value(out);
      } else {
        out.append(value);
      }
    }
  }
};

}  // namespace qm
