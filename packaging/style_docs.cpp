// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the output styles into the manual page and the shell completion at
// build time, from the table the command line itself reads:
//   style_docs TEMPLATE OUTPUT
// replaces %STYLE_SYNOPSIS% (the roff of "objc | swift"), %STYLE_ITEMS% (a
// roff sentence naming each style), %STYLE_WORDS% ("objc swift"), and
// %STYLE_PROSE% and %STYLE_PROSE_ROFF%, the styles with their files for a
// description: "Objective-C with MJExtension (a .h and a .m file per
// class), ..." as plain text and as roff, and %STYLE_LINES%, one line
// " - Objective-C with MJExtension (...)" a style; and from the table of options,
// %OPTION_SYNOPSIS%, %OPTION_ITEMS% (a tagged paragraph per option, its
// help text) and %OPTION_WORDS% ("--valid-names --all-elements ...").
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "run/conversion_options.h"
#include "run/output_style.h"

namespace {

// Roff takes "-" as a hyphen; the styles' words mean the minus sign.
std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

std::string synopsis() {
  std::string line = ".BR";
  for (const qm::OutputStyle& style : qm::outputStyles()) {
    if (&style != qm::outputStyles().data()) line += " |";
    line += " " + roff(style.id);
  }
  return line + " ]";
}

std::string items() {
  const auto styles = qm::outputStyles();
  std::string text;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    text += ".B " + roff(styles[i].id) + "\n";
    text += i == 0 ? "(the default) for " : "for ";
    text += roff(styles[i].summary);
    text += i + 1 == styles.size() ? "." : i + 2 == styles.size() ? ", or" : ",";
    if (i + 1 < styles.size()) text += "\n";
  }
  return text;
}

std::string words() {
  std::string text;
  for (const qm::OutputStyle& style : qm::outputStyles()) {
    if (!text.empty()) text += ' ';
    text += style.id;
  }
  return text;
}

// "Objective-C with MJExtension (a .h and a .m file per class)".
std::string withFiles(const qm::OutputStyle& style) {
  return std::string(style.summary) + " (" + qm::classFilesText(style) + " per class)";
}

// Every style with the files of one class, joined as prose.
std::string prose() {
  const auto styles = qm::outputStyles();
  std::string text;
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (i > 0) text += i + 1 == styles.size() ? " or " : ", ";
    text += withFiles(styles[i]);
  }
  return text;
}

// Every style with the files of one class, a line each, as a list in a
// Debian package's description.
std::string lines() {
  std::string text;
  for (const qm::OutputStyle& style : qm::outputStyles()) {
    if (!text.empty()) text += '\n';
    text += " - " + withFiles(style);
  }
  return text;
}

std::string optionSynopsis() {
  std::string text;
  for (const qm::ConversionOption& option : qm::conversionOptions()) {
    if (!text.empty()) text += '\n';
    if (option.valueName.empty())
      text += ".RB [ \\-\\-" + roff(option.flag) + " ]";
    else
      text += ".RB [ \\-\\-" + roff(option.flag) + "\n.IR " + std::string(option.valueName) + " ]";
  }
  return text;
}

std::string optionItems() {
  std::string text;
  for (const qm::ConversionOption& option : qm::conversionOptions()) {
    if (!text.empty()) text += '\n';
    std::string help(option.help);
    for (char& c : help)
      if (c == '\n') c = ' ';
    text += option.valueName.empty()
                ? ".TP\n.B \\-\\-" + roff(option.flag) + "\n" + roff(help)
                : ".TP\n.BI \\-\\-" + roff(option.flag) + " \" " + std::string(option.valueName) + "\"\n" + roff(help);
  }
  return text;
}

std::string optionWords() {
  std::string text;
  for (const qm::ConversionOption& option : qm::conversionOptions()) {
    if (!text.empty()) text += ' ';
    text += "--" + std::string(option.flag);
  }
  return text;
}

void replaceAll(std::string& text, std::string_view mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: style_docs TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && !in.eof()) {
    std::cerr << "style_docs: cannot read " << argv[1] << "\n";
    return 1;
  }
  replaceAll(text, "%STYLE_SYNOPSIS%", synopsis());
  replaceAll(text, "%STYLE_ITEMS%", items());
  replaceAll(text, "%STYLE_WORDS%", words());
  replaceAll(text, "%STYLE_PROSE_ROFF%", roff(prose()));
  replaceAll(text, "%STYLE_PROSE%", prose());
  replaceAll(text, "%STYLE_LINES%", lines());
  replaceAll(text, "%OPTION_SYNOPSIS%", optionSynopsis());
  replaceAll(text, "%OPTION_ITEMS%", optionItems());
  replaceAll(text, "%OPTION_WORDS%", optionWords());
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
