// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_style.h"

#include <array>
#include <optional>

#include "generate/codable_util.h"
#include "generate/objc_util.h"
#include "generate/swift_util.h"

namespace qm {
namespace {

// A style whose every class's files are made from that class alone, with
// the run's names and options.
using MakeText = std::string (*)(const FileModel& model, const ValidNames* names, const ModelOptions& options);

template <std::size_t N>
class EachClassWriter final : public StyleWriter {
 public:
  EachClassWriter(const FileMap& fileMap, NameLanguage language, std::string_view prefix, const ModelOptions& options,
                  std::span<const std::string_view, N> extensions, const std::array<MakeText, N>& makes)
      : options_(options), extensions_(extensions), makes_(makes) {
    if (options.choosesNames()) names_.emplace(fileMap, language, prefix, options);
  }

  const ValidNames* names() const override { return names_ ? &*names_ : nullptr; }

  void classFiles(const FileModel& model, const SaveText& save) const override {
    const std::string& baseName = names_ ? names_->of(model).className : model.fileName;
    for (std::size_t i = 0; i < N; ++i) save(baseName + std::string(extensions_[i]), makes_[i](model, names(), options_));
  }

 private:
  ModelOptions options_;
  std::span<const std::string_view, N> extensions_;
  std::array<MakeText, N> makes_;
  std::optional<ValidNames> names_;
};

constexpr std::string_view kObjcExtensions[] = {".h", ".m"};
constexpr std::string_view kSwiftExtensions[] = {".swift"};

std::unique_ptr<StyleWriter> startObjc(const FileMap& fileMap, std::string_view prefix, const ModelOptions& options) {
  return std::make_unique<EachClassWriter<2>>(
      fileMap, NameLanguage::ObjectiveC, prefix, options, std::span(kObjcExtensions),
      std::array<MakeText, 2>{&ObjcUtil::makeHeaderFile, &ObjcUtil::makeImplementationFile});
}

std::unique_ptr<StyleWriter> startSwift(const FileMap& fileMap, std::string_view prefix, const ModelOptions& options) {
  return std::make_unique<EachClassWriter<1>>(fileMap, NameLanguage::Swift, prefix, options,
                                              std::span(kSwiftExtensions),
                                              std::array<MakeText, 1>{&SwiftUtil::makeSwiftFile});
}

// The Codable style knows the whole run before its first file: which
// classes hold themselves and must be classes, and whether some property
// needs the JSONValue type, written once as a file of its own.
class CodableWriter final : public StyleWriter {
 public:
  CodableWriter(const FileMap& fileMap, std::string_view prefix, const ModelOptions& options)
      : run_(fileMap, prefix, options) {}

  const ValidNames* names() const override { return &run_.names(); }
  void classFiles(const FileModel& model, const SaveText& save) const override {
    save(run_.names().of(model).className + ".swift", CodableUtil::makeCodableFile(model, run_));
  }
  void runFiles(const SaveText& save) const override {
    if (run_.needsJsonValue()) save(run_.jsonValueName() + ".swift", CodableUtil::makeJsonValueFile(run_));
  }

 private:
  CodableRun run_;
};

std::unique_ptr<StyleWriter> startCodable(const FileMap& fileMap, std::string_view prefix,
                                          const ModelOptions& options) {
  return std::make_unique<CodableWriter>(fileMap, prefix, options);
}

const std::array kStyles = {
    OutputStyle{"objc", "Objective-C (MJExtension)", "Objective-C with MJExtension", NameLanguage::ObjectiveC,
                kObjcExtensions, {}, &startObjc},
    OutputStyle{"swift", "Swift (HandyJSON)", "Swift with HandyJSON", NameLanguage::Swift, kSwiftExtensions, {},
                &startSwift},
    // Codable models must decode every element of the sample they came from,
    // and a name that does not compile is no name at all for them.
    OutputStyle{"codable", "Swift (Codable)", "Swift with Codable", NameLanguage::SwiftCodable, kSwiftExtensions,
                CodableRun::options({}), &startCodable},
};

}  // namespace

std::span<const OutputStyle> outputStyles() { return kStyles; }

const OutputStyle& defaultOutputStyle() { return kStyles.front(); }

const OutputStyle* findOutputStyle(std::string_view id) {
  for (const OutputStyle& style : kStyles)
    if (style.id == id) return &style;
  return nullptr;
}

std::string styleIdList(bool markDefault) {
  std::string list;
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    if (i > 0) list += i + 1 == kStyles.size() ? " or " : ", ";
    list += kStyles[i].id;
    if (i == 0 && markDefault) list += " (default)";
  }
  return list;
}

ModelOptions optionsFor(const OutputStyle& style, const ModelOptions& chosen) {
  ModelOptions options = chosen;
  options.allElements = options.allElements || style.implied.allElements;
  options.mergeClasses = options.mergeClasses || style.implied.mergeClasses;
  options.idiomaticNames = options.idiomaticNames || style.implied.idiomaticNames;
  options.validNames = options.validNames || style.implied.validNames;
  options.strictTypes = options.strictTypes || style.implied.strictTypes;
  return options;
}

}  // namespace qm
