// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/json/basic_parser_impl.hpp>
#include <utf8proc.h>

#include "model/oc_tool.h"

namespace qm {

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(std::unique_ptr<JsonNode> root, std::uint64_t rootOffset)
    : root_(std::move(root)), rootOffset_(rootOffset) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

namespace {

// The parser is given blocks that start at fixed multiples of this size,
// whatever pieces the text arrives in. Where Boost.JSON reports a bad token
// depends on whether the token lies whole in one buffer, so fixed block
// bounds make every outcome independent of how the caller cut the text.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Objects up to this size find a repeated key by scanning their members;
// larger ones keep an index of their keys while they are read.
constexpr std::size_t kScanLimit = 16;

// Bytes before a failure that its reason is read from.
constexpr std::size_t kLookBack = 16;

bool isJsonSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Builds what the reader keeps from the parser's events. Values inside any
// array element but the first are counted past, not kept; the parser still
// validates them.
class KeepingHandler {
 public:
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);

  using ErrorCode = boost::json::error_code;
  using StringView = boost::json::string_view;

  bool on_document_begin(ErrorCode&) { return true; }
  bool on_document_end(ErrorCode&) { return true; }
  bool on_object_begin(ErrorCode& ec) { return beginContainer(JsonKind::Object, ec); }
  bool on_object_end(std::size_t, ErrorCode&) { return endContainer(); }
  bool on_array_begin(ErrorCode& ec) { return beginContainer(JsonKind::Array, ec); }
  bool on_array_end(std::size_t, ErrorCode&) { return endContainer(); }

  bool on_key_part(StringView part, std::size_t, ErrorCode&) {
    inString_ = true;
    if (skipped_ == 0) frames_[depth_ - 1].key.append(part.data(), part.size());
    return true;
  }
  bool on_key(StringView last, std::size_t, ErrorCode&) {
    inString_ = false;
    afterKey_ = true;
    if (skipped_ == 0) frames_[depth_ - 1].key.append(last.data(), last.size());
    return true;
  }
  bool on_string_part(StringView part, std::size_t, ErrorCode&) {
    inString_ = true;
    if (skipped_ == 0) scan_.feed({part.data(), part.size()});
    return true;
  }
  bool on_string(StringView last, std::size_t, ErrorCode& ec) {
    inString_ = false;
    bool scans = false;
    if (skipped_ == 0) {
      scan_.feed({last.data(), last.size()});
      scans = scan_.passes();
      scan_ = IntegerScan();
    }
    return scalar(JsonKind::String, '\0', scans, ec);
  }
  bool on_number_part(StringView, ErrorCode&) { return true; }
  // Integers print as their digits and true and false as "1" and "0", so
  // their text forms scan as integers; a double's never does.
  bool on_int64(std::int64_t, StringView, ErrorCode& ec) { return scalar(JsonKind::Number, kCodeInteger, true, ec); }
  bool on_uint64(std::uint64_t, StringView, ErrorCode& ec) { return scalar(JsonKind::Number, kCodeInteger, true, ec); }
  bool on_double(double, StringView, ErrorCode& ec) { return scalar(JsonKind::Number, kCodeDouble, false, ec); }
  bool on_bool(bool, ErrorCode& ec) { return scalar(JsonKind::Number, kCodeBool, true, ec); }
  bool on_null(ErrorCode& ec) { return scalar(JsonKind::Null, '\0', false, ec); }
  // Comments are refused by the parse options; these are never reached.
  bool on_comment_part(StringView, ErrorCode&) { return true; }
  bool on_comment(StringView, ErrorCode&) { return true; }

  std::unique_ptr<JsonNode> takeRoot() { return std::move(root_); }

  // What a failure's reason is read from.
  bool scalarAtTop() const { return scalarAtTop_; }
  bool inString() const { return inString_; }
  bool afterKey() const { return afterKey_; }
  std::optional<JsonKind> innermost() const {
    if (openDepth_ == 0) return std::nullopt;
    return open_[openDepth_ - 1] ? JsonKind::Object : JsonKind::Array;
  }

 private:
  // A kept container being filled. Frames are reused by depth, so that
  // their key buffers and indexes keep what they have allocated.
  struct Frame {
    JsonContainer* container = nullptr;
    bool object = false;
    std::size_t start = 0;     // objects: where their members begin on the member stack
    std::size_t elements = 0;  // arrays: elements begun so far
    std::string key;           // objects: the key of the member being read
    std::unordered_map<std::string, std::size_t> positions;  // large objects: key to member
  };

