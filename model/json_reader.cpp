// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/json_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/json/basic_parser_impl.hpp>

#include "model/json_failure.h"
#include "model/json_handler.h"
#include "model/text_forms.h"

namespace qm {

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(std::unique_ptr<JsonNode> root, std::uint64_t rootOffset)
    : root_(std::move(root)), rootOffset_(rootOffset) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

namespace {

// Objects up to this size find a repeated key by scanning their members;
// larger ones keep an index of their keys while they are read.
constexpr std::size_t kScanLimit = 16;

// Whether two keys are the same. Merging objects compares nearly every key
// read with one met before, and keys are short: a few loads of eight or four
// bytes, the last ones overlapping the ones before, beat a call to memcmp
// and a loop over the bytes.
inline std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline std::uint32_t load4(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline bool sameKey(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (load8(p + i) != load8(q + i)) return false;
    return load8(p + n - 8) == load8(q + n - 8);
  }
  if (n >= 4) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// Builds what the reader keeps from the parser's events. Values inside any
// array element but the first are counted past, not kept; the parser still
// validates them. Reading all elements, every element of an array is merged
// into one node instead, so what is kept follows the document's shapes,
// not its length.
// Reading samples, the root is an array made before the first document,
// open for as long as the reader lives, and each document's top-level
// value is placed as its next element; a document's own top-level array
// opens no container of its own, so that its elements are placed there
// alike.
class KeepingHandler : public JsonHandlerBase {
 public:
  KeepingHandler(const Options& options, bool samples)
      : allElements_(options.has(Option::AllElements)),
        specificTypes_(options.has(Option::SpecificTypes)),
        enums_(options.has(Option::Enums)),
        countPresence_(allElements_ && options.has(Option::Required)),
        samples_(samples) {
    if (!samples_) return;
    root_ = std::make_unique<JsonNode>();
    root_->kind = JsonKind::Array;
    root_->seen.add(ValueKind::Array);
    root_->container = std::make_unique<JsonContainer>();
    frames_.emplace_back().container = root_->container.get();
    depth_ = 1;
    top_ = &frames_[0];
  }

  // Every document starts at the top level (after the parser's reset, for
  // the next of several).
  bool on_document_begin(ErrorCode&) {
    step_ = JsonStep::Opened;
    inString_ = false;
    return true;
  }
  bool on_document_end(ErrorCode&) { return true; }
  bool on_object_begin(ErrorCode& ec) { return beginContainer(JsonKind::Object, ec); }
  bool on_object_end(std::size_t, ErrorCode&) { return endContainer(); }
  bool on_array_begin(ErrorCode& ec) { return beginContainer(JsonKind::Array, ec); }
  bool on_array_end(std::size_t, ErrorCode&) { return endContainer(); }

  bool on_key_part(StringView part, std::size_t, ErrorCode&) {
    inString_ = true;
    if (skipped_ == 0) top_->key.append(part.data(), part.size());
    return true;
  }
  bool on_key(StringView last, std::size_t, ErrorCode&) {
    inString_ = false;
    step_ = JsonStep::Key;
    if (skipped_ == 0) {
      Frame& frame = *top_;
      // A merged object's key is mostly the one that came next in the
      // objects before; found so, it is never copied.
      if (allElements_ && frame.key.empty() && frame.next < frame.container->members.size() &&
          sameKey(frame.container->members[frame.next].key, std::string_view(last.data(), last.size()))) {
        frame.matched = true;
        return true;
      }
      frame.key.append(last.data(), last.size());
    }
    return true;
  }
  // The builder reads a string's kind, and its forms where asked; never
  // its whole text.
  // A text in pieces is fed as they come, before its place is known; a
  // text in one piece, as most are, is looked at only for the forms that
  // its place's earlier texts left open, and not at all once none are.
  bool on_string_part(StringView part, std::size_t, ErrorCode&) {
    inString_ = true;
    if (noteTexts() && skipped_ == 0) scanner_.feed(std::string_view(part.data(), part.size()));
    return true;
  }
  bool on_string(StringView last, std::size_t, ErrorCode& ec) {
    inString_ = false;
    if (!noteTexts()) return scalar(JsonKind::String, NumberKind::None, ec);
    JsonNode* node = nullptr;
    const bool kept = scalar(JsonKind::String, NumberKind::None, ValueKind::String, ec, &node);
    if (node) {
      if (!node->texts) node->texts = std::make_unique<TextFacts>(newFacts());
      TextFacts& facts = *node->texts;
      ++facts.count;
      if (facts.allDateTimes || facts.allUrls || facts.allUuids || facts.enumLike) {
        if (!scanner_.started()) scanner_.lookFor({facts.allDateTimes, facts.allUrls, facts.allUuids, facts.enumLike});
        scanner_.feed(std::string_view(last.data(), last.size()));
        noteText(facts, scanner_.finish());
      }
    }
    scanner_.reset();
    return kept;
  }
  bool on_number_part(StringView, ErrorCode&) { return true; }
  bool on_int64(std::int64_t, StringView, ErrorCode& ec) { return scalar(JsonKind::Number, NumberKind::Integer, ec); }
  // Boost.JSON gives an integer that int64 cannot hold here; it stays an
  // integer, but its own kind tells whoever needs a signed 64-bit type.
  bool on_uint64(std::uint64_t value, StringView, ErrorCode& ec) {
    const bool large = value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return scalar(JsonKind::Number, NumberKind::Integer, large ? ValueKind::LargeInteger : ValueKind::Integer, ec);
  }
  bool on_double(double, StringView, ErrorCode& ec) { return scalar(JsonKind::Number, NumberKind::Double, ec); }
  bool on_bool(bool, ErrorCode& ec) { return scalar(JsonKind::Number, NumberKind::Bool, ec); }
  bool on_null(ErrorCode& ec) { return scalar(JsonKind::Null, NumberKind::None, ec); }
  // Comments are refused by the parse options; these are never reached.
  bool on_comment_part(StringView, ErrorCode&) { return true; }
  bool on_comment(StringView, ErrorCode&) { return true; }

  std::unique_ptr<JsonNode> takeRoot() { return std::move(root_); }

  // What a failure's reason is read from.
  JsonHandlerState state() const {
    JsonHandlerState state{std::nullopt, step_, inString_, scalarAtTop_, elementNotObject_, allElements_};
    if (openDepth_ > 0) state.innermost = open_[openDepth_ - 1] ? JsonKind::Object : JsonKind::Array;
    return state;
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
    // Merged objects: where the next key most likely stands, as the objects
    // of one array mostly repeat their keys in one order; and the index of a
    // large one's members.
    std::size_t next = 0;
    bool matched = false;  // the key being read is the member at `next`
    std::unordered_map<std::string, std::size_t>* index = nullptr;
    std::uint64_t serial = 0;  // objects: which object of the text, for counting presence
  };

  // The node that the value beginning now fills, or nullptr when it is not
  // kept. Most values of a large text are not, so that answer stays inline.
  // `null`: the value is null, which does not count as a key's presence.
  JsonNode* place(bool null) {
    step_ = JsonStep::Value;
    if (skipped_ > 0) return nullptr;
    if (allElements_ && depth_ > 0) {
      // Reading all elements, every value is kept: the next element and
      // the expected member take no call.
      Frame& frame = *top_;
      if (!frame.object) return &frame.container->first;
      if (frame.matched) {
        frame.matched = false;
        return counted(frame.container->members[frame.next++].value, frame, null);
      }
    }
    return placeKept(null);
  }

  // A member's value node, its presence counted where asked.
  JsonNode* counted(JsonNode& node, const Frame& frame, bool null) {
    if (countPresence_ && !null && node.lastObject != frame.serial) {
      node.lastObject = frame.serial;
      ++node.present;
    }
    return &node;
  }

  [[gnu::noinline]] JsonNode* placeKept(bool null) {
    if (depth_ == 0) {
      root_ = std::make_unique<JsonNode>();
      return root_.get();
    }
    Frame& frame = *top_;
    if (!frame.object) {
      if (frame.elements++ > 0 && !allElements_) return nullptr;
      return &frame.container->first;
    }
    if (allElements_) return counted(mergedMember(frame), frame, null);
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

  // Merged objects keep their members in their container from the first
  // object on: later ones add their new keys at the end and merge the rest.
  JsonNode& mergedMember(Frame& frame) {
    std::vector<JsonMember>& members = frame.container->members;
    std::size_t at = members.size();
    if (frame.next < members.size() && sameKey(members[frame.next].key, frame.key)) {
      at = frame.next;
    } else if (frame.index) {
      if (auto found = frame.index->find(frame.key); found != frame.index->end()) at = found->second;
    } else {
      for (std::size_t i = 0; i < members.size(); ++i)
        if (sameKey(members[i].key, frame.key)) at = i;
    }
    if (at == members.size()) {
      members.push_back(JsonMember{frame.key, {}});
      if (frame.index) {
        frame.index->emplace(frame.key, at);
      } else if (members.size() > kScanLimit) {
        frame.index = &indexes_[frame.container];
        for (std::size_t i = 0; i < members.size(); ++i) frame.index->emplace(members[i].key, i);
      }
    }
    frame.next = at + 1;
    frame.key.clear();
    return members[at].value;
  }

  bool beginContainer(JsonKind kind, ErrorCode& ec) {
    if (samples_ && kind == JsonKind::Array) {
      if (openDepth_ == 0) {
        // A document's top-level array: its elements are the samples'.
        sampleArray_ = true;
        if (open_.empty()) open_.push_back(false);
        open_[openDepth_++] = false;
        step_ = JsonStep::Opened;
        return true;
      }
      if (sampleArray_ && openDepth_ == 1) return notAnObject(ec);
    }
    return keepContainer(kind);
  }

  // Called for every container kept; inlined in the parser's paths for
  // objects and arrays, it spares each a call.
  [[gnu::always_inline]] bool keepContainer(JsonKind kind) {
    JsonNode* node = place(false);
    if (openDepth_ == open_.size()) open_.push_back(false);
    open_[openDepth_++] = kind == JsonKind::Object;
    step_ = JsonStep::Opened;
    if (!node) {
      ++skipped_;
      return true;
    }
    node->kind = kind;
    node->seen.add(kind == JsonKind::Object ? ValueKind::Object : ValueKind::Array);
    // A merged node keeps the container of the values met before.
    if (!node->container) node->container = std::make_unique<JsonContainer>();
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    top_ = &frame;
    frame.container = node->container.get();
    frame.object = kind == JsonKind::Object;
    frame.start = members_.size();
    frame.elements = 0;
    frame.key.clear();
    frame.next = 0;
    frame.matched = false;
    frame.index = nullptr;
    if (frame.object) {
      frame.serial = ++objectSerial_;
      ++frame.container->objects;
    }
    if (allElements_ && frame.object && frame.container->members.size() > kScanLimit)
      frame.index = &indexes_[frame.container];
    return true;
  }

  bool endContainer() {
    step_ = JsonStep::Value;
    --openDepth_;
    if (sampleArray_ && openDepth_ == 0) {
      sampleArray_ = false;
      return true;
    }
    if (skipped_ > 0) {
      --skipped_;
      return true;
    }
    Frame& frame = frames_[--depth_];
    top_ = depth_ > 0 ? &frame - 1 : nullptr;
    if (frame.object && !allElements_) {
      const auto first = members_.begin() + static_cast<std::ptrdiff_t>(frame.start);
      frame.container->members.assign(std::make_move_iterator(first), std::make_move_iterator(members_.end()));
      members_.erase(first, members_.end());
      frame.positions.clear();
    }
    return true;
  }

  bool scalar(JsonKind kind, NumberKind number, ErrorCode& ec) { return scalar(kind, number, valueKind(kind, number), ec); }

  // `placed`, when given, learns the node the value went into.
  bool scalar(JsonKind kind, NumberKind number, ValueKind seen, ErrorCode& ec, JsonNode** placed = nullptr) {
    if (openDepth_ == 0) {
      // Only an object or an array makes a document.
      scalarAtTop_ = true;
      ec = boost::json::error::syntax;
      return false;
    }
    // A sample's elements describe the root class: objects, and nulls
    // among them, as in one array.
    if (sampleArray_ && openDepth_ == 1 && kind != JsonKind::Null) return notAnObject(ec);
    if (JsonNode* node = place(kind == JsonKind::Null)) {
      node->kind = kind;
      node->number = number;
      node->seen.add(seen);
      if (placed) *placed = node;
    }
    return true;
  }

  // Reading samples, a document's array holds a value that is no object.
  bool notAnObject(ErrorCode& ec) {
    elementNotObject_ = true;
    ec = boost::json::error::syntax;
    return false;
  }

  bool noteTexts() const { return specificTypes_ || enums_; }
  // The facts of a place before its first text: only the forms asked for
  // are open.
  TextFacts newFacts() const {
    TextFacts facts;
    facts.allDateTimes = facts.allUrls = facts.allUuids = specificTypes_;
    facts.enumLike = enums_;
    return facts;
  }

  // The forms of a text, joined with those met at its place before.
  static void noteText(TextFacts& facts, const TextFormScanner::Forms& forms) {
    facts.allDateTimes = facts.allDateTimes && forms.dateTime;
    facts.allUrls = facts.allUrls && forms.url;
    facts.allUuids = facts.allUuids && forms.uuid;
    if (!facts.enumLike) return;
    if (!forms.enumValue) {
      facts.enumLike = false;
      facts.values = {};
      return;
    }
    if (std::find(facts.values.begin(), facts.values.end(), forms.text) != facts.values.end()) return;
    // Many distinct values are no enumeration; keeping no more of them
    // keeps the memory of a long text bounded.
    if (facts.values.size() == kMostEnumValues) {
      facts.enumLike = false;
      facts.values = {};
      return;
    }
    facts.values.emplace_back(forms.text);
  }

  std::unique_ptr<JsonNode> root_;
  std::vector<Frame> frames_;        // kept containers; the first depth_ are open
  std::size_t depth_ = 0;
  // The innermost open one, which nearly every event reads: one load, where
  // frames_[depth_ - 1] takes a multiplication.
  Frame* top_ = nullptr;
  std::vector<JsonMember> members_;  // members of the open kept objects
  std::vector<unsigned char> open_;  // every open container, kept or not: 1 for objects
  std::size_t openDepth_ = 0;
  std::size_t skipped_ = 0;          // depth inside containers that are not kept
  // Merged objects larger than kScanLimit: key to member, for as long as
  // the document is read.
  std::unordered_map<const JsonContainer*, std::unordered_map<std::string, std::size_t>> indexes_;
  bool allElements_;
  // The forms of texts, for specific types and for enumerations.
  bool specificTypes_;
  bool enums_;
  bool countPresence_;  // how many objects hold each key, for required properties
  TextFormScanner scanner_;
  std::uint64_t objectSerial_ = 0;
  bool inString_ = false;
  JsonStep step_ = JsonStep::Opened;
  bool scalarAtTop_ = false;
  bool samples_;                   // reading samples: frame 0 is the implicit array
  bool sampleArray_ = false;       // inside a document's own top-level array
  bool elementNotObject_ = false;  // what stopped it: an element that is no object
};

}  // namespace

class JsonReader::Impl {
 public:
  Impl(const Options& options, Input input)
      : parser_(parseOptions(), options, input == Input::Samples), samples_(input == Input::Samples) {}

  void beginText(JsonTextForm form) {
    if (textOpen_) endText();
    form_ = form;
    textOpen_ = true;
    fed_ = 0;
    documents_ = 0;
  }

  bool write(std::string_view piece) {
    // Pieces fed to a reader of samples before beginText are one document.
    if (samples_ && !textOpen_) beginText(JsonTextForm::Document);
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

  bool endText() {
    if (!textOpen_ || error_) return !error_;
    textOpen_ = false;
    feedBlock(staging_, false);
    staging_.clear();
    if (error_) return false;
    if (form_ == JsonTextForm::Document) {
      endDocument();
    } else if (documents_ == 0) {
      // Blank lines alone: a text of samples that holds none.
      setError({fed_, JsonErrorReason::EmptyText});
      return false;
    }
    ++text_;
    return true;
  }

  JsonParseResult finish() {
    if (samples_) {
      endText();
      staging_ = std::string();
      if (error_) return *error_;
      return JsonDocument(parser_.handler().takeRoot(), firstRootOffset_.value_or(0));
    }
    if (!error_) {
      feedBlock(staging_, false);
      staging_ = std::string();
    }
    if (error_) return *error_;
    return JsonDocument(parser_.handler().takeRoot(), *rootOffset_);
  }

 private:
  static boost::json::parse_options parseOptions() {
    // Strict by default: no comments, no trailing commas, no invalid UTF-8;
    // Boost 1.81 has no option to let lone surrogate escapes through.
    boost::json::parse_options options;
    options.max_depth = kMaxJsonDepth;
    return options;
  }

  // One block of the text, `more` false for its last.
  void feedBlock(std::string_view block, bool more) {
    const std::uint64_t start = fed_;
    fed_ += block.size();
    if (form_ == JsonTextForm::Document) {
      feedPart(block, start, more);
      return;
    }
    // JSON Lines: a line's end ends its document, which cannot go on past
    // it, as the end of the text does. The parser is given the block cut at
    // its lines, at bounds that the text alone fixes, as the blocks are.
    for (std::size_t from = 0;;) {
      const std::size_t end = block.find('\n', from);
      const bool lineEnds = end != std::string_view::npos;
      feedLine(block.substr(from, (lineEnds ? end : block.size()) - from), start + from, lineEnds || !more);
      if (error_ || !lineEnds) return;
      from = end + 1;
    }
  }

  // The part of one line that lies in the block being fed, at `start`;
  // `ends`: the line ends after it.
  void feedLine(std::string_view part, std::uint64_t start, bool ends) {
    // Blank lines, and the blanks that open a line, are no document.
    if (!rootOffset_ && std::all_of(part.begin(), part.end(), [](char c) { return isJsonSpace(c); })) return;
    feedPart(part, start, !ends);
    if (!error_ && ends) endDocument();
  }

  // A part of one document's text (the whole block, or a line's share of
  // it) at `start`; `more`: the document may go on after it.
  void feedPart(std::string_view part, std::uint64_t start, bool more) {
    if (!rootOffset_) {
      auto first = std::find_if_not(part.begin(), part.end(), [](char c) { return isJsonSpace(c); });
      if (first != part.end()) rootOffset_ = start + static_cast<std::uint64_t>(first - part.begin());
    }
    std::size_t used = 0;
    if (!parser_.done()) {
      boost::json::error_code error;
      static constexpr char kNothing = '\0';
      used = parser_.write_some(more, part.empty() ? &kNothing : part.data(), part.size(), error);
      if (error) {
        fail(error, part, used, start);
        return;
      }
    }
    // The document is complete: only white space may follow it.
    for (std::size_t i = used; i < part.size(); ++i) {
      if (!isJsonSpace(part[i])) {
        setError({start + i, JsonErrorReason::ExtraData});
        return;
      }
    }
    // A document that ends here fails in no later part: JSON Lines' many
    // short documents need not copy their last bytes.
    if (more) lookBack_.remember(part);
  }

  // Reading samples, a document has been read whole: the parser is made
  // ready for the next, which starts afresh, at the top level.
  void endDocument() {
    ++documents_;
    if (!firstRootOffset_) firstRootOffset_ = rootOffset_;
    parser_.reset();
    rootOffset_.reset();
    lookBack_.clear();
  }

  void fail(boost::json::error_code error, std::string_view block, std::size_t used, std::uint64_t start) {
    const std::string before = lookBack_.before(block, used);
    const std::uint64_t offset = start + used;
    JsonFailurePoint point{error, offset, before, block.substr(used), lookBack_.lastNonSpace(block, used),
                           rootOffset_ && *rootOffset_ < offset, rootOffset_.value_or(0), parser_.handler().state()};
    setError(findFailure(point));
  }

  void setError(JsonParseError error) {
    error.text = text_;
    error_ = error;
  }

  boost::json::basic_parser<KeepingHandler> parser_;
  bool samples_;
  JsonTextForm form_ = JsonTextForm::Document;
  bool textOpen_ = false;
  std::uint64_t text_ = 0;       // reading samples: the text being fed
  std::uint64_t documents_ = 0;  // the documents of that text read whole
  std::string staging_;          // the block being gathered from small pieces
  std::uint64_t fed_ = 0;        // offset of the next block in its text
  std::optional<std::uint64_t> rootOffset_;  // of the document being read
  std::optional<std::uint64_t> firstRootOffset_;
  JsonLookBack lookBack_;
  std::optional<JsonParseError> error_;
};

JsonReader::JsonReader(const Options& options, Input input) : impl_(std::make_unique<Impl>(options, input)) {}
JsonReader::~JsonReader() = default;
void JsonReader::beginText(JsonTextForm form) { impl_->beginText(form); }
bool JsonReader::write(std::string_view piece) { return impl_->write(piece); }
bool JsonReader::endText() { return impl_->endText(); }
JsonParseResult JsonReader::finish() { return impl_->finish(); }

JsonParseResult parseJson(std::string_view utf8) { return parseJson(utf8, Options{}); }

JsonParseResult parseJson(std::string_view utf8, const Options& options) {
  JsonReader reader(options);
  reader.write(utf8);
  return reader.finish();
}

}  // namespace qm
