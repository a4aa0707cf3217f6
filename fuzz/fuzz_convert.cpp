// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through the conversion run every front end uses, into the
// in-memory sink, under the style and options the input chooses, with the
// text fed twice: whole, and in pieces cut where the input says. The two
// runs must agree on every console line, every file's name, text and
// result, every warning, and a failure's offset and reason. A padded text
// is also run without its padding: white space in front moves the reader's
// block bounds and must not change whether it parses or what files it
// gives. With QM_FUZZ_BLOCK_BOUNDS set in the environment, a failure's
// reason and offset (moved by the padding) must not change either; that
// still fails for a lone surrogate escape and for a valid non-ASCII byte
// outside strings that a block bound cuts, so it is off by default. Every
// completed run's registry must hold its invariants, the document read with
// every element must fit it, and its names, chosen anew, must all be usable.
// Formatting the text (格式化) must fail exactly where the reader fails, and
// otherwise keep every token and give a text that formats to itself.
// The text is also read as a settings file: read, its written text reads
// back to the same choices; refused, at a place within the text.
// A text that is an object is read as samples too (see checkSamples).
//
// Layout of an input:
//   byte 0   bit 0: with bits 2-3 of byte 2, the style (an index into the
//            table of styles)
//            bits 1-3: how many cut bytes follow the header (0 to 7)
//            bit 4: two bytes of padding length follow the header
//            bit 5: keep writing pieces after the reader has said no
//            bit 6: all elements; bit 7: merged classes
//   byte 1   bits 0-2: class name length; bit 3: idiomatic names;
//            bit 4: valid names
//   byte 2   bits 0-1: prefix length; bits 2-3: the style's higher bits
//   [2 bytes] padding: that many spaces go in front of the text, so that the
//            reader's own block bounds fall anywhere inside it
//   [n bytes] cut bytes, used in turn: bits 0-5 plus one give a piece's
//            length, bit 6 puts an empty piece before it; with none, every
//            piece is one byte
//   then the class name, the prefix and the JSON text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "generate/name_check.h"
#include "generate/valid_names.h"
#include "model/class_merge.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/memory_sink.h"
#include "run/conversion_run.h"
#include "run/conversion_options.h"
#include "run/json_format.h"
#include "run/json_text.h"
#include "run/output_style.h"
#include "run/saved_choices.h"
#include "run/trim.h"
#include "output/file_url.h"
#include "tests/support/json_tokens.h"
#include "tests/support/model_fit.h"

