// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/json_format.h"

#include <algorithm>

#include "model/json_reader.h"
#include "run/json_text.h"

namespace qm {
namespace {

bool isStructural(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':'; }

// The text's first line end, which every line of the result ends with.
std::string_view lineEndOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  const std::size_t cr = text.substr(0, lf).find('\r');
  if (cr == std::string_view::npos) return "\n";
  return cr + 1 < text.size() && text[cr + 1] == '\n' ? "\r\n" : "\r";
}

// Whether a line end follows the text's last token.
bool endsWithLineEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isJsonSpace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.find_first_of("\r\n", end) != std::string_view::npos;
}

// Lays the tokens of `text` out, one member or element a line, into `out`,
// which copies each token's bytes from the text or only counts them. Every
// token is found by its first byte: on a text the reader has validated,
// a string ends at its first unescaped quote and a number or a literal at
// white space or a structural character. On any other text the walk still
// ends and stays inside it; only its layout means nothing then.
template <class Out>
void layOut(std::string_view text, Out& out) {
  const std::string_view lineEnd = lineEndOf(text);
  const std::size_t n = text.size();
  const auto skipSpace = [&](std::size_t at) {
    while (at < n && isJsonSpace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  std::size_t depth = 0;
  std::size_t i = skipSpace(0);
  while (i < n && !out.full()) {
    const char c = text[i];
    std::size_t end = i + 1;
    switch (c) {
      case '{':
      case '[': {
        out.token(i, end);
        const std::size_t next = skipSpace(end);
        if (next < n && text[next] == (c == '{' ? '}' : ']')) {
          out.token(next, next + 1);
          end = next + 1;
        } else {
          ++depth;
          out.lineBreak(lineEnd, depth * kFormatIndent);
        }
        break;
      }
      case '}':
      case ']':
        depth -= depth > 0;
        out.lineBreak(lineEnd, depth * kFormatIndent);
        out.token(i, end);
        break;
      case ',':
        out.token(i, end);
        out.lineBreak(lineEnd, depth * kFormatIndent);
        break;
      case ':':
        out.token(i, end);
        out.blank();
        break;
      case '"':
        while (end < n && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        end = std::min(end + 1, n);
        out.token(i, end);
        break;
      default:
        while (end < n && !isJsonSpace(static_cast<unsigned char>(text[end])) && !isStructural(text[end]) &&
               text[end] != '"')
          ++end;
        out.token(i, end);
        break;
    }
    i = skipSpace(end);
  }
  if (endsWithLineEnd(text)) out.lineBreak(lineEnd, 0);
}

// Writes the result, and finds the caret's place in it.
class TextOut {
 public:
  TextOut(std::string_view source, std::uint64_t caret) : source_(source), caret_(caret) {
    // A minified text grows by about half again; a formatted one stays.
    text_.reserve(source.size() + source.size() / 2);
  }

  void token(std::size_t from, std::size_t to) {
    // At a token's end the caret stays there; in the white space further
    // on it goes to the next token's start.
    if (!placed_ && caret_ <= to) {
      placed_ = true;
      placedAt_ = text_.size() + (caret_ > from ? caret_ - from : 0);
    }
    text_.append(source_.data() + from, to - from);
  }
  void blank() { text_ += ' '; }
  void lineBreak(std::string_view lineEnd, std::size_t indent) {
    text_.append(lineEnd);
    text_.append(indent, ' ');
  }
  bool full() const { return false; }

  FormattedJson take() {
    const std::uint64_t caret = placed_ ? placedAt_ : text_.size();
    return {std::move(text_), caret};
  }

 private:
  std::string_view source_;
  std::uint64_t caret_;
  std::string text_;
  bool placed_ = false;
  std::uint64_t placedAt_ = 0;
};

// Counts the result's bytes and lines, and stops the layout once they are
// too many for the editor: the result only grows.
class ShapeOut {
 public:
  void token(std::size_t from, std::size_t to) { add(to - from); }
  void blank() { add(1); }
  void lineBreak(std::string_view lineEnd, std::size_t indent) {
    shape_.bytes += lineEnd.size();
    ++shape_.lines;
    line_ = 0;
    add(indent);
  }
  bool full() const { return !suitsEditor(shape_); }
  const TextShape& shape() const { return shape_; }

 private:
  void add(std::size_t bytes) {
    shape_.bytes += bytes;
    line_ += bytes;
    shape_.longestLineBytes = std::max(shape_.longestLineBytes, line_);
  }

  TextShape shape_;
  std::uint64_t line_ = 0;
};

}  // namespace

JsonFormatResult formatJson(std::string_view utf8, std::uint64_t caret) {
  // The reader is the one judge of what is JSON; what it passes, the
  // layout reads by first bytes alone.
  if (JsonParseResult parsed = parseJson(utf8); const auto* failure = std::get_if<JsonParseError>(&parsed))
    return *failure;
  TextOut out(utf8, caret);
  layOut(utf8, out);
  return out.take();
}

bool formattedSuitsEditor(std::string_view utf8) {
  ShapeOut out;
  layOut(utf8, out);
  return suitsEditor(out.shape());
}

}  // namespace qm
