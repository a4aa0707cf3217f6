// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/file_url.h"

#include <array>

#include "output/messages.h"

namespace qm {
namespace {

// Turns names and paths into the percent-encoded text of URLs and console lines. The table, filled
// at compile time, marks the bytes that stay as they are; appendPercentEncoded looks each byte up
// in it, and fileUrl and exportLine build on that.
constexpr std::array<bool, 256> kKeptInPath = [] {
  std::array<bool, 256> kept{};
  for (unsigned char c = '0'; c <= '9'; ++c) kept[c] = true;
  for (unsigned char c = 'A'; c <= 'Z'; ++c) kept[c] = true;
  for (unsigned char c = 'a'; c <= 'z'; ++c) kept[c] = true;
  // "/" is kept so that whole paths pass through; "%" is not, so a literal one becomes %25 instead
  // of reading as an escape.
  for (const char c : std::string_view("-._~!$&'()*+,;=:@/")) kept[static_cast<unsigned char>(c)] = true;
  return kept;
}();

}  // namespace

bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

void appendPercentEncoded(std::string& out, std::string_view utf8) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : utf8) {
    // A char may be negative, which would index outside the table. Byte 0xC3 gives the digits C
    // and 3.
    const auto byte = static_cast<unsigned char>(c);
    if (kKeptInPath[byte]) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

std::string fileUrl(std::string_view absolutePath) {
  std::string url = "file://";
  appendPercentEncoded(url, absolutePath);
  return url;
}

std::string exportLine(std::string_view folderUrl, std::string_view name, bool written) {
  std::string line;
  // Room for the worst case, three characters for each byte of the name.
  line.reserve(messages::kExported.size() + folderUrl.size() + 3 * name.size() + messages::kFailed.size());
  line += messages::kExported;
  line += folderUrl;
  appendPercentEncoded(line, name);
  if (!written) line += messages::kFailed;
  return line;
}

}  // namespace qm