namespace {

// A broken invariant stops the fuzzer, naming the line that found it.
void check(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_convert: the check at line %d failed\n", line);
  std::abort();
}

void checkInvariants(const qm::ClassRegistry& fileMap, const std::string& rootKey, const qm::Options& options) {
  check(!fileMap.empty());
  check(fileMap.front().key == rootKey && fileMap.front().parent.empty());
  for (const qm::ClassModel& model : fileMap) {
    check(fileMap.find(model.name) == &model);
    check(&model == &fileMap.front() || fileMap.contains(model.parent));
    std::set<std::string_view> keys;
    for (const qm::Property& property : model.properties) {
      check(keys.insert(property.key).second);
      if (const std::string* name = qm::classNameIn(property.type))
        check(fileMap.contains(*name));
      // Only all elements read can find kinds that clash.
      check(options.has(qm::Option::AllElements) || property.mixedKinds.empty());
      // Only strict types note null elements, and never beside "any",
      // which holds null itself.
      for (auto* list = std::get_if<qm::ListType>(&property.type); list;
           list = std::get_if<qm::ListType>(&*list->item))
        check(!list->nullableItems || (options.has(qm::Option::AllElements) && options.has(qm::Option::StrictTypes) &&
                                       !std::holds_alternative<qm::IdType>(*list->item)));
    }
  }
  // Merged once, no two classes are left of one shape.
  if (options.has(qm::Option::MergeClasses)) {
    qm::ClassRegistry again = fileMap;
    qm::mergeClasses(again);
    check(again.size() == fileMap.size());
  }
}

// The names of the valid-names mode: every one usable and none twice; and
// when the default names are all usable, they are the ones chosen.
void checkValidNames(const qm::ClassRegistry& fileMap, qm::NameLanguage language, const std::string& rootKey,
                     const qm::Options& options) {
  const qm::Namer namer(language, options);
  const qm::ValidNames names(fileMap, language, options);
  // Idiomatic names are chosen anew, usable or not.
  const bool allUsable =
      !options.has(qm::Option::IdiomaticNames) && qm::findUnusableNames(fileMap, language, rootKey, options).empty();
  std::set<std::string> classes;
  for (const qm::ClassModel& model : fileMap) {
    const qm::NamedClass& named = names.of(model);
    check(!namer.checkClassName(named.className));
    check(classes.insert(named.className).second);
    if (allUsable) check(named.className == model.name);
    check(named.properties.size() == model.properties.size());
    std::set<std::string> clashKeys;
    std::set<std::string> declared;  // for Objective-C's instance variables
    for (std::size_t i = 0; i < named.properties.size(); ++i) {
      std::string bare = named.properties[i].text;
      const bool escaped = bare.size() > 2 && bare.front() == '`' && bare.back() == '`';
      if (escaped) bare = bare.substr(1, bare.size() - 2);
      const auto issue = namer.checkPropertyName(bare, qm::holdsObject(model.properties[i].type));
      check(escaped ? issue && issue->problem == qm::NameProblem::Keyword : !issue);
      check(clashKeys.insert(namer.clashKey(bare)).second);
      check(!bare.starts_with('_') || !declared.contains(bare.substr(1)) || !namer.isIvarOf(bare, bare.substr(1)));
      declared.insert(bare);
    }
  }
}

// The input's fields, as the layout above gives them.
struct Input {
  qm::ConversionSettings settings;
  bool writeAfterFailure = false;
  std::string_view cuts;
  std::string className;
  std::string prefix;
  std::string text;  // the padding and the JSON text
  std::size_t padding = 0;
};

bool take(std::string_view& rest, std::size_t n, std::string_view& out) {
  if (rest.size() < n) return false;
  out = rest.substr(0, n);
  rest.remove_prefix(n);
  return true;
}

// The header bits of the options, in the order of the run's table of
// options (see the layout above).
struct OptionBit {
  std::size_t byte;
  unsigned char mask;
};
constexpr OptionBit kOptionBits[] = {{1, 0x10}, {0, 0x40}, {0, 0x80}, {1, 0x08}};

bool split(const std::uint8_t* data, std::size_t size, Input& input) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view header;
  if (!take(rest, 3, header)) return false;
  const auto flags = static_cast<unsigned char>(header[0]);
  const auto styles = qm::outputStyles();
  const std::size_t styleIndex = (flags & 1) | (static_cast<unsigned char>(header[2]) >> 1 & 6);
  input.settings.style = &styles[styleIndex % styles.size()];
  input.writeAfterFailure = flags & 0x20;
  for (std::size_t i = 0; i < qm::conversionOptions().size() && i < std::size(kOptionBits); ++i)
    if (static_cast<unsigned char>(header[kOptionBits[i].byte]) & kOptionBits[i].mask)
      input.settings.options.add(*qm::conversionOptions()[i].option);
  if (flags & 0x10) {
    std::string_view padding;
    if (!take(rest, 2, padding)) return false;
    input.padding = static_cast<std::size_t>(static_cast<unsigned char>(padding[0])) << 8 |
                    static_cast<unsigned char>(padding[1]);
  }
  if (!take(rest, std::min<std::size_t>((flags >> 1) & 7, rest.size()), input.cuts)) return false;
  std::string_view field;
  take(rest, std::min<std::size_t>(static_cast<unsigned char>(header[1]) % 8, rest.size()), field);
  input.className = field.empty() ? "Root" : std::string(field);
  take(rest, std::min<std::size_t>(static_cast<unsigned char>(header[2]) % 4, rest.size()), field);
  input.prefix = std::string(field);
  input.text.assign(input.padding, ' ');
  input.text += rest;
  return true;
}

// The text into the run's reader in pieces: the padding whole, then pieces
// whose lengths the cut bytes give.
bool feedInPieces(const Input& input, qm::JsonReader& reader, bool& refused) {
  std::string_view rest = input.text;
  bool accepted = reader.write(rest.substr(0, input.padding));
  rest.remove_prefix(input.padding);
  for (std::size_t turn = 0; !rest.empty() && (accepted || input.writeAfterFailure); ++turn) {
    std::size_t length = 1;
    if (!input.cuts.empty()) {
      const auto cut = static_cast<unsigned char>(input.cuts[turn % input.cuts.size()]);
      if (cut & 0x40) accepted = reader.write({}) && accepted;
      length = std::min<std::size_t>((cut & 0x3F) + 1, rest.size());
    }
    // Once the reader has said no, it keeps saying no.
    const bool now = reader.write(rest.substr(0, length));
    check(accepted || !now);
    accepted = now;
    rest.remove_prefix(length);
  }
  refused = !accepted;
  return true;
}

