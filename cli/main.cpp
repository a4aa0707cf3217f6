// SPDX-License-Identifier: GPL-3.0-or-later
// quillmorph-cli: the conversion run of the window, for scripts and builds.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "cli/input_files.h"
#include "cli/settings_layers.h"
#include "generate/name_check.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/disk_sink.h"
#include "output/file_system.h"
#include "output/output_folder.h"
#include "output/process_runner.h"
#include "run/conversion_options.h"
#include "run/conversion_run.h"
#include "run/failure_text.h"
#include "run/output_style.h"
#include "run/saved_choices.h"
#include "version.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Console lines go to standard output, one per line, as UTF-8.
class StdoutConsole final : public qm::Console {
 public:
  void appendMessage(std::string_view line) override {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
};

// Lines for standard error, which has no buffer, sent in large writes: a
// document of many unusable keys gives a hundred thousand warnings.
class ErrorLines {
 public:
  ~ErrorLines() { flush(); }
  void add(std::string_view line) {
    text_.append(line).push_back('\n');
    if (text_.size() >= kWriteSize) flush();
  }
  void flush() {
    std::cerr.write(text_.data(), static_cast<std::streamsize>(text_.size())).flush();
    text_.clear();
  }

 private:
  static constexpr std::size_t kWriteSize = std::size_t{1} << 16;
  std::string text_;
};

// The day it is where the user is, for the banners that carry a date.
qm::CivilDate today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  return {local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)};
}

int usageError(const std::string& what) {
  std::cerr << "quillmorph-cli: " << what << " (see quillmorph-cli --help)" << std::endl;
  return kExitUsage;
}

struct Options {
  std::optional<std::string> className;
  std::optional<std::string> prefix;
  std::optional<std::string> style;
  std::optional<std::string> out;
  bool open = false;
  bool noConfig = false;
  // The choices the flags give, the top layer over the settings files'
  // (the style and the prefix are set apart, checked after the parse).
  qm::SavedChoices flags;
  std::vector<std::string> files;
  bool jsonLines = false;
};

// One row of the run's table of options: a flag (--flag=false turns off
// what a settings file turns on), a list of choices (given once with
// commas, or once a word; an empty one chooses none), or a text.
CLI::Option* addOption(CLI::App& app, Options& options, const qm::ConversionOption& option) {
  const std::string flag = "--" + std::string(option.flag);
  const std::string help(option.help);
  qm::SavedChoices& flags = options.flags;
  const auto slot = [](qm::Option chosen) { return static_cast<std::size_t>(chosen); };
  switch (option.kind) {
    case qm::OptionKind::Flag:
      return app
          .add_flag_function(
              flag, [&flags, &option, slot](std::int64_t count) { flags.options[slot(*option.option)] = count > 0; },
              help)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    case qm::OptionKind::Choices:
      return app
          .add_option_function<std::vector<std::string>>(
              flag,
              [&flags, &option, slot](const std::vector<std::string>& lists) {
                qm::Options chosen;
                for (const std::string& words : lists)
                  if (const auto refused = qm::setChoices(option, words, chosen)) throw CLI::ValidationError(*refused);
                for (const qm::OptionChoice& choice : option.choices)
                  flags.options[slot(choice.option)] = chosen.has(choice.option);
              },
              help)
          ->type_name(std::string(option.valueName))
          ->expected(1)
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    case qm::OptionKind::Text:
      return app
          .add_option_function<std::string>(
              flag, [&flags, &option](const std::string& text) { flags.texts[&option] = text; }, help)
          ->type_name(std::string(option.valueName));
  }
  return nullptr;
}

// The options and their help, in the words the manual page uses too.
void describe(CLI::App& app, Options& options) {
  app.description("Turns a sample JSON object into model classes: " + qm::styleSummaryList() +
                  ".\nReads FILE, or standard input when FILE is absent or -. Several FILEs are samples\n"
                  "of one model, read as the elements of one array with --all-elements.");
  app.set_help_flag("-h,--help", "Displays help on commandline options.");
  app.set_help_all_flag("--help-all", "Displays help on every option.");
  app.set_version_flag("-v,--version", "quillmorph-cli " + std::string(qm::kVersion), "Displays version information.");
  app.add_option("--class", options.className, "Root class name (required).")->type_name("NAME");
  app.add_option("--prefix", options.prefix, "Prefix of every class name.")->type_name("TEXT");
  app.add_option("--style", options.style, qm::styleIdList() + ".")->type_name("STYLE");
  app.add_option("--out", options.out,
                 "Write into DIR (created when missing, never emptied) instead\n"
                 "of __ModelResult in the Downloads folder (emptied on every run).")
      ->type_name("DIR");
  app.add_flag("--open", options.open, "Show the folder when done.");
  app.add_flag("--no-config", options.noConfig,
               "Read no settings file: neither the user's nor the project's\n"
               ".quillmorph.json.");
  // The run's options, under the headings the window's and the page's
  // groups have.
  for (const qm::OptionGroupText& group : qm::optionGroups())
    for (const qm::ConversionOption& option : qm::conversionOptions())
      if (option.group == group.group) addOption(app, options, option)->group(std::string(group.heading));
  app.add_flag("--json-lines", options.jsonLines,
               "Read FILE and standard input as JSON Lines, one sample per\n"
               "line, as a file ending in .jsonl or .ndjson always is.");
  app.add_option("FILE", options.files, "The JSON text, or the samples.")->type_name("")->expected(0, -1);
  app.footer(
      "Choices also come from settings files: the user's,\n"
      "$XDG_CONFIG_HOME/quillmorph/settings.json (~/.config/quillmorph/settings.json\n"
      "when unset), and the project's, the .quillmorph.json nearest the output folder\n"
      "(in it or a parent). The project's win over the user's, and the options given\n"
      "here over both; =false turns off a flag a file turns on: --public=false.");
  app.get_formatter()->column_width(20);
  app.allow_extras();
}

}  // namespace

