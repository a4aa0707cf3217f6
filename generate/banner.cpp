// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/banner.h"

#include <cstdio>

#include "generate/text_template.h"

namespace qm {
namespace {

constexpr TextTemplate<R"(//
// $file$
// Quillmorph
//
// Created by $author$ on $date$.
$copyright$//

)"> kAuthorBanner;

constexpr TextTemplate<"// Copyright © $year$ $author$. All rights reserved.\n"> kCopyright;

constexpr TextTemplate<R"(//
// $file$
// Quillmorph
//

)"> kPlainBanner;

// Gives one blank for each replaced character, not each byte, so the result never outgrows the
// reserve.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      out.push_back(' ');
    } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // 0xC2 also leads printable characters such as © (C2 A9), so the second byte decides.
      out.push_back(' ');  // C1 controls, U+0085 (next line) among them
      ++i;
    } else if (byte == 0xE2 && text.substr(i + 1, 2) == "\x80\xA8") {
      out.push_back(' ');  // U+2028 line separator
      // With the loop's own step, this passes all three bytes.
      i += 2;
    } else if (byte == 0xE2 && text.substr(i + 1, 2) == "\x80\xA9") {
      out.push_back(' ');  // U+2029 paragraph separator
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string authorBanner(std::string_view fileName, const Authorship& authorship, bool copyright) {
  const std::string author = oneLine(authorship.author);
  char date[32];
  // Zero-padded: 5 March 2026 gives 2026/03/05.
  std::snprintf(date, sizeof date, "%04d/%02u/%02u", authorship.date.year, authorship.date.month, authorship.date.day);
  const std::string year = std::to_string(authorship.date.year);
  return kAuthorBanner.fill(hole<"file">(fileName), hole<"author">(author), hole<"date">(std::string_view(date)),
                            hole<"copyright">([&](std::string& text) {
                              // Uses the cleaned author too, as this line is also a // comment.
                              if (copyright) kCopyright.appendTo(text, hole<"year">(year), hole<"author">(author));
                            }));
}

std::string plainBanner(std::string_view fileName) { return kPlainBanner.fill(hole<"file">(fileName)); }

}  // namespace qm
