// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_reader.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value_stack.hpp>

#include "model/json_backends.h"

namespace qm {

struct JsonDocument::Storage {
  // Exactly one of the two holds the document.
  simdjson::dom::parser simdjsonParser;
  std::optional<boost::json::value> boostRoot;
  JsonValue root;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonValue JsonDocument::root() const { return storage_ ? storage_->root : JsonValue{}; }

namespace {

// Builds the tree as boost::json::parser does (its object keeps a repeated
// key at its first position with its last value), except that floating-point
// literals are read again: Boost 1.81 rounds some of them to a neighbouring
// double, where simdjson and std::from_chars round correctly, and both paths
// must yield the same numbers.
class BoostHandler {
 public:
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  using ErrorCode = boost::json::error_code;
  using StringView = boost::json::string_view;

  explicit BoostHandler(boost::json::storage_ptr storage) { stack.reset(std::move(storage)); }

  bool on_document_begin(ErrorCode&) { return true; }
  bool on_document_end(ErrorCode&) { return true; }
  bool on_object_begin(ErrorCode&) { return true; }
  bool on_object_end(std::size_t size, ErrorCode&) {
    stack.push_object(size);
    return true;
  }
  bool on_array_begin(ErrorCode&) { return true; }
  bool on_array_end(std::size_t size, ErrorCode&) {
    stack.push_array(size);
    return true;
  }
  bool on_key_part(StringView part, std::size_t, ErrorCode&) {
    stack.push_chars(part);
    return true;
  }
  bool on_key(StringView last, std::size_t, ErrorCode&) {
    stack.push_key(last);
    return true;
  }
  bool on_string_part(StringView part, std::size_t, ErrorCode&) {
    stack.push_chars(part);
    return true;
  }
  bool on_string(StringView last, std::size_t, ErrorCode&) {
    stack.push_string(last);
    return true;
  }
  bool on_number_part(StringView part, ErrorCode&) {
    literal_.append(part.data(), part.size());
    return true;
  }
  bool on_int64(std::int64_t number, StringView, ErrorCode&) {
    literal_.clear();
    stack.push_int64(number);
    return true;
  }
  bool on_uint64(std::uint64_t number, StringView, ErrorCode&) {
    literal_.clear();
    stack.push_uint64(number);
    return true;
  }
  bool on_double(double number, StringView last, ErrorCode&) {
    literal_.append(last.data(), last.size());
    double exact = 0;
    const char* end = literal_.data() + literal_.size();
    auto [stop, error] = std::from_chars(literal_.data(), end, exact);
    // Out of range, Boost's infinity or zero is the value to keep.
    if (error == std::errc{} && stop == end) number = exact;
    literal_.clear();
    stack.push_double(number);
    return true;
  }
  bool on_bool(bool flag, ErrorCode&) {
    stack.push_bool(flag);
    return true;
  }
  bool on_null(ErrorCode&) {
    stack.push_null();
    return true;
  }
  // Comments are refused by the parse options; these are never reached.
  bool on_comment_part(StringView, ErrorCode&) { return true; }
  bool on_comment(StringView, ErrorCode&) { return true; }

  boost::json::value_stack stack;

 private:
  std::string literal_;  // a number literal's text seen so far
};

}  // namespace

JsonBackends::SimdjsonResult JsonBackends::parseWithSimdjson(std::string_view utf8, bool padded) {
  auto storage = std::make_unique<JsonDocument::Storage>();
  simdjson::dom::parser& parser = storage->simdjsonParser;
  // simdjson counts only non-empty containers and refuses to reach its limit,
  // so what it accepts is never deeper than kMaxJsonDepth; what it refuses
  // for depth may be exactly that deep, which Boost.JSON then decides.
  if (parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxJsonDepth)) return {};
  simdjson::dom::element root;
  // simdjson reads past the end of the text: unless the caller made room,
  // the text is copied into padded storage first.
  simdjson::error_code error = parser.parse(utf8.data(), utf8.size(), !padded).get(root);
  switch (error) {
    case simdjson::SUCCESS:
      break;
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
    case simdjson::DEPTH_ERROR:
      return {std::nullopt, true};
    default:
      return {};
  }
  if (!root.is_object() && !root.is_array()) return {};
  storage->root = view(root);
  JsonDocument document;
  document.storage_ = std::move(storage);
  return {std::move(document), false};
}

std::optional<JsonDocument> JsonBackends::parseWithBoost(std::string_view utf8) {
  // Strict by default: no comments, no trailing commas, no invalid UTF-8;
  // Boost 1.81 has no option to let lone surrogate escapes through.
  boost::json::parse_options options;
  options.max_depth = kMaxJsonDepth;
  auto resource = boost::json::make_shared_resource<boost::json::monotonic_resource>();
  boost::json::basic_parser<BoostHandler> parser(options, resource);
  boost::json::error_code error;
  std::size_t used = parser.write_some(false, utf8.data(), utf8.size(), error);
  if (error || !parser.done() || used != utf8.size()) return std::nullopt;
  boost::json::value root = parser.handler().stack.release();
  if (!root.is_object() && !root.is_array()) return std::nullopt;
  auto storage = std::make_unique<JsonDocument::Storage>();
  // Moved, not assigned: assignment would copy the tree out of its resource.
  storage->boostRoot.emplace(std::move(root));
  storage->root = view(*storage->boostRoot);
  JsonDocument document;
  document.storage_ = std::move(storage);
  return document;
}

std::optional<JsonDocument> parseJson(std::string_view utf8) {
  JsonBackends::SimdjsonResult fast = JsonBackends::parseWithSimdjson(utf8);
  if (fast.document || !fast.tryBoost) return std::move(fast.document);
  return JsonBackends::parseWithBoost(utf8);
}

std::optional<JsonDocument> parseJsonBuffer(std::string&& utf8) {
  // Both documents keep their own copies of keys and texts, so the buffer
  // can go once either parser is done with it.
  std::string buffer = std::move(utf8);
  const std::size_t size = buffer.size();
  buffer.resize(size + simdjson::SIMDJSON_PADDING);
  const std::string_view text(buffer.data(), size);
  JsonBackends::SimdjsonResult fast = JsonBackends::parseWithSimdjson(text, true);
  if (fast.document || !fast.tryBoost) return std::move(fast.document);
  return JsonBackends::parseWithBoost(text);
}

}  // namespace qm
