// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/json_format.h"

#include <algorithm>
#include <optional>

#include "model/json_reader.h"
#include "run/json_text.h"

namespace qm {
namespace {

bool endsScalar(char c) {
  return isJsonSpace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' ||
         c == ':' || c == '"';
}

// The line ends a text may have; the result's lines all end as the text's
// first line does.
enum class LineEnd : unsigned char { Lf, CrLf, Cr };

std::string_view lineEndText(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
  }
  return "\n";
}

// Lays the tokens of a text out, one member or element a line, as the text
// streams past in pieces, into `out`, which copies each token's bytes or
// only counts them. Every token is known by its first byte: on a text the
// reader has validated, a string ends at its first unescaped quote and a
// number or a literal at white space, a structural character or a quote.
// On any other text the layout still ends and reads nothing outside its
// pieces; only what it lays out means nothing then. A token cut by a
// piece's end reaches `out` in parts, each with the offset of its first
// byte in the text.
template <class Out>
class Layout {
 public:
  explicit Layout(Out& out) : out_(out) {}

  // False once `out` is full: the rest need not be read.
  bool feed(std::string_view piece) {
    const std::size_t n = piece.size();
    if (pendingCr_ && n > 0) {
      pendingCr_ = false;
      noteLineEnd(piece[0] == '\n' ? LineEnd::CrLf : LineEnd::Cr);
    }
    std::size_t i = 0;
    while (i < n && !out_.full()) {
      std::size_t from = i;
      if (in_ == In::Space) {
        i = skipSpace(piece, i);
        if (i == n) break;
        if (begin(piece, i)) {
          ++i;
          continue;
        }
        from = i + 1;
      }
      const std::size_t end = tokenEnd(piece, from);
      out_.token(at_ + i, piece.substr(i, end - i));
      i = end;
    }
    at_ += n;
    return !out_.full();
  }

  // Ends the text.
  void finish() {
    if (pendingCr_) {
      pendingCr_ = false;
      noteLineEnd(LineEnd::Cr);
    }
    if (opened_) {
      opened_ = false;
      out_.lineBreak(++depth_ * kFormatIndent);
    }
    if (lineEndSinceToken_) out_.lineBreak(0);
  }

  // The text's first line end, LF while none is seen.
  LineEnd lineEnd() const { return lineEnd_.value_or(LineEnd::Lf); }

 private:
  enum class In : unsigned char { Space, String, Escape, Scalar };

  std::size_t skipSpace(std::string_view piece, std::size_t i) {
    while (i < piece.size() && isJsonSpace(static_cast<unsigned char>(piece[i]))) {
      const char c = piece[i++];
      if (c == '\n') {
        noteLineEnd(LineEnd::Lf);
      } else if (c == '\r') {
        if (i == piece.size()) pendingCr_ = true;
        else noteLineEnd(piece[i] == '\n' ? LineEnd::CrLf : LineEnd::Cr);
      }
    }
    return i;
  }

  void noteLineEnd(LineEnd end) {
    lineEndSinceToken_ = true;
    if (!lineEnd_) lineEnd_ = end;
  }

  // Begins the token at piece[i]. A structural character is written whole,
  // with its line break, and true comes back; a string or a scalar is left
  // to be copied.
  bool begin(std::string_view piece, std::size_t i) {
    const char c = piece[i];
    const std::string_view token = piece.substr(i, 1);
    lineEndSinceToken_ = false;
    if (opened_) {
      opened_ = false;
      // An empty container stays on its line: `{}`, `[]`.
      if (c == (openedWith_ == '{' ? '}' : ']')) {
        out_.token(at_ + i, token);
        return true;
      }
      out_.lineBreak(++depth_ * kFormatIndent);
    }
    switch (c) {
      case '{':
      case '[':
        out_.token(at_ + i, token);
        opened_ = true;
        openedWith_ = c;
        return true;
      case '}':
      case ']':
        depth_ -= depth_ > 0;
        out_.lineBreak(depth_ * kFormatIndent);
        out_.token(at_ + i, token);
        return true;
      case ',':
        out_.token(at_ + i, token);
        out_.lineBreak(depth_ * kFormatIndent);
        return true;
      case ':':
        out_.token(at_ + i, token);
        out_.blank();
        return true;
      case '"':
        in_ = In::String;
        return false;
      default:
        in_ = In::Scalar;
        return false;
    }
  }

