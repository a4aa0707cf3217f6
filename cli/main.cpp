// SPDX-License-Identifier: GPL-3.0-or-later
// quillmorph-cli: the conversion run of the window, for scripts and builds.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/conversion_run.h"
#include "app/process_runner.h"
#include "cli/input_stream.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "output/console.h"
#include "output/file_system.h"
#include "output/file_util.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Console lines go to standard output, one per line, as UTF-8.
class StdoutConsole final : public qm::Console {
 public:
  void appendMessage(const QString& message) override {
    QByteArray line = message.toUtf8();
    line.append('\n');
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
  }
  // A line per written file: its bytes go out as they are.
  void appendMessageUtf8(std::string_view message) override {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
  }
};

int usageError(const QString& what) {
  std::cerr << "quillmorph-cli: " << what.toStdString()
            << " (see quillmorph-cli --help)" << std::endl;
  return kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The application object is made only for what needs one, the help text
  // and showing the folder: setting it up (the locale, among others) costs
  // more than a small run's whole conversion.
  std::optional<QCoreApplication> app;
  auto application = [&] {
    if (!app) {
      app.emplace(argc, argv);
      QCoreApplication::setApplicationName(QStringLiteral("quillmorph-cli"));
      QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    }
  };
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Turns a sample JSON object into model classes: Objective-C for MJExtension\n"
      "or Swift for HandyJSON. Reads FILE, or standard input when FILE is absent or -."));
  const QCommandLineOption classOption(QStringLiteral("class"),
                                       QStringLiteral("Root class name (required)."),
                                       QStringLiteral("NAME"));
  const QCommandLineOption prefixOption(QStringLiteral("prefix"),
                                        QStringLiteral("Prefix of every class name."),
                                        QStringLiteral("TEXT"));
  const QCommandLineOption styleOption(QStringLiteral("style"),
                                       QStringLiteral("objc (default) or swift."),
                                       QStringLiteral("STYLE"), QStringLiteral("objc"));
  const QCommandLineOption outOption(
      QStringLiteral("out"),
      QStringLiteral("Write into DIR (created when missing, never emptied) instead of "
                     "__ModelResult in the Downloads folder (emptied on every run)."),
      QStringLiteral("DIR"));
  const QCommandLineOption openOption(QStringLiteral("open"),
                                      QStringLiteral("Show the folder when done."));
  const QCommandLineOption validNamesOption(
      QStringLiteral("valid-names"),
      QStringLiteral("Replace every class and property name that would not compile by a "
                     "usable one, keeping its JSON key through the mapping."));
  parser.addOptions({classOption, prefixOption, styleOption, outOption, openOption, validNamesOption});
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The JSON text."),
                               QStringLiteral("[FILE]"));

  if (!parser.parse(arguments)) return usageError(parser.errorText());
  if (parser.isSet(helpOption)) {
    application();
    std::cout << parser.helpText().toStdString();
    return kExitDone;
  }
  if (parser.isSet(versionOption)) {
    std::cout << "quillmorph-cli " << QM_VERSION << std::endl;
    return kExitDone;
  }
  if (!parser.isSet(classOption)) return usageError(QStringLiteral("--class is required"));
  const QString style = parser.value(styleOption);
  if (style != QStringLiteral("objc") && style != QStringLiteral("swift"))
    return usageError(QStringLiteral("--style must be objc or swift, not \"%1\"").arg(style));
  if (parser.isSet(outOption) && parser.value(outOption).isEmpty())
    return usageError(QStringLiteral("--out needs a folder"));
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) return usageError(QStringLiteral("more than one FILE given"));

  qm::InputStream stream;
  if (const std::optional<QString> openError = stream.open(positional.value(0))) {
    std::cerr << "quillmorph-cli: " << openError->toStdString() << std::endl;
    return kExitUsage;
  }

  qm::ConversionInput input;
  input.className = parser.value(classOption);
  input.prefix = parser.value(prefixOption);
  input.json = [&stream](qm::JsonReader& reader) { return stream.feed(reader); };
  input.style = style == QStringLiteral("swift") ? qm::OutputStyle::SwiftHandyJson
                                                 : qm::OutputStyle::ObjcMJExtension;
  input.recreateFolder = !parser.isSet(outOption);
  input.validNames = parser.isSet(validNamesOption);

  // Progress lines of the folder preparation go to standard error, so that
  // standard output carries the console alone.
  qm::LocalFileSystem fileSystem;
  std::optional<qm::FileUtil> fileUtil;
  if (parser.isSet(outOption))
    fileUtil.emplace(fileSystem, std::cerr, QFileInfo(parser.value(outOption)).absoluteFilePath());
  else
    fileUtil.emplace(fileSystem, std::cerr);

  qm::FileMap fileMap;
  StdoutConsole console;
  const qm::ConversionOutcome outcome = qm::runConversion(input, *fileUtil, fileMap, console);
  // The console lines are the run's report: a script that did not get them
  // must not be told that all went well.
  const bool reported = std::fflush(stdout) == 0 && !std::ferror(stdout);
  // A name that will not compile is the user's to know, not a failed run.
  for (const qm::NameWarning& warning : outcome.nameWarnings) std::cerr << qm::warningLine(warning) << '\n';
  for (const QString& name : outcome.skipped)
    std::cerr << "quillmorph-cli: kept existing file " << name.toStdString() << std::endl;
  if (stream.readError()) {
    std::cerr << "quillmorph-cli: " << stream.readError()->toStdString() << std::endl;
    return kExitUsage;
  }
  if (outcome.completed && parser.isSet(openOption)) {
    application();
    qm::showFolder(fileUtil->fileDir());
  }
  return outcome.allWritten && reported ? kExitDone : kExitFailed;
}
