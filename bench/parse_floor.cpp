// SPDX-License-Identifier: GPL-3.0-or-later
// parse_floor: the floor of a streaming converter, Boost.JSON's
// basic_parser fed the text in 1 MiB pieces with a handler that keeps
// nothing. It checks the text as strictly as the reader does (UTF-8, the
// depth limit) and holds one piece at a time.
//
//   parse_floor [FILE]   standard input when FILE is absent or "-"
//   parse_floor --lines [FILE]
//                        JSON Lines: every line a document of its own, as
//                        strictly as a reader of samples takes them: the
//                        parser ends each document at its line's end and is
//                        reset for the next; blank lines are skipped
#include <boost/json/basic_parser_impl.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using boost::json::error_code;
using boost::json::string_view;

// The reader's depth limit; basic_parser's own default is 32.
constexpr std::size_t kMaxDepth = 1024;
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Every event accepted and dropped.
struct NullHandler {
  static constexpr std::size_t max_object_size = -1;
  static constexpr std::size_t max_array_size = -1;
  static constexpr std::size_t max_key_size = -1;
  static constexpr std::size_t max_string_size = -1;

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_object_begin(error_code&) { return true; }
  bool on_object_end(std::size_t, error_code&) { return true; }
  bool on_array_begin(error_code&) { return true; }
  bool on_array_end(std::size_t, error_code&) { return true; }
  bool on_key_part(string_view, std::size_t, error_code&) { return true; }
  bool on_key(string_view, std::size_t, error_code&) { return true; }
  bool on_string_part(string_view, std::size_t, error_code&) { return true; }
  bool on_string(string_view, std::size_t, error_code&) { return true; }
  bool on_number_part(string_view, error_code&) { return true; }
  bool on_int64(std::int64_t, string_view, error_code&) { return true; }
  bool on_uint64(std::uint64_t, string_view, error_code&) { return true; }
  bool on_double(double, string_view, error_code&) { return true; }
  bool on_bool(bool, error_code&) { return true; }
  bool on_null(error_code&) { return true; }
  bool on_comment_part(string_view, error_code&) { return true; }
  bool on_comment(string_view, error_code&) { return true; }
};

boost::json::parse_options strictOptions() {
  boost::json::parse_options options;
  options.max_depth = kMaxDepth;
  return options;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses JSON Lines from `fd`, a piece at a time; the exit status.
int parseLines(int fd, const char* name) {
  boost::json::basic_parser<NullHandler> parser(strictOptions());
  const std::unique_ptr<char[]> piece(new char[kPiece]);
  bool started = false;  // the line being read holds a document
  error_code error;
  // One line's share of a piece; `ends`: its line ends after it.
  auto feed = [&](const char* data, std::size_t size, bool ends) {
    if (!started) {
      std::size_t first = 0;
      while (first < size && isSpace(data[first])) ++first;
      if (first == size) return true;
      started = true;
    }
    std::size_t used = 0;
    if (!parser.done()) used = parser.write_some(!ends, data, size, error);
    if (error) return false;
    for (; used < size; ++used)
      if (!isSpace(data[used])) return false;
    if (ends) {
      parser.reset();
      started = false;
    }
    return true;
  };
  for (;;) {
    const ssize_t got = ::read(fd, piece.get(), kPiece);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::perror(name);
      return 1;
    }
    const char* at = piece.get();
    const char* const end = at + got;
    while (at < end) {
      const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      const char* stop = line ? line : end;
      if (!feed(at, static_cast<std::size_t>(stop - at), line != nullptr)) {
        std::fprintf(stderr, "parse_floor: %s\n", error ? error.message().c_str() : "extra data");
        return 1;
      }
      at = line ? line + 1 : end;
    }
    if (got == 0) return feed(at, 0, true) ? 0 : 1;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool lines = argc > 1 && std::strcmp(argv[1], "--lines") == 0;
  if (lines) {
    --argc;
    ++argv;
  }
  if (argc > 2) {
    std::fprintf(stderr, "usage: parse_floor [--lines] [FILE]\n");
    return 2;
  }
  const bool fromStdin = argc < 2 || std::strcmp(argv[1], "-") == 0;
  const int fd = fromStdin ? STDIN_FILENO : ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  if (lines) return parseLines(fd, fromStdin ? "standard input" : argv[1]);
  boost::json::basic_parser<NullHandler> parser(strictOptions());
  const std::unique_ptr<char[]> piece(new char[kPiece]);
  error_code error;
  for (;;) {
    const ssize_t got = ::read(fd, piece.get(), kPiece);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::perror(fromStdin ? "standard input" : argv[1]);
      return 1;
    }
    const bool more = got > 0;
    const std::size_t size = static_cast<std::size_t>(got);
    const std::size_t used = parser.write_some(more, piece.get(), size, error);
    if (error || used < size) {
      // Bytes left over after the document are more than white space.
      std::fprintf(stderr, "parse_floor: %s\n", error ? error.message().c_str() : "extra data");
      return 1;
    }
    if (!more) break;
  }
  return parser.done() ? 0 : 1;
}