  // Where the string or scalar being read ends in the piece, reading from
  // `from`: past its closing quote or before the byte that ends it, or at
  // the piece's end when it goes on in the next.
  std::size_t tokenEnd(std::string_view piece, std::size_t from) {
    const std::size_t n = piece.size();
    switch (in_) {
      case In::Space:
        break;
      case In::Scalar:
        while (from < n && !endsScalar(piece[from])) ++from;
        if (from < n) in_ = In::Space;
        return from;
      case In::Escape:
        in_ = In::String;
        ++from;
        [[fallthrough]];
      case In::String:
        while (from < n) {
          const char c = piece[from];
          if (c == '"') {
            in_ = In::Space;
            return from + 1;
          }
          if (c != '\\') {
            ++from;
          } else if (from + 1 == n) {
            in_ = In::Escape;
            return n;
          } else {
            from += 2;
          }
        }
        return n;
    }
    return from;
  }

  Out& out_;
  In in_ = In::Space;
  std::size_t depth_ = 0;
  std::uint64_t at_ = 0;  // the offset of the piece being read
  bool opened_ = false;   // the last token was a `{` or a `[`, whose line break waits for the next one
  char openedWith_ = 0;
  bool pendingCr_ = false;  // the last piece ended in a CR of white space
  bool lineEndSinceToken_ = false;
  std::optional<LineEnd> lineEnd_;
};

// The text's first line end, as Layout finds it in the white space, read
// ahead of the layout, whose first line break comes before the text's.
LineEnd lineEndOf(std::string_view text) {
  const std::size_t lf = text.find('\n');
  const std::size_t cr = text.substr(0, lf).find('\r');
  if (cr == std::string_view::npos) return LineEnd::Lf;
  return cr + 1 < text.size() && text[cr + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
}

// Writes the result, and finds the caret's place in it.
class TextOut {
 public:
  TextOut(std::string_view source, std::uint64_t caret) : lineEnd_(lineEndText(lineEndOf(source))), caret_(caret) {
    // A minified text grows by about half again; a formatted one stays.
    text_.reserve(source.size() + source.size() / 2);
  }

  void token(std::uint64_t from, std::string_view bytes) {
    // At a token's end the caret stays there; further into the white space
    // after it, it goes to the next token's start.
    if (!placed_ && caret_ <= from + bytes.size()) {
      placed_ = true;
      placedAt_ = text_.size() + (caret_ > from ? caret_ - from : 0);
    }
    text_.append(bytes);
  }
  void blank() { text_ += ' '; }
  void lineBreak(std::size_t indent) {
    text_.append(lineEnd_);
    text_.append(indent, ' ');
  }
  bool full() const { return false; }

  FormattedJson take() {
    const std::uint64_t caret = placed_ ? placedAt_ : text_.size();
    return {std::move(text_), caret};
  }

 private:
  std::string_view lineEnd_;
  std::uint64_t caret_;
  std::string text_;
  bool placed_ = false;
  std::uint64_t placedAt_ = 0;
};

}  // namespace

// Counts the result's bytes and lines; its line ends are counted apart,
// since the text's first one may not have come yet. The result only grows,
// so once it is too large with the shortest line ends it is done.
class FormattedShape::Impl {
 public:
  void token(std::uint64_t, std::string_view bytes) { add(bytes.size()); }
  void blank() { add(1); }
  void lineBreak(std::size_t indent) {
    ++lineBreaks_;
    line_ = 0;
    add(indent);
  }
  bool full() const { return !qm::suitsEditor(shape(1)); }

  TextShape shape(std::size_t lineEndBytes) const {
    return {bytes_ + lineBreaks_ * lineEndBytes, lineBreaks_ + 1, longestLine_};
  }

  Layout<Impl> layout{*this};

 private:
  void add(std::size_t bytes) {
    bytes_ += bytes;
    line_ += bytes;
    longestLine_ = std::max(longestLine_, line_);
  }

  std::uint64_t bytes_ = 0;  // but line ends
  std::uint64_t lineBreaks_ = 0;
  std::uint64_t line_ = 0;
  std::uint64_t longestLine_ = 0;
};

FormattedShape::FormattedShape() : impl_(std::make_unique<Impl>()) {}
FormattedShape::~FormattedShape() = default;

bool FormattedShape::feed(std::string_view piece) { return impl_->layout.feed(piece); }

bool FormattedShape::suitsEditor() {
  impl_->layout.finish();
  return qm::suitsEditor(impl_->shape(lineEndText(impl_->layout.lineEnd()).size()));
}

JsonFormatResult formatJson(std::string_view utf8, std::uint64_t caret) {
  // The reader is the one judge of what is JSON; what it passes, the
  // layout reads by first bytes alone.
  if (JsonParseResult parsed = parseJson(utf8); const auto* failure = std::get_if<JsonParseError>(&parsed))
    return *failure;
  TextOut out(utf8, caret);
  Layout<TextOut> layout(out);
  layout.feed(utf8);
  layout.finish();
  return out.take();
}

bool formattedSuitsEditor(std::string_view utf8) {
  FormattedShape shape;
  shape.feed(utf8);
  return shape.suitsEditor();
}

}  // namespace qm
