// SPDX-License-Identifier: GPL-3.0-or-later
// quillmorph-cli: the conversion run of the window, for scripts and builds.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/conversion_run.h"
#include "app/process_runner.h"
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

// Bytes handed to the reader at a time: the input is never held whole.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// The JSON text from a file or standard input, streamed to the reader in
// fixed-size chunks.
class InputStream {
 public:
  // Opens FILE, or standard input for an empty path or "-"; a message
  // saying why it cannot be read otherwise.
  std::optional<QString> open(const QString& path) {
    name_ = path.isEmpty() || path == QStringLiteral("-") ? QStringLiteral("standard input") : path;
    if (name_ == QStringLiteral("standard input")) {
      if (!file_.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("cannot read standard input");
      return readFirstChunk();
    }
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("no such file: %1").arg(path);
    if (info.isDir()) return QStringLiteral("is a folder, not a file: %1").arg(path);
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
      return QStringLiteral("cannot read %1: %2").arg(path, file_.errorString());
    return readFirstChunk();
  }

  // Feeds everything to its end; false when reading failed on the way.
  bool feed(qm::JsonReader& reader) {
    std::string_view piece(chunk_.data(), firstSize_);
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (piece.starts_with("\xEF\xBB\xBF")) piece.remove_prefix(3);
    bool last = firstSize_ < chunk_.size();
    for (;;) {
      // Once the text is known to fail, the rest need not be read.
      if (!reader.write(piece) || last) return true;
      const qint64 got = fill();
      if (got < 0) {
        readError_ = QStringLiteral("cannot read %1: %2").arg(name_, file_.errorString());
        return false;
      }
      piece = std::string_view(chunk_.data(), static_cast<std::size_t>(got));
      last = static_cast<std::size_t>(got) < chunk_.size();
    }
  }

  const std::optional<QString>& readError() const { return readError_; }

 private:
  // A file that cannot be read at all is a usage error before the run
  // touches any folder, so the first chunk is read when the input opens.
  std::optional<QString> readFirstChunk() {
    chunk_.assign(kChunkSize, '\0');
    const qint64 got = fill();
    if (got < 0) return QStringLiteral("cannot read %1: %2").arg(name_, file_.errorString());
    firstSize_ = static_cast<std::size_t>(got);
    return std::nullopt;
  }

  // Fills the chunk as far as the input goes, across short reads from
  // pipes, so that the reader gets whole chunks; the bytes read, or -1.
  qint64 fill() {
    std::size_t used = 0;
    while (used < chunk_.size()) {
      const qint64 got = file_.read(chunk_.data() + used, static_cast<qint64>(chunk_.size() - used));
      if (got < 0) return -1;
      if (got == 0) break;
      used += static_cast<std::size_t>(got);
    }
    return static_cast<qint64>(used);
  }

  QFile file_;
  QString name_;
  std::string chunk_;
  std::size_t firstSize_ = 0;
  std::optional<QString> readError_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("quillmorph-cli"));
  QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));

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

  if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
  if (parser.isSet(helpOption)) {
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

  InputStream stream;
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
  if (outcome.completed && parser.isSet(openOption)) qm::showFolder(fileUtil->fileDir());
  return outcome.allWritten && reported ? kExitDone : kExitFailed;
}