  // The node that the value beginning now fills, or nullptr when it is not
  // kept. Most values of a large text are not, so that answer stays inline.
  JsonNode* place() {
    afterKey_ = false;
    if (skipped_ > 0) return nullptr;
    return placeKept();
  }

  [[gnu::noinline]] JsonNode* placeKept() {
    if (depth_ == 0) {
      root_ = std::make_unique<JsonNode>();
      return root_.get();
    }
    Frame& frame = frames_[depth_ - 1];
    if (!frame.object) {
      if (frame.elements++ > 0) return nullptr;
      frame.container->hasFirst = true;
      return &frame.container->first;
    }
    // A repeated key keeps its place; its earlier value goes whole.
    JsonNode& slot = memberSlot(frame);
    slot = JsonNode{};
    frame.key.clear();
    return &slot;
  }

  // The members of the open objects stand on one stack, innermost last, and
  // each object takes its own, at their final size, when it ends.
  JsonNode& memberSlot(Frame& frame) {
    const std::size_t count = members_.size() - frame.start;
    if (count <= kScanLimit) {
      for (std::size_t i = frame.start; i < members_.size(); ++i)
        if (members_[i].key == frame.key) return members_[i].value;
    } else if (auto found = frame.positions.find(frame.key); found != frame.positions.end()) {
      return members_[frame.start + found->second].value;
    }
    members_.push_back(JsonMember{frame.key, {}});
    if (count + 1 > kScanLimit) {
      if (frame.positions.empty()) {
        for (std::size_t i = 0; i <= count; ++i) frame.positions.emplace(members_[frame.start + i].key, i);
      } else {
        frame.positions.emplace(frame.key, count);
      }
    }
    return members_.back().value;
  }

  bool beginContainer(JsonKind kind, ErrorCode&) {
    JsonNode* node = place();
    if (openDepth_ == open_.size()) open_.push_back(false);
    open_[openDepth_++] = kind == JsonKind::Object;
    if (!node) {
      ++skipped_;
      return true;
    }
    node->kind = kind;
    node->container = std::make_unique<JsonContainer>();
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.container = node->container.get();
    frame.object = kind == JsonKind::Object;
    frame.start = members_.size();
    frame.elements = 0;
    frame.key.clear();
    return true;
  }

  bool endContainer() {
    afterKey_ = false;
    --openDepth_;
    if (skipped_ > 0) {
      --skipped_;
      return true;
    }
    Frame& frame = frames_[--depth_];
    if (frame.object) {
      const auto first = members_.begin() + static_cast<std::ptrdiff_t>(frame.start);
      frame.container->members.assign(std::make_move_iterator(first), std::make_move_iterator(members_.end()));
      members_.erase(first, members_.end());
      frame.positions.clear();
    }
    return true;
  }

  bool scalar(JsonKind kind, char code, bool scans, ErrorCode& ec) {
    if (skipped_ == 0 && depth_ == 0) {
      // Only an object or an array makes a document.
      scalarAtTop_ = true;
      ec = boost::json::error::syntax;
      return false;
    }
    if (JsonNode* node = place()) {
      node->kind = kind;
      node->numberCode = code;
      node->textScansAsInteger = scans;
    }
    return true;
  }

