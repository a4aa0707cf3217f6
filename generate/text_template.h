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
  consteval TemplateText(const char (&text)[N]) { std::copy_n(text, N, chars); }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// The value of the hole `Name`: a text, or a function that appends the
// value to the text being made, so that a value made piece by piece goes
// straight into it.
template <TemplateText Name, class Value>
struct HoleValue {
  static constexpr std::string_view name = Name.view();
  Value value;
};

template <TemplateText Name, class Value>
constexpr HoleValue<Name, Value> hole(Value value) {
  return {std::move(value)};
}

namespace text_template {

// Fixed text, then the hole that follows it (none after the last piece).
struct Piece {
  std::string_view fixed;
  std::string_view hole;
  bool hasHole = false;
};

// The place of the next "$" from `from` on, or npos. A loop over indices,
// not string_view::find: GCC 12 with -fsanitize=undefined cannot evaluate
// find's null test on a pointer into a template argument at compile time.
constexpr std::size_t findHoleMark(std::string_view text, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == '$') return i;
  return std::string_view::npos;
}

consteval std::size_t pieceCount(std::string_view text) {
  std::size_t count = 1;
  for (auto open = findHoleMark(text); open != std::string_view::npos; open = findHoleMark(text)) {
    const auto close = findHoleMark(text, open + 1);
    if (close == std::string_view::npos) throw "template: unclosed hole";
    text.remove_prefix(close + 1);
    ++count;
  }
  return count;
}

template <TemplateText Text>
consteval std::array<Piece, pieceCount(Text.view())> split() {
  std::array<Piece, pieceCount(Text.view())> pieces{};
  std::string_view text = Text.view();
  for (Piece& piece : pieces) {
    const auto open = findHoleMark(text);
    piece.fixed = text.substr(0, open);
    if (open == std::string_view::npos) break;
    const auto close = findHoleMark(text, open + 1);
    piece.hole = text.substr(open + 1, close - open - 1);
    piece.hasHole = true;
    text.remove_prefix(close + 1);
  }
  return pieces;
}

template <TemplateText Text>
inline constexpr auto kPieces = split<Text>();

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
    for (const Piece& piece : kPieces) size += piece.fixed.size();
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
  static consteval bool everyHoleGivenOnce() {
    for (const Piece& piece : kPieces) {
      if (!piece.hasHole) continue;
      const std::size_t given = ((Values::name == piece.hole ? 1 : 0) + ... + 0);
      if (given != 1) return false;
    }
    return true;
  }

  template <class... Values>
  static consteval std::size_t valueIndex(std::string_view name) {
    constexpr std::array<std::string_view, sizeof...(Values)> names{Values::name...};
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    return names.size();
  }

  template <std::size_t I, class... Values>
  static void appendPiece(std::string& out, const std::tuple<const Values&...>& given) {
    constexpr Piece piece = kPieces[I];
    if constexpr (!piece.fixed.empty()) out.append(piece.fixed);
    if constexpr (piece.hasHole) {
      const auto& value = std::get<valueIndex<Values...>(piece.hole)>(given).value;
      if constexpr (std::is_invocable_v<decltype(value), std::string&>) {
        value(out);
      } else {
        out.append(value);
      }
    }
  }
};

}  // namespace qm
