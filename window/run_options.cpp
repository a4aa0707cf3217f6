// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/run_options.h"

namespace qm {
namespace {

// Ties a check box's texts to the ConversionInput flag it sets; runOptions returns a view of this
// table.
constexpr RunOption kOptions[] = {
    {"validNamesBox", "生成可编译的名称", "把无法编译的类名和属性名换成可用的名称，JSON 键通过映射保留",
     &ConversionInput::validNames},
};

}  // namespace

std::span<const RunOption> runOptions() { return kOptions; }

}  // namespace qm