  std::unique_ptr<JsonNode> root_;
  std::vector<Frame> frames_;        // kept containers; the first depth_ are open
  std::size_t depth_ = 0;
  std::vector<JsonMember> members_;  // members of the open kept objects
  std::vector<unsigned char> open_;  // every open container, kept or not: 1 for objects
  std::size_t openDepth_ = 0;
  std::size_t skipped_ = 0;          // depth inside containers that are not kept
  IntegerScan scan_;                 // the kept string being read
  bool inString_ = false;
  bool afterKey_ = false;
  bool scalarAtTop_ = false;
};

bool isTokenByte(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
         c == '-' || c == '.';
}
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHex(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A whole JSON number or literal.
bool isCompleteToken(std::string_view t) {
  if (t == "true" || t == "false" || t == "null") return true;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// "\uD800" to "\uDBFF": the first half of a surrogate pair, at the end of `before`.
bool endsWithLeadingSurrogate(std::string_view before) {
  if (before.size() < 6) return false;
  std::string_view e = before.substr(before.size() - 6);
  return e[0] == '\\' && e[1] == 'u' && (e[2] == 'd' || e[2] == 'D') &&
         std::string_view("89abAB").find(e[3]) != std::string_view::npos && isHex(e[4]) && isHex(e[5]);
}

bool startsValidUtf8(std::string_view at) {
  utf8proc_int32_t codePoint = 0;
  return utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(at.data()),
                          static_cast<utf8proc_ssize_t>(at.size()), &codePoint) > 0;
}

// Why the text fails at one byte, told from the parser's error, the bytes
// around the failure and where in the document the parser was.
struct FailurePoint {
  boost::json::error_code error;
  std::string_view before;  // up to kLookBack bytes before the failure
  std::string_view at;      // the failing byte and the rest of its block; empty at the end
  unsigned char lastNonSpace;  // the last byte before the failure that is not white space, or 0
  const KeepingHandler& handler;
  bool valueSeen;           // the text holds more than white space
};

JsonErrorReason structuralReason(const FailurePoint& f, unsigned char b) {
  const unsigned char p = f.lastNonSpace;
  auto valueDue = [&] { return isLetter(b) ? JsonErrorReason::InvalidLiteral : JsonErrorReason::ExpectedValue; };
  switch (f.handler.innermost().value_or(JsonKind::Null)) {
    case JsonKind::Object:
      if (p == '{') return JsonErrorReason::ExpectedKey;
      if (p == ',') return b == '}' ? JsonErrorReason::TrailingComma : JsonErrorReason::ExpectedKey;
      if (p == ':') return valueDue();
      if (f.handler.afterKey()) return JsonErrorReason::ExpectedColon;
      return JsonErrorReason::ExpectedCommaOrBrace;
    case JsonKind::Array:
      if (p == ',' && b == ']') return JsonErrorReason::TrailingComma;
      if (p == '[' || p == ',') return valueDue();
      return JsonErrorReason::ExpectedCommaOrBracket;
    default:
      return valueDue();
  }
}

JsonErrorReason classify(const FailurePoint& f) {
  using Error = boost::json::error;
  if (f.error == Error::too_deep) return JsonErrorReason::TooDeep;
  if (f.error == Error::illegal_leading_surrogate || f.error == Error::illegal_trailing_surrogate ||
      f.error == Error::expected_utf16_escape)
    return JsonErrorReason::LoneSurrogate;
  if (f.error == Error::exponent_overflow) return JsonErrorReason::InvalidNumber;
  if (f.error == Error::expected_hex_digit) {
    // A first half followed by an escape that is no second half.
    const std::string_view b = f.before;
    if (b.size() >= 12 && endsWithLeadingSurrogate(b.substr(0, b.size() - 6)) && b[b.size() - 6] == '\\')
      return JsonErrorReason::LoneSurrogate;
    return JsonErrorReason::InvalidEscape;
  }
  if (f.error == Error::incomplete || f.at.empty()) {
    if (f.handler.inString()) return JsonErrorReason::UnterminatedString;
    return f.valueSeen ? JsonErrorReason::UnexpectedEnd : JsonErrorReason::EmptyText;
  }

  const auto b = static_cast<unsigned char>(f.at.front());
  if (b < 0x20 && !isJsonSpace(b)) return JsonErrorReason::ControlCharacter;
  if (b >= 0x80 && !startsValidUtf8(f.at)) return JsonErrorReason::InvalidUtf8;
  if (!f.before.empty() && f.before.back() == '\\') return JsonErrorReason::InvalidEscape;
  if (endsWithLeadingSurrogate(f.before)) return JsonErrorReason::LoneSurrogate;

  // A literal or number cut short or run on: "tru]", "nul ", "01", "1.]".
  // Letters and digits right after a quote are inside a string instead.
  std::size_t start = f.before.size();
  while (start > 0 && isTokenByte(static_cast<unsigned char>(f.before[start - 1]))) --start;
  const std::string_view token = f.before.substr(start);
  const bool startsValue = start > 0 ? std::string_view("[,: \t\n\r").find(f.before[start - 1]) != std::string_view::npos
                                     : f.before.size() < kLookBack;
  const bool numberLike = !token.empty() && (token.front() == '-' || (token.front() >= '0' && token.front() <= '9'));
  const bool literalLike = !token.empty() && isLetter(static_cast<unsigned char>(token.front())) && token.size() <= 5;
  if (((numberLike && (startsValue || start == 0)) || (literalLike && startsValue)) && (isTokenByte(b) || !isCompleteToken(token)))
    return numberLike ? JsonErrorReason::InvalidNumber : JsonErrorReason::InvalidLiteral;

  // Outside strings these are white space, which never fails.
  if (isJsonSpace(b) && b != ' ') return JsonErrorReason::ControlCharacter;
  return structuralReason(f, b);
}

}  // namespace

class JsonReader::Impl {
 public:
  Impl() : parser_(options()) {}

