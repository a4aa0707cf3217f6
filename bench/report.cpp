// SPDX-License-Identifier: GPL-3.0-or-later
// report: the summary of one benchmark run, as Markdown tables: the
// command line against its floors for every sample and style, the piped
// stream, the window, and each target with its measured ratio.
//
//   report RESULTS.tsv
//
// The file holds "GROUP<TAB>LABEL<TAB>FIELD<TAB>VALUE" lines as compare and
// window_bench append them; run.sh adds each end-to-end group's
// "- input_bytes" and "- files".
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a file of benchmark measurements into a Markdown report on standard output, with a verdict
// for each target. main loads the lines into one Results; the table functions then look values up
// by group, label and field and change nothing in it. A value that was not recorded comes back as
// an empty optional, which the arithmetic helpers pass along until a formatter writes "n/a" or a
// target's row says "NOT MEASURED". The functions for targets also return how many of their rows
// did not pass, and main adds these up for the closing line.
class Results {
 public:
  // False means the file could not be opened. An empty file still loads, as no groups at all, and
  // the report is then printed with its values missing.
  bool load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string group, label, field, value;
      // The first three fields end at a tab and the value takes the rest of the line. A line with
      // too few fields, or with nothing after the third tab, is passed over.
      if (!std::getline(fields, group, '\t') || !std::getline(fields, label, '\t') ||
          !std::getline(fields, field, '\t') || !std::getline(fields, value))
        continue;
      // This test has to come before the assignment below, which creates the group's entry; the
      // other way round the group would never be added to groups_.
      if (!values_.count(group)) groups_.push_back(group);
      // Neither part can hold a tab, so the joined key is unambiguous. A later line with the same
      // key replaces the earlier value, so in a file that is appended to, the last one counts. The
      // value must begin with a number, or std::stod throws.
      values_[group][label + '\t' + field] = std::stod(value);
    }
    return true;
  }

  // Both steps use find, so asking for something that was not recorded adds no empty entry, and a
  // missing group and a missing field look the same to the caller.
  std::optional<double> get(const std::string& group, const std::string& label,
                            const std::string& field) const {
    const auto g = values_.find(group);
    if (g == values_.end()) return std::nullopt;
    const auto v = g->second.find(label + '\t' + field);
    if (v == g->second.end()) return std::nullopt;
    return v->second;
  }

  // Groups in the order they were first written.
  const std::vector<std::string>& groups() const { return groups_; }

 private:
  // The map below sorts its groups by name, so the order of the file is kept here; endToEnd prints
  // its rows in this order.
  std::vector<std::string> groups_;
  std::map<std::string, std::map<std::string, double>> values_;
};

std::string seconds(std::optional<double> s) {
  if (!s) return "n/a";
  char buf[32];
  if (*s >= 1) std::snprintf(buf, sizeof buf, "%.2f s", *s);
  else if (*s >= 0.001) std::snprintf(buf, sizeof buf, "%.1f ms", *s * 1e3);
  else std::snprintf(buf, sizeof buf, "%.1f µs", *s * 1e6);
  return buf;
}

// Stays in MiB whatever the size, so that memory figures in one column compare at a glance and
// match the limits, which are set in MiB. It takes bytes: a peak recorded in KiB goes through a
// conversion first.
std::string mib(std::optional<double> bytes) {
  if (!bytes) return "n/a";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MiB", *bytes / (1024.0 * 1024.0));
  return buf;
}

// Unlike mib, picks the unit by the value, as inputs range widely: 1536 bytes give "1.5 KiB" and 3
// × 1024 × 1024 bytes give "3.0 MiB". KiB is the smallest unit, so 512 bytes give "0.5 KiB".
std::string size(std::optional<double> bytes) {
  if (!bytes) return "n/a";
  char buf[32];
  if (*bytes >= 1024.0 * 1024.0 * 1024.0) std::snprintf(buf, sizeof buf, "%.1f GiB", *bytes / (1024.0 * 1024.0 * 1024.0));
  else if (*bytes >= 1024.0 * 1024.0) std::snprintf(buf, sizeof buf, "%.1f MiB", *bytes / (1024.0 * 1024.0));
  else std::snprintf(buf, sizeof buf, "%.1f KiB", *bytes / 1024.0);
  return buf;
}

