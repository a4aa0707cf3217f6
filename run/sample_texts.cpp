// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/sample_texts.h"

#include <algorithm>

#include "output/messages.h"

namespace qm {

JsonTextForm formOfFileName(std::string_view name) {
  // The comparison is exact and looks at the end alone: `a/b.ndjson` gives Lines, while `B.JSONL`
  // and `b.jsonl.txt` give Document.
  const bool lines = std::any_of(kJsonLinesExtensions.begin(), kJsonLinesExtensions.end(),
                                 [name](std::string_view ending) { return name.ends_with(ending); });
  return lines ? JsonTextForm::Lines : JsonTextForm::Document;
}

std::string sampleFailureLine(std::size_t index, std::string_view name) {
  std::string line = "第 " + std::to_string(index + 1) + " 个样本";
  // An empty name drops the quotation marks too, so kParseFailed then follows the count directly.
  if (!name.empty()) line.append("“").append(name).append("”");
  return line.append(messages::kParseFailed);
}

}  // namespace qm