  bool write(std::string_view piece) {
    while (!piece.empty() && !error_) {
      if (staging_.empty() && piece.size() >= kBlockSize) {
        feedBlock(piece.substr(0, kBlockSize), true);
        piece.remove_prefix(kBlockSize);
        continue;
      }
      if (staging_.capacity() < kBlockSize) staging_.reserve(kBlockSize);
      const std::size_t take = std::min(kBlockSize - staging_.size(), piece.size());
      staging_.append(piece.data(), take);
      piece.remove_prefix(take);
      if (staging_.size() == kBlockSize) {
        feedBlock(staging_, true);
        staging_.clear();
      }
    }
    return !error_;
  }

  JsonParseResult finish() {
    if (!error_) {
      feedBlock(staging_, false);
      staging_ = std::string();
    }
    if (error_) return *error_;
    return JsonDocument(parser_.handler().takeRoot(), *rootOffset_);
  }

 private:
  static boost::json::parse_options options() {
    // Strict by default: no comments, no trailing commas, no invalid UTF-8;
    // Boost 1.81 has no option to let lone surrogate escapes through.
    boost::json::parse_options options;
    options.max_depth = kMaxJsonDepth;
    return options;
  }

  void feedBlock(std::string_view block, bool more) {
    const std::uint64_t start = fed_;
    fed_ += block.size();
    if (!rootOffset_) {
      auto first = std::find_if_not(block.begin(), block.end(), [](char c) { return isJsonSpace(c); });
      if (first != block.end()) rootOffset_ = start + static_cast<std::uint64_t>(first - block.begin());
    }
    std::size_t used = 0;
    if (!parser_.done()) {
      boost::json::error_code error;
      static constexpr char kNothing = '\0';
      used = parser_.write_some(more, block.empty() ? &kNothing : block.data(), block.size(), error);
      if (error) {
        fail(error, block, used, start);
        return;
      }
    }
    // The document is complete: only white space may follow it.
    for (std::size_t i = used; i < block.size(); ++i) {
      if (!isJsonSpace(block[i])) {
        error_ = JsonParseError{start + i, JsonErrorReason::ExtraData};
        return;
      }
    }
    remember(block);
  }

  void fail(boost::json::error_code error, std::string_view block, std::size_t used, std::uint64_t start) {
    const KeepingHandler& handler = parser_.handler();
    if (handler.scalarAtTop()) {
      error_ = JsonParseError{*rootOffset_, JsonErrorReason::NotAnObject};
      return;
    }
    // The bytes before the failure, reaching back into the last block.
    std::string before = tail_;
    before.append(block.data(), used);
    if (before.size() > kLookBack) before.erase(0, before.size() - kLookBack);
    unsigned char lastNonSpace = lastNonSpace_;
    for (std::size_t i = used; i > 0; --i) {
      if (!isJsonSpace(block[i - 1])) {
        lastNonSpace = static_cast<unsigned char>(block[i - 1]);
        break;
      }
    }
    const FailurePoint point{error, before, block.substr(used), lastNonSpace, handler,
                             rootOffset_ && *rootOffset_ < start + used};
    JsonErrorReason reason = classify(point);
    std::uint64_t offset = start + used;
    // A literal that lies whole in a block fails at its first byte, whatever
    // byte spoils it; one that a block bound cuts fails at the spoiling byte,
    // which may look like a fault of its own (a control character, a byte
    // that is not UTF-8). Both are the literal's failure at its first byte,
    // so that neither place nor reason depends on where the bounds fall.
    if (!point.at.empty() && !handler.inString()) {
      if (const std::size_t started = literalStartBefore(before)) {
        reason = JsonErrorReason::InvalidLiteral;
        offset -= started;
      }
    }
    // Likewise a UTF-8 sequence (only strings hold any) is checked whole
    // when it lies in one block and fails at its first byte; one that a
    // block bound cuts fails at a later byte, which may be a quote or any
    // other byte. Both are reported at the sequence's first byte.
    if (!point.at.empty()) {
      if (const std::size_t started = brokenSequenceBefore(before, point.at)) {
        reason = JsonErrorReason::InvalidUtf8;
        offset -= started;
      }
    }
    // A "\\u" escape that lies whole in a block may be failed after its
    // digits; one that a block bound cuts fails at its first byte that is
    // no hex digit, which is where both are reported.
    if (reason == JsonErrorReason::InvalidEscape) offset -= bytesAfterBadHexDigit(before);
    error_ = JsonParseError{offset, reason};
  }

