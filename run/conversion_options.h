// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

#include "model/options.h"

namespace qm {

// The groups the front ends show the options in.
enum class OptionGroup {
  Models,        // what the models read: every element, merged classes, maps, presence
  Names,         // what the names are: compilable, idiomatic
  Types,         // what the types are: specific forms, enumerations
  Declarations,  // how the code is declared
};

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
  OptionGroup group;
};

// Every option, off by default, in the order the front ends show them.
std::span<const ConversionOption> conversionOptions();

}  // namespace qm
