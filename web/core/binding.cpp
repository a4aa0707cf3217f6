// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly face of the conversion run, for the page's worker. It
// tells what the core offers, gathers a run's inputs from a request, hands
// the run the text piece by piece as the worker encodes it into the
// module's memory, and returns what the run gave; everything else is the
// run's. It also formats a text (格式化), and tells whether the result
// would suit the editor. Requests and answers are JSON records, each with the version of
// their format; the files' bytes go beside the answer, in one buffer that
// the worker hands on to the page without reading it.
#include <emscripten.h>

#include <array>
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "generate/warning_text.h"
#include "output/memory_sink.h"
#include "output/settings_files.h"
#include "run/conversion_options.h"
#include "run/conversion_run.h"
#include "run/failure_text.h"
#include "run/json_format.h"
#include "run/json_text.h"
#include "run/output_style.h"
#include "run/saved_choices.h"

namespace {

using namespace qm;
namespace json = boost::json;

// The version of the records below. The page's bundle takes it from this
// line (web/build.mjs), and the worker and the page refuse a record of
// another, so that a core and a page built apart never misread each other;
// it changes with every change to the records' fields.
constexpr int kWireVersion = 4;

// The worker writes the next piece of the text at `buffer` and returns its
// size: 0 at the end, -1 when the text cannot be had.
EM_JS(int, qm_read_piece, (char* buffer, int capacity), { return Module["readPiece"](buffer, capacity); });

// Up to 64 Ki UTF-16 units a piece, each at most 3 bytes of UTF-8: a piece
// that stays in the cache while the reader reads it.
constexpr std::size_t kPieceCapacity = 3 * 64 * 1024;

struct Session {
  // The last pieces stay whole while a failure's place is told in them.
  std::array<std::vector<char>, TextPositionCounter::kKeptPieces + 1> pieces;
  std::string request;
  std::string record;  // the last answer, JSON
  std::string bytes;   // the files of the last run one after another, or a formatted text
};

// The whole text, which formatting needs at once, read piece by piece as a
// run reads it; nothing when it cannot be had.
std::optional<std::string> wholeText(Session& session) {
  std::string text;
  std::vector<char>& buffer = session.pieces[0];
  for (;;) {
    const int size = qm_read_piece(buffer.data(), static_cast<int>(buffer.size()));
    if (size < 0) return std::nullopt;
    if (size == 0) return text;
    text.append(buffer.data(), static_cast<std::size_t>(size));
  }
}

// Where and why the text fails, as the page shows it under the text.
json::object failureRecord(const JsonParseError& failure, const TextPosition& position) {
  return {
      {"offset", failure.offset},
      {"line", position.line},
      {"column", position.column},
      {"reason", reasonText(failure.reason, TextLanguage::Chinese)},
      {"message", failureText(position, failure.reason, TextLanguage::Chinese)},
  };
}

// The language a file is coloured by, as the page names its modes.
std::string_view languageId(CodeLanguage language) {
  switch (language) {
    case CodeLanguage::ObjectiveC: return "objc";
    case CodeLanguage::Swift: return "swift";
  }
  return {};
}

std::string_view resultId(SaveResult result) {
  switch (result) {
    case SaveResult::Written: return "written";
    case SaveResult::Skipped: return "skipped";
    case SaveResult::Failed: return "failed";
  }
  return {};
}

// The names of the user's flags in `options`. StrictTypes, which only a
// style implies, is no user's option and has no name.
json::array optionNames(const Options& options, Option except) {
  json::array names;
  for (const ConversionOption& option : conversionOptions())
    if (option.option && *option.option != except && options.has(*option.option)) names.emplace_back(option.name);
  return names;
}

std::string_view kindId(OptionKind kind) {
  switch (kind) {
    case OptionKind::Flag: return "flag";
    case OptionKind::Choices: return "choices";
    case OptionKind::Text: return "text";
  }
  return {};
}

json::object describe() {
  json::array styles;
  for (const OutputStyle& style : outputStyles()) {
    json::array files;
    for (const StyleFile& file : style.files)
      files.emplace_back(json::object{{"extension", file.extension}, {"language", languageId(file.language)}});
    styles.emplace_back(json::object{
        {"id", style.id},
        {"label", style.label},
        {"summary", style.summary},
        {"isDefault", &style == &defaultOutputStyle()},
        {"files", std::move(files)},
        // What a run in the style works with, whatever the user chose.
        {"implied", optionNames(style.implied, Option::StrictTypes)},
    });
  }
  json::array options;
  for (const ConversionOption& option : conversionOptions()) {
    json::array choices;
    for (const OptionChoice& choice : option.choices) choices.emplace_back(choice.word);
    std::string_view group;
    for (const OptionGroupText& text : optionGroups())
      if (text.group == option.group) group = text.id;
    options.emplace_back(json::object{
        {"name", option.name},
        {"cliName", "--" + std::string(option.flag)},
        {"label", option.label},
        {"hint", option.hint},
        {"help", option.help},
        {"kind", kindId(option.kind)},
        {"group", group},
        // A list's words, a text's or a list's name in the help.
        {"choices", std::move(choices)},
        {"valueName", option.valueName},
        // What turning it on turns on too.
        {"implies", option.option ? optionNames(Options{*option.option}, *option.option) : json::array()},
    });
  }
  json::array groups;
  for (const OptionGroupText& group : optionGroups())
    groups.emplace_back(json::object{{"id", group.id}, {"label", group.label}, {"heading", group.heading}});
  return {
      {"version", kWireVersion},
      {"styles", std::move(styles)},
      {"options", std::move(options)},
      {"groups", std::move(groups)},
      // The sizes above which the page's editor gives a text to the
      // large-text view, or shows it without colours, as the window does.
      {"editor",
       {{"textBytes", kEditorLimits.textBytes},
        {"lineBytes", kEditorLimits.lineBytes},
        {"colourBytes", kEditorLimits.colourBytes}}},
      // The most of a settings file the page hands the core: one byte
      // more than a settings file may hold, so that the core tells a
      // larger one for what it is.
      {"settingsBytes", kSettingsFileLimit + 1},
  };
}

// The answer to a settings file's text: { version, choices, text, error }.
// The choices are every one the file gives, the others at their defaults,
// as an object of the file's own format (the page sets every control from
// it), and the text the file's as the core writes it; or error: { line,
// column, message, cliMessage } where the file cannot be used: the
// message names the file (`name`, when there is one) in Chinese, and
// cliMessage is the command line's words after the file's name.
json::object choicesAnswer(std::string_view text, std::string_view name) {
  json::object answer{{"version", kWireVersion}, {"choices", nullptr}, {"text", nullptr}, {"error", nullptr}};
  if (text.size() > kSettingsFileLimit) {
    answer["error"] = json::object{{"line", 0}, {"column", 0}, {"message", settingsTooLargeText(name)},
                                   {"cliMessage", kSettingsTooLarge}};
    return answer;
  }
  const ChoicesRead read = readSavedChoices(text);
  if (const auto* problem = std::get_if<ChoicesProblem>(&read)) {
    answer["error"] = json::object{
        {"line", problem->position.line},
        {"column", problem->position.column},
        {"message", name.empty() ? problemText(*problem, TextLanguage::Chinese)
                                 : fileProblemText(name, *problem, TextLanguage::Chinese)},
        {"cliMessage", problemText(*problem, TextLanguage::English)},
    };
    return answer;
  }
  const std::string written = savedChoicesText(completed(std::get<SavedChoices>(read)));
  answer["choices"] = json::parse(written);
  answer["text"] = written;
  return answer;
}

// A run's inputs as the request gives them; the texts point into the
// parsed request.
struct Request {
  ConversionInput input;
  std::string_view folderUrl;
  bool dropByteOrderMark = false;
};

// Reads { version, className, prefix, style, folderUrl, options: [names
// of the flags that are on], values: { name: [words] of a list, or text },
// date: { year, month, day }, dropByteOrderMark } into `request`; the
// reason the request is refused, if it is.
std::optional<std::string> readRequest(const json::value& parsed, Request& request) {
  const json::object* fields = parsed.if_object();
  if (!fields) return "the request is not a JSON object";
  const json::value* version = fields->if_contains("version");
  if (!version || !version->is_int64() || version->get_int64() != kWireVersion)
    return "the request is not of version " + std::to_string(kWireVersion) + " of the core's records";
  const auto text = [fields](std::string_view key, std::string_view& into) {
    const json::value* value = fields->if_contains(key);
    if (!value || !value->is_string()) return false;
    into = value->get_string();
    return true;
  };
  std::string_view styleId;
  if (!text("className", request.input.className) || !text("prefix", request.input.prefix) ||
      !text("style", styleId) || !text("folderUrl", request.folderUrl))
    return "the request lacks a text of className, prefix, style or folderUrl";
  request.input.settings.style = findOutputStyle(styleId);
  if (!request.input.settings.style) return "this core knows no style \"" + std::string(styleId) + "\"";
  const json::value* names = fields->if_contains("options");
  if (!names || !names->is_array()) return "the request's options are not a list";
  for (const json::value& name : names->get_array()) {
    const ConversionOption* found = name.is_string() ? findConversionOption(name.get_string()) : nullptr;
    if (!found || found->kind != OptionKind::Flag) return "this core knows no flag " + json::serialize(name);
    request.input.settings.options.add(*found->option);
  }
  if (const json::value* values = fields->if_contains("values")) {
    if (!values->is_object()) return "the request's values are not an object";
    for (const auto& [name, value] : values->get_object()) {
      const ConversionOption* found = findConversionOption(name);
      if (!found) return "this core knows no option " + json::serialize(json::string(name));
      if (found->kind == OptionKind::Text && value.is_string()) {
        request.input.settings.*found->text = std::string(value.get_string());
      } else if (found->kind == OptionKind::Choices && value.is_array()) {
        for (const json::value& word : value.get_array())
          if (!word.is_string() || setChoices(*found, word.get_string(), request.input.settings.options))
            return "the option " + std::string(name) + " takes none of " + json::serialize(word);
      } else {
        return "the option " + std::string(name) + " takes no such value";
      }
    }
  }
  if (const json::value* date = fields->if_contains("date")) {
    const json::object* day = date->if_object();
    const auto number = [day](std::string_view key) -> std::int64_t {
      const json::value* value = day ? day->if_contains(key) : nullptr;
      return value && value->is_int64() ? value->get_int64() : 0;
    };
    request.input.date = {static_cast<int>(number("year")), static_cast<unsigned>(number("month")),
                          static_cast<unsigned>(number("day"))};
  }
  const json::value* drop = fields->if_contains("dropByteOrderMark");
  if (!drop || !drop->is_bool()) return "the request's dropByteOrderMark is not true or false";
  request.dropByteOrderMark = drop->get_bool();
  return std::nullopt;
}

// The answer to a run: its lines, its files (each file's bytes at `offset`
// in the session's buffer), where the text fails, and its warnings.
json::object answer(const ConversionOutcome& outcome, const std::vector<std::string>& lines, const MemorySink& sink,
                    const OutputStyle& style, const JsonPieceFeed& feed, std::string& bytes) {
  json::array files;
  for (const CollectedFile& file : sink.files()) {
    const bool written = file.result == SaveResult::Written;
    files.emplace_back(json::object{
        {"name", file.name},
        {"result", resultId(file.result)},
        {"language", languageId(style.fileOf(file.name).language)},
        {"offset", bytes.size()},
        {"length", written ? file.text.size() : 0},
    });
    if (written) bytes += file.text;
  }
  json::value error = nullptr;
  if (outcome.parseError) {
    const JsonParseError& parseError = *outcome.parseError;
    error = failureRecord(parseError, feed.positionOf(parseError.offset).value_or(TextPosition{0, 0}));
  }
  json::array warnings;
  const auto warn = [&warnings](const auto& warning) {
    warnings.emplace_back(json::object{{"text", warningText(warning, TextLanguage::Chinese)},
                                       {"line", warningText(warning, TextLanguage::English)}});
  };
  for (const NameWarning& warning : outcome.nameWarnings) warn(warning);
  for (const TypeWarning& warning : outcome.typeWarnings) warn(warning);
  return {
      {"version", kWireVersion},
      {"completed", outcome.completed},
      {"allWritten", outcome.allWritten},
      {"lines", json::value_from(lines)},
      {"files", std::move(files)},
      {"error", std::move(error)},
      {"warningTitle", warningTitle(outcome.nameWarnings, outcome.typeWarnings)},
      {"warnings", std::move(warnings)},
  };
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* qm_session_new() {
  auto* session = new Session;
  for (std::vector<char>& piece : session->pieces) piece.resize(kPieceCapacity);
  return session;
}

// Room for a request of `size` bytes of UTF-8, which the worker fills
// before qm_convert.
EMSCRIPTEN_KEEPALIVE char* qm_request_buffer(Session* session, std::size_t size) {
  session->request.resize(size);
  return session->request.data();
}

EMSCRIPTEN_KEEPALIVE const char* qm_record_data(Session* session) { return session->record.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t qm_record_size(Session* session) { return session->record.size(); }
EMSCRIPTEN_KEEPALIVE const char* qm_bytes_data(Session* session) { return session->bytes.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t qm_bytes_size(Session* session) { return session->bytes.size(); }

// What the page offers: { version, styles: [{ id, label, summary,
// isDefault, files: [{ extension, language }], implied: [option names] }],
// options: [{ name, cliName, label, hint, help, implies }], editor:
// { textBytes, lineBytes, colourBytes }, settingsBytes }.
EMSCRIPTEN_KEEPALIVE void qm_describe(Session* session) {
  session->record = json::serialize(describe());
  session->bytes.clear();
}

// Runs one conversion on the request. The answer is { version, completed,
// allWritten, lines, files: [{ name, result, language, offset, length }],
// error, warningTitle, warnings: [{ text, line }] }, or { version,
// refused: why } for a request this core cannot run.
EMSCRIPTEN_KEEPALIVE void qm_convert(Session* session) {
  session->bytes.clear();
  std::error_code parseFailure;
  const json::value parsed = json::parse(session->request, parseFailure);
  Request request;
  const std::optional<std::string> refused =
      parseFailure ? "the request is not JSON: " + parseFailure.message() : readRequest(parsed, request);
  if (refused) {
    session->record = json::serialize(json::object{{"version", kWireVersion}, {"refused", *refused}});
    return;
  }

  JsonPieceFeed feed(request.dropByteOrderMark);
  request.input.json = [session, &feed](JsonReader& reader) {
    for (std::size_t n = 0;; ++n) {
      std::vector<char>& buffer = session->pieces[n % session->pieces.size()];
      const int size = qm_read_piece(buffer.data(), static_cast<int>(buffer.size()));
      if (size < 0) return false;
      if (!feed.feed(reader, std::string_view(buffer.data(), static_cast<std::size_t>(size))) || size == 0) return true;
    }
  };

  MemorySink sink{std::string(request.folderUrl)};
  ClassRegistry registry;
  LineConsole console;
  const ConversionOutcome outcome = runConversion(request.input, sink, registry, console);
  session->record =
      json::serialize(answer(outcome, console.lines, sink, *request.input.settings.style, feed, session->bytes));
}

// Formats the text (格式化) with the caret of the request { version,
// caret: a byte offset }. The answer is { version, error, caret } with the
// formatted text in the session's bytes, or { version, refused: why }.
EMSCRIPTEN_KEEPALIVE void qm_format(Session* session) {
  session->bytes.clear();
  std::error_code parseFailure;
  const json::value parsed = json::parse(session->request, parseFailure);
  const json::object* fields = parseFailure ? nullptr : parsed.if_object();
  const json::value* version = fields ? fields->if_contains("version") : nullptr;
  const json::value* caret = fields ? fields->if_contains("caret") : nullptr;
  const auto refuse = [session](std::string why) {
    session->record = json::serialize(json::object{{"version", kWireVersion}, {"refused", std::move(why)}});
  };
  if (!version || !version->is_int64() || version->get_int64() != kWireVersion)
    return refuse("the request is not of version " + std::to_string(kWireVersion) + " of the core's records");
  if (!caret || !caret->is_int64() || caret->get_int64() < 0) return refuse("the request's caret is not a byte offset");
  const std::optional<std::string> text = wholeText(*session);
  if (!text) return refuse("the text could not be read");
  JsonFormatResult result = formatJson(*text, static_cast<std::uint64_t>(caret->get_int64()));
  if (const auto* failure = std::get_if<JsonParseError>(&result)) {
    session->record = json::serialize(json::object{{"version", kWireVersion},
                                                   {"error", failureRecord(*failure, positionOf(*text, failure->offset))},
                                                   {"caret", 0}});
    return;
  }
  FormattedJson& formatted = std::get<FormattedJson>(result);
  session->bytes = std::move(formatted.text);
  session->record =
      json::serialize(json::object{{"version", kWireVersion}, {"error", nullptr}, {"caret", formatted.caret}});
}

// Whether the formatted text would suit the editor: { version, suitsEditor },
// or { version, refused: why }.
// The text is read a piece at a time and kept nowhere, and no further
// than the result is known to be too large.
EMSCRIPTEN_KEEPALIVE void qm_format_suits_editor(Session* session) {
  session->bytes.clear();
  FormattedShape shape;
  std::vector<char>& buffer = session->pieces[0];
  for (;;) {
    const int size = qm_read_piece(buffer.data(), static_cast<int>(buffer.size()));
    if (size < 0) {
      session->record = json::serialize(json::object{{"version", kWireVersion}, {"refused", "the text could not be read"}});
      return;
    }
    if (size == 0 || !shape.feed(std::string_view(buffer.data(), static_cast<std::size_t>(size)))) break;
  }
  session->record = json::serialize(json::object{{"version", kWireVersion}, {"suitsEditor", shape.suitsEditor()}});
}

// Reads a settings file's text, fed as a run's text is, with the request
// { version, name }; the answer is choicesAnswer's, or { version, refused }.
EMSCRIPTEN_KEEPALIVE void qm_read_choices(Session* session) {
  session->bytes.clear();
  std::error_code parseFailure;
  const json::value parsed = json::parse(session->request, parseFailure);
  const json::object* fields = parseFailure ? nullptr : parsed.if_object();
  const json::value* version = fields ? fields->if_contains("version") : nullptr;
  const json::value* name = fields ? fields->if_contains("name") : nullptr;
  if (!version || !version->is_int64() || version->get_int64() != kWireVersion || !name || !name->is_string()) {
    session->record = json::serialize(json::object{
        {"version", kWireVersion},
        {"refused", "the request is not a record { version " + std::to_string(kWireVersion) + ", name }"}});
    return;
  }
  // The text whole, as far as a settings file goes and one byte beyond.
  std::string text;
  std::vector<char>& buffer = session->pieces[0];
  for (;;) {
    const int size = qm_read_piece(buffer.data(), static_cast<int>(buffer.size()));
    if (size <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(size));
    if (text.size() > kSettingsFileLimit) break;
  }
  session->record = json::serialize(choicesAnswer(text, std::string_view(name->get_string())));
}

}  // extern "C"