  // How many bytes of `before` follow the first byte that is no hex digit
  // in its last "\\u" escape, or 0 when there is none.
  static std::size_t bytesAfterBadHexDigit(std::string_view before) {
    for (std::size_t u = before.size(); u >= 2; --u) {
      if (before[u - 1] != 'u' || before[u - 2] != '\\') continue;
      std::size_t slashes = 0;
      for (std::size_t i = u - 1; i > 0 && before[i - 1] == '\\'; --i) ++slashes;
      if (slashes % 2 == 0) continue;  // "\\\\u" is text
      std::size_t digits = 0;
      while (u + digits < before.size() && digits < 4 && isHex(static_cast<unsigned char>(before[u + digits]))) ++digits;
      if (digits == 4 || u + digits == before.size()) return 0;
      return before.size() - (u + digits);
    }
    return 0;
  }

  // How far back in `before` the UTF-8 sequence starts that runs past its
  // end and that the bytes from `at` on do not complete into a character,
  // or 0 when no sequence is left open.
  static std::size_t brokenSequenceBefore(std::string_view before, std::string_view at) {
    for (std::size_t back = std::min<std::size_t>(3, before.size()); back > 0; --back) {
      const auto c = static_cast<unsigned char>(before[before.size() - back]);
      const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (length <= back) continue;  // ends inside `before`: not the open one
      std::string sequence(before.substr(before.size() - back));
      sequence.append(at.substr(0, length - back));
      return startsValidUtf8(sequence) ? 0 : back;
    }
    return 0;
  }

  // The length of the start of a literal ("t", "tr", "tru", "f" ... "fals",
  // "n" ... "nul") that ends `before`, or 0.
  static std::size_t literalStartBefore(std::string_view before) {
    std::size_t start = before.size();
    while (start > 0 && isLetter(static_cast<unsigned char>(before[start - 1]))) --start;
    if (start > 0 && isTokenByte(static_cast<unsigned char>(before[start - 1]))) return 0;
    const std::string_view run = before.substr(start);
    for (const std::string_view literal : {"true", "false", "null"})
      if (!run.empty() && run.size() < literal.size() && literal.starts_with(run)) return run.size();
    return 0;
  }

  // Keeps what a failure in the next block may need to look back at.
  void remember(std::string_view block) {
    if (block.size() >= kLookBack) {
      tail_.assign(block.substr(block.size() - kLookBack));
    } else {
      tail_.append(block);
      if (tail_.size() > kLookBack) tail_.erase(0, tail_.size() - kLookBack);
    }
    for (std::size_t i = block.size(); i > 0; --i) {
      if (!isJsonSpace(block[i - 1])) {
        lastNonSpace_ = static_cast<unsigned char>(block[i - 1]);
        break;
      }
    }
  }

  boost::json::basic_parser<KeepingHandler> parser_;
  std::string staging_;         // the block being gathered from small pieces
  std::uint64_t fed_ = 0;       // offset of the next block
  std::optional<std::uint64_t> rootOffset_;
  std::string tail_;            // the last bytes of the blocks fed so far
  unsigned char lastNonSpace_ = 0;
  std::optional<JsonParseError> error_;
};

JsonReader::JsonReader() : impl_(std::make_unique<Impl>()) {}
JsonReader::~JsonReader() = default;
bool JsonReader::write(std::string_view piece) { return impl_->write(piece); }
JsonParseResult JsonReader::finish() { return impl_->finish(); }

JsonParseResult parseJson(std::string_view utf8) {
  JsonReader reader;
  reader.write(utf8);
  return reader.finish();
}

}  // namespace qm