std::string times(std::optional<double> ratio) {
  if (!ratio) return "n/a";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f×", *ratio);
  return buf;
}

// A divisor of zero or less counts as not measured, so no infinite ratio reaches a table or is
// held against a limit.
std::optional<double> divide(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b <= 0) return std::nullopt;
  return *a / *b;
}

// One missing part leaves the whole sum missing. A partial sum used as a divisor would make the
// ratio look worse than it is.
std::optional<double> add(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

// Peaks are recorded in KiB under "peak_kib", while mib and the targets start from bytes.
std::optional<double> kibToBytes(std::optional<double> kib) {
  if (!kib) return std::nullopt;
  return *kib * 1024;
}

// The options of the types that say what the values are, as run.sh runs
// them.
constexpr char kTypeOptions[] = "--all-elements --specific-types --maps --enums --required";

// The piped text's groups are "stream objc" and "stream swift".
bool isStream(const std::string& group) { return group.starts_with("stream "); }

// The groups of several samples: "samples x1000 objc", "log-100m objc".
bool isSamples(const std::string& group) { return group.starts_with("samples ") || group.starts_with("log-"); }

// The rows come from the groups found in the file, not from a fixed list, so a new sample shows up
// here without a change to the code.
void endToEnd(const Results& r) {
  std::cout << "| sample | style | input | files | quillmorph-cli | peak RSS | read file | ×read "
               "| parse floor | ×parse | create files | ×create | create on 4 threads | ×create 4 |\n"
               "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string& group : r.groups()) {
    // The cli median decides whether a group belongs in this table at all. Groups that have one
    // but are shown in a table of their own are then left out by name: piped text, several
    // samples, and the runs with options or types.
    const auto cli = r.get(group, "cli", "median_s");
    if (!cli || isStream(group) || isSamples(group) || group.find(" options ") != std::string::npos ||
        group.find(" types ") != std::string::npos)
      continue;
    // The first space parts sample from style: "api-10m objc" gives "api-10m" and "objc". Without
    // a space, find returns npos, and npos + 1 wraps to 0, so both cells show the whole name.
    const auto space = group.find(' ');
    const auto read = r.get(group, "read file", "median_s");
    // The parse floor's median, shown in the two "parse" columns.
    const auto simd = r.get(group, "parse floor", "median_s");
    const auto create = r.get(group, "create files", "median_s");
    const auto create4 = r.get(group, "create files x4", "median_s");
    const auto files = r.get(group, "-", "files");
    const auto peak = r.get(group, "cli", "peak_kib");
    std::cout << "| " << group.substr(0, space) << " | " << group.substr(space + 1) << " | "
              << size(r.get(group, "-", "input_bytes")) << " | "
              << (files ? std::to_string(static_cast<long>(*files)) : "n/a") << " | " << seconds(cli)
              << " | " << mib(peak ? std::optional<double>(*peak * 1024) : std::nullopt) << " | "
              << seconds(read) << " | " << times(divide(cli, read)) << " | " << seconds(simd) << " | "
              << times(divide(cli, simd)) << " | " << seconds(create) << " | "
              << times(divide(cli, create)) << " | " << seconds(create4) << " | "
              << times(divide(cli, create4)) << " |\n";
  }
}

// The two styles are fixed here, so a style that was not run still gets its row, filled with
// "n/a".
void stream(const Results& r) {
  std::cout << "| style | input | quillmorph-cli | peak RSS | parse floor | ×parse | floor's peak RSS |\n"
               "|---|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "stream " + style;
    const auto cli = r.get(group, "cli", "median_s");
    const auto floor = r.get(group, "parse floor", "median_s");
    std::cout << "| " << style << " | " << size(r.get(group, "-", "input_bytes")) << " | " << seconds(cli)
              << " | " << mib(kibToBytes(r.get(group, "cli", "peak_kib"))) << " | " << seconds(floor)
              << " | " << times(divide(cli, floor)) << " | "
              << mib(kibToBytes(r.get(group, "parse floor", "peak_kib"))) << " |\n";
  }
}