int main(int argc, char* argv[]) {
  CLI::App app{"", "quillmorph-cli"};
  Options options;
  describe(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return kExitDone;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return kExitDone;
  } catch (const CLI::CallForVersion&) {
    std::cout << "quillmorph-cli " << qm::kVersion << std::endl;
    return kExitDone;
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  }
  // Every word left over is an option nobody declared: FILE takes the
  // others.
  if (!app.remaining().empty()) {
    std::string option = app.remaining().front();
    option = option.substr(0, option.find('='));
    return usageError("Unknown option '" + option.substr(option.find_first_not_of('-')) + "'.");
  }

  if (!options.className) return usageError("--class is required");
  if (options.style) {
    options.flags.style = qm::findOutputStyle(*options.style);
    if (!options.flags.style)
      return usageError("--style must be " + qm::styleIdList(false) + ", not \"" + *options.style + "\"");
  }
  options.flags.prefix = options.prefix;
  if (options.out && options.out->empty()) return usageError("--out needs a folder");

  // The output folder is only looked up here, not touched: the project's
  // settings are looked for from it, and a broken settings file ends the
  // command before any folder is emptied or made.
  qm::LocalFileSystem fileSystem;
  std::optional<qm::OutputFolder> folder;
  if (options.out)
    folder.emplace(fileSystem, std::cerr, *options.out);
  else
    folder.emplace(fileSystem, std::cerr);
  qm::SavedChoices choices = options.flags;
  if (!options.noConfig) {
    auto files = qm::readSettingsLayers(folder->fileDir());
    if (const auto* error = std::get_if<std::string>(&files)) {
      std::cerr << "quillmorph-cli: " << *error << std::endl;
      return kExitUsage;
    }
    choices = qm::over(std::get<qm::SavedChoices>(std::move(files)), options.flags);
  }

  qm::InputFiles inputs(options.files, options.jsonLines);
  if (const std::optional<std::string> openError = inputs.check()) {
    std::cerr << "quillmorph-cli: " << *openError << std::endl;
    return kExitUsage;
  }

  // Progress lines of the folder preparation go to standard error, so that
  // standard output carries the console alone.
  qm::DiskSink sink(*folder, options.out ? qm::DiskSink::Preparation::CreateWhenMissing
                                           : qm::DiskSink::Preparation::Recreate);

  qm::ConversionInput input;
  const std::string prefix = qm::prefixOf(choices);
  input.className = *options.className;
  input.prefix = prefix;
  input.samples = inputs.texts();
  input.settings = qm::settingsOf(choices);
  input.date = today();

  qm::ClassRegistry registry;
  StdoutConsole console;
  const qm::ConversionOutcome outcome = qm::runConversion(input, sink, registry, console);
  // The console lines are the run's report: a script that did not get them
  // must not be told that all went well.
  const bool reported = std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (outcome.parseError) std::cerr << "quillmorph-cli: " << inputs.failureText(*outcome.parseError) << '\n';
  {
    // A name that will not compile is the user's to know, not a failed run.
    ErrorLines lines;
    for (const qm::NameWarning& warning : outcome.nameWarnings)
      lines.add(qm::warningText(warning, qm::TextLanguage::English));
    for (const qm::TypeWarning& warning : outcome.typeWarnings)
      lines.add(qm::warningText(warning, qm::TextLanguage::English));
    for (const std::string& name : outcome.skipped) lines.add("quillmorph-cli: kept existing file " + name);
  }
  if (inputs.readError()) {
    std::cerr << "quillmorph-cli: " << *inputs.readError() << std::endl;
    return kExitUsage;
  }
  // A sample that fails is the user's list of files to mend, as a FILE
  // that cannot be read is.
  if (outcome.parseError && inputs.samples()) return kExitUsage;
  if (outcome.completed && options.open && !qm::showFolder(folder->fileDir()))
    std::cerr << "quillmorph-cli: could not show the folder " << folder->fileDir() << std::endl;
  return outcome.allWritten && reported ? kExitDone : kExitFailed;
}
