// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/options.h"
#include "run/conversion_run.h"

namespace qm {

// The groups the front ends show the options in.
enum class OptionGroup {
  Models,        // what the models read: every element, merged classes, maps, presence
  Names,         // what the names are: compilable, idiomatic
  Types,         // what the types are: specific forms, enumerations
  Declarations,  // how the code is declared
};

// A group's words: the window's and the page's button for it, and the
// command line's heading in its help.
struct OptionGroupText {
  OptionGroup group;
  std::string_view id;       // a name for code: "models", "names", "types", "declarations"
  std::string_view label;    // Chinese, as the window and the page show it
  std::string_view heading;  // English, for the help
};

// Every group, in the order the front ends show them.
std::span<const OptionGroupText> optionGroups();

// What an option's value is.
enum class OptionKind {
  Flag,     // on or off: a check box, --flag
  Choices,  // some words of a list: a check box each, --flag WORD,WORD
  Text,     // a text: a field, --flag TEXT
};

// One word of a Choices option, and the option it turns on.
struct OptionChoice {
  std::string_view word;
  Option option;
};

// One option of a run, as every front end offers it: the command line as a
// flag, the window and the web page as a check box (or a field, or a check
// box per choice), the page's API as a member. Each front end reads this
// table, so a new option is one row.
struct ConversionOption {
  std::string_view flag;   // the command line's --flag
  std::string_view name;   // the web page's API: the flag in camelCase
  std::string_view label;  // the window's and the page's control
  std::string_view hint;   // their tooltip
  std::string_view help;   // the command line's help and its manual page
  std::optional<Option> option;  // Flag: what it turns on
  OptionGroup group;
  OptionKind kind = OptionKind::Flag;
  std::span<const OptionChoice> choices = {};      // Choices
  std::string ConversionSettings::*text = nullptr;  // Text: where the text goes
  std::string_view valueName = {};                  // Choices, Text: the value's name in the help ("NAME")
};

// Every option, off by default, in the order the front ends show them.
std::span<const ConversionOption> conversionOptions();

// The row of the option the page's API calls `name`, or null.
const ConversionOption* findConversionOption(std::string_view name);

// Sets a Choices option from the command line's text, such as
// "Equatable,Hashable": every word named turns its option on. A message
// naming the word that is none of the choices, and the choices, when one
// is not.
std::optional<std::string> setChoices(const ConversionOption& option, std::string_view words, Options& options);

// What the user chose of a Choices option in `options`, as the command
// line writes it: "Equatable,Hashable"; empty when none.
std::string choicesText(const ConversionOption& option, const Options& options);

}  // namespace qm