// All of these values lie in the single group "window", where the label names the scenario and the
// field the timing. The rows are fixed, and one without a value shows "n/a".
void window(const Results& r) {
  std::cout << "| window | time |\n|---|---:|\n";
  const auto run = r.get("window", "run-api-10m", "median_s");
  std::cout << "| run on api-10m, Start to the completion line (median) | " << seconds(run) << " |\n"
            << "| same, until the click returns (folder shown) | "
            << seconds(r.get("window", "run-api-10m", "return_median_s")) << " |\n"
            << "| console line 1,000 | " << seconds(r.get("window", "console", "line_1000_s")) << " |\n"
            << "| console line 100,000 | " << seconds(r.get("window", "console", "line_100000_s"))
            << " |\n"
            << "| console lines 1–1,000 | " << seconds(r.get("window", "console", "first_batch_s"))
            << " |\n"
            << "| console lines 50,001–51,000 | "
            << seconds(r.get("window", "console", "middle_batch_s")) << " |\n"
            << "| console lines 99,001–100,000 | "
            << seconds(r.get("window", "console", "last_batch_s")) << " |\n"
            << "| console, all 100,000 lines | " << seconds(r.get("window", "console", "all_s"))
            << " |\n"
            << "| api-1m pretty-printed in the editor: a key typed until the preview is shown | "
            << seconds(r.get("window", "preview-api-1m", "key_to_preview_s")) << " |\n"
            << "| same text: quillmorph-cli | " << seconds(r.get("window", "preview-api-1m", "cli_s")) << " |\n"
            << "| same text: a key typed while a preview is made (median, max) | "
            << seconds(r.get("window", "preview-api-1m", "key_while_computing_s")) << ", "
            << seconds(r.get("window", "preview-api-1m", "key_while_computing_max_s")) << " |\n"
            << "| 格式化 of api-1m, from the large-text view until painted in the editor (median, max) | "
            << seconds(r.get("window", "format-api-1m", "format_s")) << ", "
            << seconds(r.get("window", "format-api-1m", "format_max_s")) << " |\n"
            << "| same text: formatJson alone | " << seconds(r.get("window", "format-api-1m", "core_s")) << " |\n";
}

// One row of the targets' table; returns 1 when the target is missed or
// not measured.
int targetRow(const std::string& what, std::optional<double> measured, double limit,
              const std::string& shown) {
  // The limit itself still passes. The unrounded value is compared, so against a limit of 1.3 a
  // ratio of 1.304 is shown as "1.30×" and is a MISS. An absent value never passes.
  const bool pass = measured && *measured <= limit;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", limit);
  // `shown` is only text for the reader and may be in another unit than `measured`; the verdict
  // rests on `measured` and `limit`, which must share one.
  std::cout << "| " << what << " | " << shown << " | " << buf << " | "
            << (measured ? (pass ? "PASS" : "MISS") : "NOT MEASURED") << " |\n";
  return pass ? 0 : 1;
}

// The command line's time over a reference's in one comparison: the
// median of the ratios round by round when compare wrote it, else the
// ratio of the medians.
std::optional<double> cliOver(const Results& r, const std::string& group, const std::string& reference) {
  // The paired ratio is stored under the reference's label, not under "cli", and is used as it
  // stands, so it has to be the cli's time over the reference's.
  if (const auto paired = r.get(group, reference, "paired_ratio")) return paired;
  return divide(r.get(group, "cli", "median_s"), r.get(group, reference, "median_s"));
}

// The targets of reading in pieces: time against the parse floor on the
// large samples, and a peak memory that does not grow with the input.
int streamingTargets(const Results& r) {
  // The one limit holds for the sample files and for the piped text alike; that is how memory
  // growing with the input would show up as a miss.
  constexpr double kPeakLimitMib = 32;
  int missed = 0;
  for (const std::string sample : {"api-50m", "api-10m"}) {
    for (const std::string style : {"objc", "swift"}) {
      const std::string group = sample + ' ' + style;
      const auto ratio = cliOver(r, group, "parse floor");
      missed += targetRow(group + ": cli ÷ parse floor", ratio, 1.3, times(ratio));
    }
  }
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "api-50m options " + style;
    // The reference here is the cli's own run without the options, recorded in the same group
    // under the label "default".
    const auto ratio = cliOver(r, group, "default");
    missed += targetRow("api-50m " + style + " --all-elements --merge-classes ÷ default", ratio, 1.5, times(ratio));
  }
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "api-50m types " + style;
    const auto ratio = cliOver(r, group, "default");
    missed += targetRow("api-50m " + style + " " + kTypeOptions + " ÷ default", ratio, 1.5, times(ratio));
  }
  for (const std::string group : {"api-50m objc", "api-50m swift", "api-50m options objc", "api-50m types objc",
                                  "stream objc", "stream swift", "stream options objc", "stream types objc"}) {
    const auto peak = kibToBytes(r.get(group, "cli", "peak_kib"));
    // From KiB by way of bytes to MiB: 20480 KiB are 20971520 bytes, which is 20 MiB and within
    // the limit. A missing peak stays missing through both steps.
    const auto peakMib = divide(peak, 1024.0 * 1024.0);
    // The piped groups, those with options and types included, carry their input's size in the
    // row, so the reader can set the peak against it.
    const std::string what =
        isStream(group) ? group + " (" + size(r.get(group, "-", "input_bytes")) + " piped)" : group;
    missed += targetRow(what + ": cli peak RSS in MiB", peakMib, kPeakLimitMib, mib(peak));
  }
  return missed;
}

