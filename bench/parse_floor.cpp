// SPDX-License-Identifier: GPL-3.0-or-later
// parse_floor: the floor of a streaming converter, Boost.JSON's
// basic_parser fed the text in 1 MiB pieces with a handler that keeps
// nothing. It checks the text as strictly as the reader does (UTF-8, the
// depth limit) and holds one piece at a time.
//
//   parse_floor [FILE]   standard input when FILE is absent or "-"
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

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: parse_floor [FILE]\n");
    return 2;
  }
  const bool fromStdin = argc < 2 || std::strcmp(argv[1], "-") == 0;
  const int fd = fromStdin ? STDIN_FILENO : ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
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
