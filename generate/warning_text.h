// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "generate/name_check.h"
#include "generate/text_language.h"
#include "generate/type_check.h"

namespace qm {

// One warning as one line of UTF-8 text, e.g. in English
// `warning: Root.description: clashes with NSObject's description` and in
// Chinese "Root.description：与 NSObject 的 description 冲突". The JSON key
// follows the name when the two differ; names and keys are shown through
// printableName, so the line stays one line.
std::string warningText(const NameWarning& warning, TextLanguage language);

// A type warning alike, e.g. `warning: Root.value: holds values of different
// kinds (integer, text), so it is declared to hold any value` and
// "Root.value：值的类型各不相同（整数、文本），声明为可存任意值".
std::string warningText(const TypeWarning& warning, TextLanguage language);

// The text shown for a name or key: control characters and invisible ones
// written as escapes, so that a warning stays on one line and shows what it
// names.
std::string printableName(std::string_view text);

// The title over a run's warnings in the window and the web page, in
// Chinese: "名称警告：3 个名称无法编译", "类型警告：2 个属性的类型不全由值定出",
// "类型推断：4 项由值定出的类型" (the run's decisions: specific types, maps,
// enumerations), those there are, joined by "；". Empty when there are
// none.
std::string warningTitle(const std::vector<NameWarning>& names, const std::vector<TypeWarning>& types);

}  // namespace qm