// Prints the targets' table; returns how many were missed or not measured.
int targets(const Results& r) {
  int missed = 0;
  // This header also serves the rows of windowPasteTargets and samplesTargets, which print none of
  // their own, so it has to be written before them.
  std::cout << "| target | measured | limit | result |\n|---|---:|---:|---|\n";
  missed += streamingTargets(r);
  // Adds each row's 0 or 1 to `missed`, which it captures by reference, so the calls below need
  // not handle the result.
  auto row = [&](const std::string& what, std::optional<double> measured, double limit,
                 const std::string& shown) { missed += targetRow(what, measured, limit, shown); };
  auto ratioRow = [&](const std::string& what, std::optional<double> ratio, double limit) {
    row(what, ratio, limit, times(ratio));
  };

  // A small text is all start-up: loading the program and its libraries,
  // against a program that only parses.
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "api-10k " + style;
    ratioRow(group + ": cli ÷ parse floor (start-up)", cliOver(r, group, "parse floor"), 1.5);
  }
  for (const std::string style : {"objc", "swift"}) {
    const std::string wide = "wide " + style;
    ratioRow("wide " + style + ": cli ÷ create files", cliOver(r, wide, "create files"), 1.3);
  }
  for (const std::string style : {"objc", "swift"}) {
    const std::string same = "same-key " + style;
    // Ten times the objects should take about ten times as long, and 12 leaves a little room above
    // that. Time growing with the square of the count would come near 100.
    ratioRow("same-key " + style + ": 100,000 objects ÷ 10,000 objects", cliOver(r, same, "cli-10k"), 12);
  }
  // Both batches are 1,000 lines long, so a cost per line that does not depend on how much the
  // console already holds gives a ratio near 1.
  ratioRow("console: lines 99,001–100,000 ÷ lines 1–1,000",
           divide(r.get("window", "console", "last_batch_s"),
                  r.get("window", "console", "first_batch_s")),
           2);
  // The two times come from different groups, so there is no ratio by rounds to use and the
  // medians are divided.
  ratioRow("window run on api-10m ÷ cli on api-10m (objc)",
           divide(r.get("window", "run-api-10m", "median_s"), r.get("api-10m objc", "cli", "median_s")),
           3);
  // The preview waits 150 ms after the last key, then runs as the command
  // line runs, in memory.
  const auto keyToPreview = r.get("window", "preview-api-1m", "key_to_preview_s");
  const auto previewCli = r.get("window", "preview-api-1m", "cli_s");
  // The limit depends on the measured cli time, so the row compares the quotient with 1. With a
  // cli time of 0.2 s the limit is 0.150 + 0.3 = 0.45 s, and a preview after 0.36 s gives 0.8, a
  // pass. Without a cli time there is no limit and the row is not measured.
  const std::optional<double> previewLimit =
      previewCli ? std::optional<double>(0.150 + 1.5 * *previewCli) : std::nullopt;
  row("window, api-1m pretty: a key typed until the preview is shown ÷ (150 ms + 1.5 × cli)",
      divide(keyToPreview, previewLimit), 1, seconds(keyToPreview) + " of " + seconds(previewLimit));
  // The slowest answer is judged here, not the median, since a single long stall is what a user
  // would notice.
  const auto keyWhileComputing = r.get("window", "preview-api-1m", "key_while_computing_max_s");
  row("window, api-1m pretty: a key typed while a preview is made, slowest answer in ms",
      keyWhileComputing ? std::optional<double>(*keyWhileComputing * 1e3) : std::nullopt, 100,
      seconds(keyWhileComputing));
  const auto format = r.get("window", "format-api-1m", "format_s");
  // The median is judged here; the slowest time appears only in the window's own table. The factor
  // 1e3 brings the seconds to the milliseconds of the limit.
  row("格式化 of api-1m in the window, in ms", format ? std::optional<double>(*format * 1e3) : std::nullopt, 100,
      seconds(format));
  return missed;
}

