// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "model/options.h"

namespace qm {

// One option of a run, as every front end offers it: the command line as a
// flag, the window and the web page as a checkbox, the page's API as a
// member. Each front end reads this table, so a new option is one row.
struct ConversionOption {
  std::string_view flag;   // the command line's --flag
  std::string_view name;   // the web page's API: the flag in camelCase
  std::string_view label;  // the window's and the page's checkbox
  std::string_view hint;   // their tooltip
  std::string_view help;   // the command line's help and its manual page
  Option option;
};

// Every option, off by default, in the order the front ends show them.
std::span<const ConversionOption> conversionOptions();

}  // namespace qm
