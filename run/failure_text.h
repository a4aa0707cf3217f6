// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "generate/warning_text.h"
#include "model/json_reader.h"
#include "run/json_text.h"

namespace qm {

// Why the text fails, in the words of the front end's other texts.
std::string reasonText(JsonErrorReason reason, TextLanguage language);

// Where and why: "第 3 行第 14 列：缺少逗号或右花括号", or
// "line 3, column 14: a comma or a closing brace is missing".
std::string failureText(const TextPosition& position, JsonErrorReason reason, TextLanguage language);

}  // namespace qm