// ---- the window under Xvfb: paste from a real X clipboard ----

struct PasteGroup {
  // Despite its name, this is used as a label inside the group "window", as the second argument of
  // Results::get.
  const char* group;
  const char* name;
  bool targeted;  // the targets are set for these texts
};
// Both windowPaste and windowPasteTargets walk this table, so a text added here gets a row in the
// first, once measured, and rows among the targets if its flag is set.
const PasteGroup kPasteGroups[] = {
    {"paste-api-10m", "api-10m, one line", true},
    {"paste-api-10m-pretty", "api-10m pretty-printed", true},
    {"paste-api-1m-pretty", "api-1m pretty-printed (editor)", false},
};

void windowPaste(const Results& r) {
  std::cout << "| text pasted | size | Ctrl+V to completion | clipboard transfer | quillmorph-cli | ×(transfer + cli) "
               "| scroll to end | back | a key | select all + delete | resident memory |\n"
               "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const auto& [group, name, targeted] : kPasteGroups) {
    const auto total = r.get("window", group, "paste_to_completion_s");
    // A text that was not pasted in this run is left out here, whereas windowPasteTargets still
    // lists a targeted one as not measured.
    if (!total) continue;
    const auto transfer = r.get("window", group, "clipboard_s");
    const auto cli = r.get("window", group, "cli_s");
    std::cout << "| " << name << " | " << size(r.get("window", group, "text_bytes")) << " | " << seconds(total)
              << " | " << seconds(transfer) << " | " << seconds(cli) << " | "
              << times(divide(total, add(transfer, cli))) << " | "
              << seconds(r.get("window", group, "scroll_end_s")) << " | "
              << seconds(r.get("window", group, "scroll_back_s")) << " | "
              << seconds(r.get("window", group, "key_s")) << " | " << seconds(r.get("window", group, "clear_s"))
              << " | " << mib(r.get("window", group, "resident_bytes")) << " |\n";
  }
}

// More rows of the targets' table; returns how many were missed or not
// measured.
int windowPasteTargets(const Results& r) {
  int missed = 0;
  // Does the work of targetRow but takes the limit as text too, because the limits here have units
  // or are worked out from the text's size.
  auto row = [&](const std::string& what, std::optional<double> measured, double limit,
                 const std::string& shown, const std::string& limitShown) {
    const bool pass = measured && *measured <= limit;
    if (!pass) ++missed;
    std::cout << "| " << what << " | " << shown << " | " << limitShown << " | "
              << (measured ? (pass ? "PASS" : "MISS") : "NOT MEASURED") << " |\n";
  };
  for (const auto& [group, name, targeted] : kPasteGroups) {
    if (!targeted) continue;
    // The time is set against what cannot be avoided: fetching the text from the clipboard and
    // converting it once.
    const auto ratio = divide(r.get("window", group, "paste_to_completion_s"),
                              add(r.get("window", group, "clipboard_s"), r.get("window", group, "cli_s")));
    row(std::string("window paste, ") + name + ": Ctrl+V to completion ÷ (clipboard transfer + cli)", ratio, 3,
        times(ratio), "3.00");
    const std::pair<const char*, const char*> answers[] = {{"scroll_end_s", "scroll to the end"},
                                                           {"scroll_back_s", "scroll back"},
                                                           {"key_s", "type a key"},
                                                           {"clear_s", "select all + delete"}};
    for (const auto& [field, what] : answers) {
      const auto t = r.get("window", group, field);
      // Fields are in seconds and the limit is 100 ms, hence the factor; the shown text is
      // formatted from the seconds.
      row(std::string("window, ") + name + " held: " + what, t ? std::optional<double>(*t * 1e3) : std::nullopt,
          100, seconds(t), "100 ms");
    }
    const auto resident = r.get("window", group, "resident_bytes");
    const auto text = r.get("window", group, "text_bytes");
    // Unless both sizes were recorded, this stays empty and the two texts stay "n/a", so the row
    // counts as not measured.
    std::optional<double> overLimit;
    std::string shown = "n/a", limitShown = "n/a";
    if (resident && text) {
      // Both sizes are already in bytes. For a text of 10 MiB the limit is 3 × 10 + 60 = 90 MiB,
      // so 72 MiB resident give 0.80 and a pass.
      const double limitBytes = 3 * *text + 60.0 * 1024 * 1024;
      overLimit = *resident / limitBytes;
      shown = mib(*resident) + " (" + times(overLimit) + ")";
      limitShown = mib(limitBytes);
    }
    row(std::string("window, ") + name + " held: resident memory ÷ (3 × text + 60 MiB)", overLimit, 1, shown,
        limitShown);
  }
  return missed;
}

}  // namespace

