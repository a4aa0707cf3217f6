// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly face of the conversion run, for the page's worker. It
// gathers the inputs, hands the text to the run piece by piece as the
// worker encodes it into the module's memory, and returns what the run
// gave as one buffer of length-prefixed fields; everything else is the
// run's.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generate/warning_text.h"
#include "output/memory_sink.h"
#include "run/conversion_options.h"
#include "run/conversion_run.h"
#include "run/failure_text.h"
#include "run/json_text.h"
#include "run/output_style.h"

namespace {

using namespace qm;

// The worker writes the next piece of the text at `buffer` and returns its
// size: 0 at the end, -1 when the text cannot be had.
EM_JS(int, qm_read_piece, (char* buffer, int capacity), { return Module["readPiece"](buffer, capacity); });

// The options beside the style, by their command line names in camelCase;
// the page shows one check box per row.

// Up to 64 Ki UTF-16 units a piece, each at most 3 bytes of UTF-8: a piece
// that stays in the cache while the reader reads it.
constexpr std::size_t kPieceCapacity = 3 * 64 * 1024;

class Writer {
 public:
  void u8(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  void text(std::string_view text) {
    u32(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  std::uint32_t u32() {
    if (in_.size() < 4) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in_[i]);
    in_.remove_prefix(4);
    return value;
  }
  std::string_view text() {
    const std::size_t size = std::min<std::size_t>(u32(), in_.size());
    const std::string_view text = in_.substr(0, size);
    in_.remove_prefix(size);
    return text;
  }

 private:
  std::string_view in_;
};

struct Session {
  // The last pieces stay whole while a failure's place is told in them.
  std::array<std::vector<char>, TextPositionCounter::kKeptPieces + 1> pieces;
  std::string request;
  std::string result;
};

std::uint8_t resultCode(SaveResult result) {
  switch (result) {
    case SaveResult::Written: return 0;
    case SaveResult::Skipped: return 1;
    case SaveResult::Failed: return 2;
  }
  return 2;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* qm_session_new() {
  auto* session = new Session;
  for (std::vector<char>& piece : session->pieces) piece.resize(kPieceCapacity);
  return session;
}

// Room for a request of `size` bytes, which the worker fills before
// qm_convert.
EMSCRIPTEN_KEEPALIVE char* qm_request_buffer(Session* session, std::size_t size) {
  session->request.resize(size);
  return session->request.data();
}

EMSCRIPTEN_KEEPALIVE const char* qm_result_data(Session* session) { return session->result.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t qm_result_size(Session* session) { return session->result.size(); }

// The styles and options the page offers, into the result buffer:
// styles (id, label), then options (name, command line name, label, hint).
EMSCRIPTEN_KEEPALIVE void qm_describe(Session* session) {
  Writer out;
  out.u32(static_cast<std::uint32_t>(outputStyles().size()));
  for (const OutputStyle& style : outputStyles()) {
    out.text(style.id);
    out.text(style.label);
  }
  out.u32(static_cast<std::uint32_t>(conversionOptions().size()));
  for (const ConversionOption& option : conversionOptions()) {
    out.text(option.name);
    out.text("--" + std::string(option.flag));
    out.text(option.label);
    out.text(option.hint);
  }
  session->result = std::move(out.bytes());
}

// Runs one conversion on the request (class name, prefix, style id, folder
// URL, the names of the options that are on, and whether a leading
// byte-order mark is dropped, as the command line drops it). Returns 0, or
// 1 for a style or option this core does not know.
EMSCRIPTEN_KEEPALIVE int qm_convert(Session* session) {
  Reader request(session->request);
  ConversionInput input;
  input.className = request.text();
  input.prefix = request.text();
  input.settings.style = findOutputStyle(request.text());
  const std::string folderUrl(request.text());
  for (std::uint32_t count = request.u32(); count > 0; --count) {
    const std::string_view name = request.text();
    const ConversionOption* found = nullptr;
    for (const ConversionOption& option : conversionOptions())
      if (option.name == name) found = &option;
    if (!found) return 1;
    input.settings.options.add(found->option);
  }
  const bool dropByteOrderMark = request.u32() != 0;
  if (!input.settings.style) return 1;

  JsonPieceFeed feed(dropByteOrderMark);
  input.json = [session, &feed](JsonReader& reader) {
    for (std::size_t n = 0;; ++n) {
      std::vector<char>& buffer = session->pieces[n % session->pieces.size()];
      const int size = qm_read_piece(buffer.data(), static_cast<int>(buffer.size()));
      if (size < 0) return false;
      if (!feed.feed(reader, std::string_view(buffer.data(), static_cast<std::size_t>(size))) || size == 0) return true;
    }
  };

  MemorySink sink(folderUrl);
  ClassRegistry registry;
  LineConsole console;
  const ConversionOutcome outcome = runConversion(input, sink, registry, console);

  Writer out;
  out.u8(outcome.completed);
  out.u8(outcome.allWritten);
  out.u32(static_cast<std::uint32_t>(console.lines.size()));
  for (const std::string& line : console.lines) out.text(line);
  out.u32(static_cast<std::uint32_t>(sink.files().size()));
  for (const CollectedFile& file : sink.files()) {
    out.u8(resultCode(file.result));
    out.text(file.name);
    out.text(file.result == SaveResult::Written ? std::string_view(file.text) : std::string_view());
  }
  out.u8(outcome.parseError.has_value());
  if (outcome.parseError) {
    const JsonParseError& error = *outcome.parseError;
    const TextPosition position = feed.positionOf(error.offset).value_or(TextPosition{0, 0});
    out.u32(static_cast<std::uint32_t>(error.offset & 0xFFFFFFFFu));
    out.u32(static_cast<std::uint32_t>(error.offset >> 32));
    out.u32(static_cast<std::uint32_t>(position.line));
    out.u32(static_cast<std::uint32_t>(position.column));
    out.text(reasonText(error.reason, TextLanguage::Chinese));
    out.text(failureText(position, error.reason, TextLanguage::Chinese));
  }
  out.text(warningTitle(outcome.nameWarnings, outcome.typeWarnings));
  out.u32(static_cast<std::uint32_t>(outcome.nameWarnings.size() + outcome.typeWarnings.size()));
  for (const NameWarning& warning : outcome.nameWarnings) {
    out.text(warningText(warning, TextLanguage::Chinese));
    out.text(warningText(warning, TextLanguage::English));
  }
  for (const TypeWarning& warning : outcome.typeWarnings) {
    out.text(warningText(warning, TextLanguage::Chinese));
    out.text(warningText(warning, TextLanguage::English));
  }
  session->result = std::move(out.bytes());
  return 0;
}

}  // extern "C"