// What one run gave.
struct Run {
  qm::ConversionOutcome outcome;
  std::vector<std::string> lines;
  std::vector<qm::CollectedFile> files;
  qm::ClassRegistry fileMap;
};

Run runWith(const qm::ConversionInput& in) {
  qm::MemorySink sink;
  qm::LineConsole console;
  Run result;
  result.outcome = qm::runConversion(in, sink, result.fileMap, console);
  result.lines = std::move(console.lines);
  result.files = sink.takeFiles();
  return result;
}

qm::ConversionInput inputOf(const Input& input, std::string_view className) {
  qm::ConversionInput in;
  in.className = className;
  in.prefix = input.prefix;
  in.settings = input.settings;
  return in;
}

Run run(const Input& input, std::string_view className, const qm::JsonFeed& feed) {
  qm::ConversionInput in = inputOf(input, className);
  in.json = feed;
  return runWith(in);
}

void checkSettingsFile(std::string_view text) {
  const qm::ChoicesRead read = qm::readSavedChoices(text);
  if (const auto* problem = std::get_if<qm::ChoicesProblem>(&read)) {
    check(problem->position.line >= 1 && problem->position.line <= text.size() + 1);
    check(!qm::problemText(*problem, qm::TextLanguage::English).empty());
    return;
  }
  const qm::SavedChoices& choices = std::get<qm::SavedChoices>(read);
  const qm::ChoicesRead again = qm::readSavedChoices(qm::savedChoicesText(choices));
  check(std::holds_alternative<qm::SavedChoices>(again) && std::get<qm::SavedChoices>(again) == choices);
}

void checkSameRun(const Run& a, const Run& b) {
  check(a.lines == b.lines);
  check(a.outcome.completed == b.outcome.completed && a.outcome.allWritten == b.outcome.allWritten);
  check(a.outcome.skipped == b.outcome.skipped);
  check(a.outcome.nameWarnings == b.outcome.nameWarnings);
  check(a.outcome.typeWarnings == b.outcome.typeWarnings);
  check(a.files.size() == b.files.size());
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    check(a.files[i].name == b.files[i].name);
    check(a.files[i].text == b.files[i].text);
    check(a.files[i].result == b.files[i].result);
  }
}

// Formatting refuses what the reader refuses, with the reader's failure;
// what it lays out keeps every token, stays as it is when formatted again
// and has the shape FormattedShape tells without making it, from the
// whole text or from its bytes one by one.
void checkFormatting(std::string_view text) {
  const qm::JsonFormatResult formatted = qm::formatJson(text, text.size() / 2);
  const qm::JsonParseResult read = qm::parseJson(text);
  if (const auto* failure = std::get_if<qm::JsonParseError>(&read)) {
    check(std::holds_alternative<qm::JsonParseError>(formatted) && std::get<qm::JsonParseError>(formatted) == *failure);
    return;
  }
  check(std::holds_alternative<qm::FormattedJson>(formatted));
  const qm::FormattedJson& result = std::get<qm::FormattedJson>(formatted);
  check(result.caret <= result.text.size());
  check(qm::testing::tokensOf(result.text) == qm::testing::tokensOf(text));
  const qm::JsonFormatResult again = qm::formatJson(result.text);
  check(std::holds_alternative<qm::FormattedJson>(again) && std::get<qm::FormattedJson>(again).text == result.text);
  const bool suits = qm::suitsEditor(qm::shapeOf(result.text));
  check(qm::formattedSuitsEditor(text) == suits);
  qm::FormattedShape shape;
  for (std::size_t at = 0; at < text.size() && shape.feed(text.substr(at, 1)); ++at) {
  }
  check(shape.suitsEditor() == suits);
}

