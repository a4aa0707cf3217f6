// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/conversion_run.h"

#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "generate/valid_names.h"
#include "model/json_reader.h"
#include "model/model_builder.h"
#include "output/save_queue.h"

namespace qm {

ConversionOutcome runConversion(const ConversionInput& input, FileUtil& fileUtil,
                                FileMap& fileMap, Console& console) {
  ConversionOutcome outcome;

  // QString::trimmed strips exactly the Unicode white space and line ends.
  const QString className = input.className.trimmed();
  if (className.isEmpty()) {
    console.appendMessage(QStringLiteral("请输入类名"));
    return outcome;
  }

  auto failure = input.recreateFolder ? fileUtil.prepareFileDir() : fileUtil.ensureFileDir();
  if (failure) {
    console.appendMessage(*failure);
    return outcome;
  }

  console.appendMessage(QStringLiteral("开始解析json字符串"));
  // Only what the builder reads is kept of the text, however long it is.
  std::optional<JsonDocument> document;
  JsonReader reader;
  if (input.json && input.json(reader)) {
    JsonParseResult parsed = reader.finish();
    if (auto* error = std::get_if<JsonParseError>(&parsed)) {
      outcome.parseError = *error;
    } else {
      document = std::move(std::get<JsonDocument>(parsed));
      if (!document->root().isObject())
        outcome.parseError = JsonParseError{document->rootOffset(), JsonErrorReason::NotAnObject};
    }
  }
  if (!document || outcome.parseError) {
    console.appendMessage(QStringLiteral("解析失败，请输入正确的json字符串!"));
    return outcome;
  }

  fileMap.clear();
  const std::string prefix = input.prefix.toStdString();
  ModelBuilder builder(fileMap, prefix);
  builder.buildModel(className.toStdString(), document->root());
  // The models hold copies of every key they need; the parsed document can
  // go before the files are made.
  document.reset();

  bool allWritten = true;
  const std::size_t filesPerModel = input.style == OutputStyle::ObjcMJExtension ? 2 : 1;
  SaveQueue saves(fileUtil, console, [&](std::string_view name, FileUtil::SaveResult result) {
    switch (result) {
      case FileUtil::SaveResult::Written:
        break;
      case FileUtil::SaveResult::Skipped:
        outcome.skipped << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        allWritten = false;
        break;
      case FileUtil::SaveResult::Failed:
        allWritten = false;
        break;
    }
  }, filesPerModel * fileMap.size());
  // One buffer for every file name; names stay in UTF-8 all the way to the
  // disk and the console.
  std::string name;
  auto save = [&](const std::string& baseName, std::string_view extension, std::string text) {
    name.assign(baseName).append(extension);
    saves.save(name, std::move(text));
  };
  const NameLanguage language =
      input.style == OutputStyle::ObjcMJExtension ? NameLanguage::ObjectiveC : NameLanguage::Swift;
  std::optional<ValidNames> names;
  if (input.validNames) names.emplace(fileMap, language, prefix);
  else outcome.nameWarnings = findUnusableNames(fileMap, language, className.toStdString());

  // Each text is handed to the writers as soon as it is made.
  for (const FileModel& model : fileMap) {
    const std::string& fileName = names ? names->of(model).className : model.fileName;
    switch (input.style) {
      case OutputStyle::ObjcMJExtension:
        save(fileName, ".h", names ? ObjcUtil::makeHeaderFile(model, *names) : ObjcUtil::makeHeaderFile(model));
        save(fileName, ".m", names ? ObjcUtil::makeImplementationFile(model, *names)
                                   : ObjcUtil::makeImplementationFile(model));
        break;
      case OutputStyle::SwiftHandyJson:
        save(fileName, ".swift", names ? SwiftUtil::makeSwiftFile(model, *names) : SwiftUtil::makeSwiftFile(model));
        break;
    }
  }

  saves.finish();
  console.appendMessage(QStringLiteral("转换完成!"));
  outcome.completed = true;
  outcome.allWritten = allWritten;
  return outcome;
}

}  // namespace qm
