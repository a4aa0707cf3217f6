// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/input_files.h"

#include <algorithm>
#include <string_view>

#include "run/failure_text.h"

namespace qm {
namespace {

// Turns the command's paths into inputs and a matching list of texts, whose callbacks open a file
// only when the run feeds it. check has to come before the first feed: it opens input 0 and leaves
// it in current_, which feed then uses as it stands. One stream lives at a time, and failureText
// takes line and column from it.
bool holdsJsonLines(const std::optional<std::string>& path) {
  return path && (path->ends_with(".jsonl") || path->ends_with(".ndjson"));
}

}  // namespace

InputFiles::InputFiles(const std::vector<std::string>& paths, bool jsonLines) {
  if (paths.empty()) inputs_.push_back({std::nullopt, jsonLines ? JsonTextForm::Lines : JsonTextForm::Document, {}});
  for (const std::string& path : paths) {
    std::optional<std::string> file;
    // "-" and an empty path become an input without a path, so the code after this tests only
    // whether path is set.
    if (!InputStream::isStandardInput(path)) file = path;
    inputs_.push_back({file, jsonLines || holdsJsonLines(file) ? JsonTextForm::Lines : JsonTextForm::Document, {}});
  }
  // Each callback keeps `this` and an index, so the object must stay where it is while its texts
  // are in use.
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    texts_.push_back({[this, i](JsonReader& reader) { return feed(i, reader); }, inputs_[i].form});
  samples_ = readsSamples(texts_);
}

InputFiles::~InputFiles() = default;

std::optional<std::string> InputFiles::check() {
  const auto fromStdin = std::count_if(inputs_.begin(), inputs_.end(), [](const Input& i) { return !i.path; });
  if (fromStdin > 1) return std::string("standard input (-) given more than once");
  // Starts at 1 because the first input is really opened below, which tells more than a lookup.
  for (std::size_t i = 1; i < inputs_.size(); ++i)
    if (inputs_[i].path)
      if (auto failure = InputStream::check(*inputs_[i].path, inputs_[i].checked)) return failure;
  current_ = std::make_unique<InputStream>();
  currentIndex_ = 0;
  return current_->open(inputs_.front().path);
}

bool InputFiles::feed(std::size_t index, JsonReader& reader) {
  if (index != currentIndex_) {
    // The file before is closed before the next one opens.
    current_.reset();
    current_ = std::make_unique<InputStream>();
    currentIndex_ = index;
    if (auto failure = current_->open(inputs_[index].path, &inputs_[index].checked)) {
      readError_ = std::move(failure);
      return false;
    }
  }
  // True also when the reader gave up on the text: false means only that reading failed, and
  // readError_ then says why.
  if (current_->feed(reader)) return true;
  readError_ = current_->readError();
  return false;
}

std::string InputFiles::failureText(const JsonParseError& error) const {
  // Only the text read last can tell a line and a column; an earlier one
  // (all samples read, and none holding an object) gives its byte.
  const std::optional<TextPosition> position =
      current_ && error.text == currentIndex_ ? current_->positionOf(error.offset) : std::nullopt;
  std::string text = position ? qm::failureText(*position, error.reason, TextLanguage::English)
                              : "byte " + std::to_string(error.offset) + ": " + reasonText(error.reason, TextLanguage::English);
  if (!samples_ || error.text >= inputs_.size()) return text;
  const Input& input = inputs_[error.text];
  return (input.path ? *input.path : std::string("standard input")) + ": " + text;
}

}  // namespace qm