// A text whose top level is an object, read as samples: twice over as two
// files fed in pieces, and, on one line, as two lines of JSON Lines, gives
// the files of one array holding it twice, read with every element; after
// a first sample that reads, a text that fails as a document fails as the
// second sample at the same place for the same reason.
void checkSamples(const Input& input, const Run& whole) {
  const std::string& text = input.text;
  const std::size_t first = text.find_first_not_of(" \t\n\r");
  if (first == std::string::npos || text[first] != '{') return;
  const qm::JsonFeed inPieces = [&](qm::JsonReader& reader) {
    bool refused = false;
    return feedInPieces(input, reader, refused);
  };
  if (const auto& error = whole.outcome.parseError) {
    if (error->reason == qm::JsonErrorReason::NotAnObject || error->reason == qm::JsonErrorReason::NotObjects) return;
    qm::ConversionInput samples = inputOf(input, input.className);
    samples.samples = {{[](qm::JsonReader& reader) { return reader.write("{}"), true; }, qm::JsonTextForm::Document, {}},
                       {inPieces, qm::JsonTextForm::Document, {}}};
    const Run failed = runWith(samples);
    check(failed.outcome.parseError == (qm::JsonParseError{error->offset, error->reason, 1}));
    return;
  }
  if (!whole.outcome.completed) return;
  qm::ConversionInput array = inputOf(input, input.className);
  array.settings.options.add(qm::Option::AllElements);
  const std::string twice = "[" + text + "," + text + "]";
  array.json = [&](qm::JsonReader& reader) { return reader.write(twice), true; };
  const Run reference = runWith(array);
  qm::ConversionInput files = inputOf(input, input.className);
  files.samples = {{inPieces, qm::JsonTextForm::Document, {}}, {inPieces, qm::JsonTextForm::Document, {}}};
  const Run fromFiles = runWith(files);
  check(fromFiles.outcome.completed);
  // One level more of nesting may be one too many for the array alone.
  if (reference.outcome.completed) checkSameRun(reference, fromFiles);
  if (text.find('\n') != std::string::npos) return;
  qm::ConversionInput lines = inputOf(input, input.className);
  const std::string log = text + "\n" + text;
  lines.samples = {{[&](qm::JsonReader& reader) { return reader.write(log), true; }, qm::JsonTextForm::Lines, {}}};
  checkSameRun(fromFiles, runWith(lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input;
  if (!split(data, size, input)) return 0;
  checkSettingsFile(input.text);

  const Run whole = run(input, input.className, [&](qm::JsonReader& reader) { return reader.write(input.text), true; });
  bool refused = false;
  const Run pieces = run(input, input.className, [&](qm::JsonReader& reader) { return feedInPieces(input, reader, refused); });
  checkSameRun(whole, pieces);
  check(whole.outcome.parseError == pieces.outcome.parseError);
  if (refused) check(pieces.outcome.parseError.has_value());

  const std::string_view unpaddedText = std::string_view(input.text).substr(input.padding);
  if (input.padding > 0) {
    const Run unpadded = run(input, input.className, [&](qm::JsonReader& reader) { return reader.write(unpaddedText), true; });
    check(unpadded.outcome.parseError.has_value() == whole.outcome.parseError.has_value());
    if (!whole.outcome.parseError) {
      checkSameRun(whole, unpadded);
    } else {
      static const bool strictBounds = std::getenv("QM_FUZZ_BLOCK_BOUNDS") != nullptr;
      const qm::JsonParseError& error = *whole.outcome.parseError;
      const qm::JsonParseError& shifted = *unpadded.outcome.parseError;
      if (strictBounds) check(shifted.reason == error.reason && shifted.offset + input.padding == error.offset);
    }
  }

  if (const auto& error = whole.outcome.parseError) check(error->offset <= input.text.size());
  checkFormatting(input.text);
  checkSamples(input, whole);
  if (!whole.outcome.completed) return 0;
  const qm::Options options = qm::optionsFor(*input.settings.style, input.settings.options);
  checkInvariants(whole.fileMap, std::string(qm::trimmed(input.className)), options);
  // Read with every element, the document fits its classes: every key has
  // its property, and every value a place in the property's type.
  if (options.has(qm::Option::AllElements)) check(qm::testing::checkFit(input.text, whole.fileMap, options).problemCount == 0);
  // Every text of a run ends the same way, with one line end or none,
  // never with a blank line; a run never fails a file but for a name no
  // disk takes.
  const auto endsInLine = [](const std::string& text) { return !text.empty() && text.back() == '\n'; };
  for (const qm::CollectedFile& file : whole.files) {
    check(!file.text.empty() && !file.text.ends_with("\n\n"));
    check(endsInLine(file.text) == endsInLine(whole.files.front().text));
    if (file.result == qm::SaveResult::Failed) check(!qm::isPlainName(file.name) || file.name.size() > qm::kMostNameBytes);
  }
  checkValidNames(whole.fileMap, input.settings.style->language, std::string(qm::trimmed(input.className)), options);
  // Names chosen to compile where the default ones all do are the default
  // ones: the files are the same.
  if (input.settings.options.has(qm::Option::ValidNames) && !options.has(qm::Option::IdiomaticNames) &&
      !input.settings.style->implied.has(qm::Option::ValidNames)) {
    Input plain = input;
    plain.settings.options.set(qm::Option::ValidNames, false);
    const Run defaults = run(plain, input.className, [&](qm::JsonReader& reader) { return reader.write(input.text), true; });
    if (defaults.outcome.nameWarnings.empty()) checkSameRun(whole, defaults);
  }
  return 0;
}
