// SPDX-License-Identifier: GPL-3.0-or-later
// What every front end asks of a run's samples besides their bytes: which
// form a file holds by its name, and how the console names the one that
// fails. The run itself (run/conversion_run.h) decides how they are read.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/json_reader.h"

namespace qm {

// The endings of a file's name that mean JSON Lines, one sample per line;
// any other file holds one document. The command line reads them so, and
// the window and the page open them so.
inline constexpr std::array<std::string_view, 2> kJsonLinesExtensions{".jsonl", ".ndjson"};

// The form of a file's text by its name (a path, or a name alone).
JsonTextForm formOfFileName(std::string_view name);

// The console's line for a run that ends on its parse-failure line because
// the sample at `index` (counted from 0) does not parse, in place of the
// line of one text: "第 3 个样本“c.json”解析失败，请输入正确的json字符串!",
// its name left out when it has none (a pasted text).
std::string sampleFailureLine(std::size_t index, std::string_view name);

}  // namespace qm