// The models' options and the types against the default run, their memory
// on the piped text, and the classes of the Slack-like history.
void options(const Results& r) {
  // Prints three tables: the models' options, the types, and the class counts. Each Markdown table
  // needs a blank line before the next, hence the double line ends.
  std::cout << "| run | with --all-elements --merge-classes | default | × | peak RSS |\n|---|---:|---:|---:|---:|\n";
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "api-50m options " + style;
    const auto cli = r.get(group, "cli", "median_s");
    const auto plain = r.get(group, "default", "median_s");
    std::cout << "| api-50m " << style << " | " << seconds(cli) << " | " << seconds(plain) << " | "
              << times(divide(cli, plain)) << " | " << mib(kibToBytes(r.get(group, "cli", "peak_kib"))) << " |\n";
  }
  const std::string stream = "stream options objc";
  // The piped run has no default run beside it, so those two cells are left empty instead of
  // showing "n/a".
  std::cout << "| " << size(r.get(stream, "-", "input_bytes")) << " piped, every option (objc) | "
            << seconds(r.get(stream, "cli", "median_s")) << " | | | "
            << mib(kibToBytes(r.get(stream, "cli", "peak_kib"))) << " |\n\n";
  std::cout << "| run | with " << kTypeOptions << " | default | × | peak RSS |\n|---|---:|---:|---:|---:|\n";
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "api-50m types " + style;
    const auto cli = r.get(group, "cli", "median_s");
    const auto plain = r.get(group, "default", "median_s");
    std::cout << "| api-50m " << style << " | " << seconds(cli) << " | " << seconds(plain) << " | "
              << times(divide(cli, plain)) << " | " << mib(kibToBytes(r.get(group, "cli", "peak_kib"))) << " |\n";
  }
  const std::string typesStream = "stream types objc";
  std::cout << "| " << size(r.get(typesStream, "-", "input_bytes")) << " piped (objc) | "
            << seconds(r.get(typesStream, "cli", "median_s")) << " | | | "
            << mib(kibToBytes(r.get(typesStream, "cli", "peak_kib"))) << " |\n\n";
  std::cout << "| Slack-like history (swift) | classes |\n|---|---:|\n";
  // The group's name holds the flags just as written here, as in "slack --merge-classes", so this
  // list and the names in the results file have to agree.
  for (const std::string mode : {"default", "--merge-classes", "--all-elements", "--all-elements --merge-classes"}) {
    const auto classes = r.get("slack " + mode, "-", "classes");
    std::cout << "| " << mode << " | " << (classes ? std::to_string(static_cast<long>(*classes)) : "n/a") << " |\n";
  }
}

