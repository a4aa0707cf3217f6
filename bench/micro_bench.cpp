// SPDX-License-Identifier: GPL-3.0-or-later
// micro_bench: the stages of a run on their own, on the samples api-10m and
// wide: parsing, building the models, each generator over every model, and
// the name checks (the default run's warnings, the valid-names mode's names).
//
//   micro_bench [BENCHMARK FLAGS...] [SAMPLES_FOLDER]
//
// The folder is the one make_samples writes; without the argument it is
// taken from QM_BENCH_SAMPLES.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "generate/name_check.h"
#include "generate/objc_writer.h"
#include "generate/handyjson_writer.h"
#include "generate/valid_names.h"
#include "model/class_registry.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void buildInto(qm::ClassRegistry& fileMap, const qm::JsonDocument& document) {
  qm::ModelBuilder builder(fileMap, "XY");
  builder.buildModel("Root", document.root());
}

// The models of a sample, as the timed parts start from them; false, with
// the benchmark marked, when the sample does not parse.
bool buildSample(benchmark::State& state, const std::string& text, qm::ClassRegistry& fileMap) {
  const auto parsed = qm::parseJson(text);
  const auto* document = std::get_if<qm::JsonDocument>(&parsed);
  if (!document) {
    state.SkipWithError("the sample does not parse");
    return false;
  }
  buildInto(fileMap, *document);
  return true;
}

void parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto parsed = qm::parseJson(text);
    auto* document = std::get_if<qm::JsonDocument>(&parsed);
    if (!document) {
      state.SkipWithError("the sample does not parse");
      return;
    }
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void build(benchmark::State& state, const std::string& text) {
  const auto parsed = qm::parseJson(text);
  const auto* document = std::get_if<qm::JsonDocument>(&parsed);
  if (!document) {
    state.SkipWithError("the sample does not parse");
    return;
  }
  std::size_t models = 0;
  for (auto _ : state) {
    qm::ClassRegistry fileMap;
    buildInto(fileMap, *document);
    models = fileMap.size();
    benchmark::DoNotOptimize(fileMap);
  }
  state.counters["models"] = static_cast<double>(models);
}

// One generator over every model of the sample, as a run makes them.
// A function of the model alone: the text with the default names and options.
void generate(benchmark::State& state, const std::string& text,
              std::string (*makeText)(const qm::ClassModel&)) {
  qm::ClassRegistry fileMap;
  if (!buildSample(state, text, fileMap)) return;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const qm::ClassModel& model : fileMap) {
      const std::string out = makeText(model);
      bytes += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["files"] = static_cast<double>(fileMap.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The names of every model: `valid` chooses them as the valid-names mode
// does, else the default run's warnings are looked for.
void names(benchmark::State& state, const std::string& text, qm::NameLanguage language, bool valid) {
  qm::ClassRegistry fileMap;
  if (!buildSample(state, text, fileMap)) return;
  for (auto _ : state) {
    if (valid) {
      qm::ValidNames chosen(fileMap, language);
      benchmark::DoNotOptimize(chosen);
    } else {
      auto warnings = qm::findUnusableNames(fileMap, language, "Root");
      benchmark::DoNotOptimize(warnings.data());
    }
  }
  state.counters["models"] = static_cast<double>(fileMap.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  std::string folder;
  if (argc > 1) folder = argv[1];
  else if (const char* env = std::getenv("QM_BENCH_SAMPLES")) folder = env;
  if (folder.empty()) {
    std::cerr << "usage: micro_bench [BENCHMARK FLAGS...] SAMPLES_FOLDER (or set QM_BENCH_SAMPLES)\n";
    return 2;
  }

  for (const std::string name : {"api-10m", "wide"}) {
    const auto loaded = readFile(folder + "/" + name + ".json");
    if (!loaded) {
      std::cerr << "micro_bench: cannot read " << folder << "/" << name << ".json\n";
      return 1;
    }
    // The registrations outlive this loop and share one copy of the text.
    const auto text = std::make_shared<const std::string>(std::move(*loaded));
    auto unit = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    unit(benchmark::RegisterBenchmark(("parse/" + name).c_str(),
                                      [text](benchmark::State& s) { parse(s, *text); }));
    unit(benchmark::RegisterBenchmark(("build/" + name).c_str(),
                                      [text](benchmark::State& s) { build(s, *text); }));
    unit(benchmark::RegisterBenchmark(("objc_header/" + name).c_str(), [text](benchmark::State& s) {
      generate(s, *text, [](const qm::ClassModel& m) { return qm::ObjcWriter::headerFile(m); });
    }));
    unit(benchmark::RegisterBenchmark(("objc_implementation/" + name).c_str(),
                                      [text](benchmark::State& s) {
                                        generate(s, *text, [](const qm::ClassModel& m) {
                                          return qm::ObjcWriter::implementationFile(m);
                                        });
                                      }));
    unit(benchmark::RegisterBenchmark(("swift/" + name).c_str(), [text](benchmark::State& s) {
      generate(s, *text, [](const qm::ClassModel& m) { return qm::HandyJsonWriter::classFile(m); });
    }));
    for (const bool valid : {false, true}) {
      for (const auto language : {qm::NameLanguage::ObjectiveC, qm::NameLanguage::Swift}) {
        const std::string label = std::string(valid ? "valid_names_" : "name_warnings_") +
                                  (language == qm::NameLanguage::ObjectiveC ? "objc/" : "swift/") + name;
        unit(benchmark::RegisterBenchmark(label.c_str(), [text, language, valid](benchmark::State& s) {
          names(s, *text, language, valid);
        }));
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
