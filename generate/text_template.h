// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// A template that reads like the text it makes, with named gaps written
// "$name$". It is split into fixed pieces and gaps once, at compile time, so
// filling it only appends: a run fills tens of thousands of templates, and
// searching each one for its gaps every time cost more than the copying.
// Values are copied as they stand and never scanned for gaps themselves, so
// a key or class name that happens to contain "$" comes out unchanged.
template <std::size_t HoleCount>
class TextTemplate {
 public:
  using Values = std::array<std::string_view, HoleCount>;

  // `names` are the gaps a fill gives, in the order it gives their values.
  // A gap of `text` that is not among them, an unclosed "$" or a text of
  // too many pieces does not compile.
  consteval TextTemplate(std::string_view text, std::array<std::string_view, HoleCount> names) {
    while (!text.empty()) {
      if (count_ == kMaxPieces) throw "template: too many pieces";
      const auto open = text.find('$');
      Piece& piece = pieces_[count_++];
      piece.fixed = text.substr(0, open);
      fixedSize_ += piece.fixed.size();
      if (open == std::string_view::npos) break;
      const auto close = text.find('$', open + 1);
      if (close == std::string_view::npos) throw "template: unclosed gap";
      const auto name = text.substr(open + 1, close - open - 1);
      piece.hole = HoleCount;
      for (std::size_t i = 0; i < HoleCount; ++i)
        if (names[i] == name) piece.hole = i;
      if (piece.hole == HoleCount) throw "template: a gap that the fill does not give";
      text.remove_prefix(close + 1);
    }
  }

  // The length of the text once filled with `values`.
  std::size_t filledSize(const Values& values) const {
    std::size_t size = fixedSize_;
    for (std::size_t i = 0; i < count_; ++i)
      if (pieces_[i].hole != HoleCount) size += values[pieces_[i].hole].size();
    return size;
  }

  // Appends the text with every gap replaced by the value given at its
  // name's place.
  void appendTo(std::string& out, const Values& values) const {
    appendEach(out, [&](std::string& text, std::size_t gap) { text.append(values[gap]); });
  }

  // Appends the text and, wherever a gap stands, lets `fill(out, i)` append
  // the value of the gap named names[i]: a value made piece by piece goes
  // straight into `out` instead of into a string of its own first.
  template <class Fill>
  void appendEach(std::string& out, Fill&& fill) const {
    for (std::size_t i = 0; i < count_; ++i) {
      const Piece& piece = pieces_[i];
      out.append(piece.fixed);
      if (piece.hole != HoleCount) fill(out, piece.hole);
    }
  }

  // The length of the fixed text, without the gaps' values.
  std::size_t fixedSize() const { return fixedSize_; }

 private:
  static constexpr std::size_t kMaxPieces = 8;
  // Fixed text, then the gap that follows it (HoleCount when none does).
  struct Piece {
    std::string_view fixed;
    std::size_t hole = HoleCount;
  };
  std::array<Piece, kMaxPieces> pieces_{};
  std::size_t count_ = 0;
  std::size_t fixedSize_ = 0;
};

}  // namespace qm