// A count with its thousands set apart: "1,000".
std::string grouped(long n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: for "1000" at i = 1, with three
    // to come. The test i > 0 keeps "100" from starting with one. n must not be negative, as a
    // minus sign would count as a digit.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The command line given several samples: a thousand files against one
// file of the same bytes and against cat, and a JSON Lines log against the
// parse floor reading it line by line.
void samples(const Results& r) {
  // Two tables: many files in one run, then JSON Lines. The rows are fixed in both, so an
  // unmeasured one shows "n/a".
  std::cout << "| samples | style | input | quillmorph-cli | peak RSS | one file of the same bytes | × "
               "| cat of the files | × |\n|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "samples x1000 " + style;
    const auto cli = r.get(group, "cli", "median_s");
    const auto one = r.get(group, "one file", "median_s");
    const auto cat = r.get(group, "cat", "median_s");
    const auto count = r.get(group, "-", "samples");
    std::cout << "| " << (count ? grouped(static_cast<long>(*count)) : "n/a") << " files of api-10k | " << style
              << " | " << size(r.get(group, "-", "input_bytes")) << " | " << seconds(cli) << " | "
              << mib(kibToBytes(r.get(group, "cli", "peak_kib"))) << " | " << seconds(one) << " | "
              << times(divide(cli, one)) << " | " << seconds(cat) << " | " << times(divide(cli, cat)) << " |\n";
  }
  std::cout << "\n| JSON Lines | style | input | quillmorph-cli | peak RSS | parse floor, line by line | ×parse "
               "| floor's peak RSS |\n|---|---|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "log-100m " + style;
    const auto cli = r.get(group, "cli", "median_s");
    const auto floor = r.get(group, "parse floor", "median_s");
    std::cout << "| log-100m | " << style << " | " << size(r.get(group, "-", "input_bytes")) << " | " << seconds(cli)
              << " | " << mib(kibToBytes(r.get(group, "cli", "peak_kib"))) << " | " << seconds(floor) << " | "
              << times(divide(cli, floor)) << " | " << mib(kibToBytes(r.get(group, "parse floor", "peak_kib")))
              << " |\n";
  }
}

// More rows of the targets' table; returns how many were missed or not
// measured.
int samplesTargets(const Results& r) {
  // The same figure as the constant of this name in streamingTargets; the two are separate, so a
  // change to the limit has to be made in both.
  constexpr double kPeakLimitMib = 32;
  int missed = 0;
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "samples x1000 " + style;
    // The reference is the same command line on a single file, so the ratio shows what opening and
    // joining many small files adds.
    const auto ratio = cliOver(r, group, "one file");
    missed += targetRow("1,000 api-10k files " + style + ": cli ÷ cli on one file of the same bytes", ratio, 1.5,
                        times(ratio));
  }
  for (const std::string style : {"objc", "swift"}) {
    const std::string group = "log-100m " + style;
    const auto ratio = cliOver(r, group, "parse floor");
    missed += targetRow("log-100m " + style + " (JSON Lines): cli ÷ parse floor", ratio, 1.3, times(ratio));
  }
  for (const std::string group : {"samples x1000 objc", "samples x1000 swift", "log-100m objc", "log-100m swift"}) {
    const auto peak = kibToBytes(r.get(group, "cli", "peak_kib"));
    missed += targetRow(group + ": cli peak RSS in MiB", divide(peak, 1024.0 * 1024.0), kPeakLimitMib, mib(peak));
  }
  return missed;
}

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: report RESULTS.tsv\n";
    return 2;
  }
  Results results;
  // Loading comes first, as everything below reads from `results`; on failure nothing has been
  // written to standard output.
  if (!results.load(argv[1])) {
    std::cerr << "report: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::cout << "### End to end: quillmorph-cli against its floors (medians)\n\n";
  endToEnd(results);
  std::cout << "\n### A text piped into standard input (medians)\n\n";
  stream(results);
  std::cout << "\n### The models' options (medians)\n\n";
  options(results);
  std::cout << "\n### Several samples (medians)\n\n";
  samples(results);
  std::cout << "\n### The window (offscreen platform)\n\n";
  window(results);
  std::cout << "\n### The window under Xvfb: paste from the X clipboard (medians)\n\n";
  windowPaste(results);
  std::cout << "\n### Targets\n\n"
               "A command line's time over a floor's, or over its own on the smaller sample, is the\n"
               "median of the ratios of the runs of one round (the api samples' runs all on one\n"
               "CPU); the tables above divide the medians.\n\n";
  const int missed = targets(results) + windowPasteTargets(results) + samplesTargets(results);
  // The count takes in the rows that could not be measured, so a partial run does not read as all
  // targets met.
  std::cout << '\n' << (missed ? std::to_string(missed) + " target(s) missed or not measured" : "all targets met")
            << '\n';
  // Missed targets do not change the exit status: a caller that wants the verdict has to read the
  // text.
  return 0;
}
