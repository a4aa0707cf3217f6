// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/json_text.h"
#include "model/json_reader.h"

namespace qm {

// Why the text fails, in the words of the window's other labels.
QString reasonText(JsonErrorReason reason);

// "第 3 行第 14 列：缺少逗号或右花括号"
QString failureText(const TextPosition& position, JsonErrorReason reason);

}  // namespace qm
