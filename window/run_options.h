// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "run/conversion_run.h"

namespace qm {

// One checkable option of the window: the run's switch it sets and how the
// window offers it. The window makes one check box per row, in this order,
// each off when it opens; a new option of the run is one more row.
struct RunOption {
  std::string_view objectName;  // the check box's name
  std::string_view label;
  std::string_view toolTip;
  bool ConversionInput::*field;
};

std::span<const RunOption> runOptions();

}  // namespace qm
