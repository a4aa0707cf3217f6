// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "generate/style_writer.h"
#include "model/options.h"

namespace qm {

// The table of output styles. Every place that offers or applies a style
// (the run, the command line's options and help, the window's pop-up
// button and About box, the web page, the manual pages, the metainfo and
// the shell completion) reads it, so a new style is one row and its writer.

// Every style, the default first.
std::span<const OutputStyle> outputStyles();
const OutputStyle& defaultOutputStyle();
// The style of this --style id, or null.
const OutputStyle* findOutputStyle(std::string_view id);

// The ids for a help text, "objc (default), swift or codable", or for a
// message, "objc, swift or codable".
std::string styleIdList(bool markDefault = true);

// The styles' summaries for prose, "Objective-C with MJExtension, Swift
// with HandyJSON or Swift with Codable".
std::string styleSummaryList();

// The same in Chinese, of the labels: "Objective-C (MJExtension)、Swift
// (HandyJSON) 或 Swift (Codable)".
std::string styleLabelListChinese();

// The files of one class of the style for prose: "a .h and a .m file",
// "a .swift file".
std::string classFilesText(const OutputStyle& style);

// The user's options with those the style always works with.
inline Options optionsFor(const OutputStyle& style, const Options& chosen) { return chosen | style.implied; }

}  // namespace qm
