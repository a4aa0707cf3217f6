// SPDX-License-Identifier: GPL-3.0-or-later
// compare: times commands against one another. Each command is started
// with fork and exec, timed from fork to the end of wait4 on the steady
// clock, and its peak resident memory read from wait4's rusage. The
// commands run in turns (A B C, A B C, ...) after warm-up turns, so that a
// drift of the machine's state spreads over all of them alike.
//
//   compare [--title TEXT] [--runs N] [--warmup N] [--scratch DIR]
//           [--results FILE] [--same-cpu] [--feed PROGRAM [ARG...]]
//           --cmd LABEL PROGRAM [ARG...] [--cmd ...]
//
// The first command is the subject; the others are references, and the
// table shows the subject's median as a multiple of each reference's. An
// argument "{out}" becomes a fresh empty folder under --scratch for each
// run, removed after it. Standard output of every command is discarded; a
// command that exits with a status other than 0 ends the comparison.
// With --feed, every run of every command reads its standard input from a
// pipe that a fresh run of the feeding program writes into, so that a text
// of any size reaches it without a file; the time spans both processes, and
// the peak memory is the command's alone.
// With --same-cpu, every run of every command goes to the CPU this program
// started on, for commands that use one CPU only: on a shared host whose
// CPUs run at different speeds from moment to moment, and a CPU that was
// idle starts slowly, the runs then meet one CPU that stays busy, and no
// command's median depends on where the scheduler happened to put it.
// Beside the ratio of medians, each reference gets its paired ratio: the
// median over the rounds of the subject's time over the reference's in the
// same round. Runs that a slow moment of the machine stretches then count
// against the commands of their own round only.
// --results appends "TITLE<TAB>LABEL<TAB>FIELD<TAB>VALUE" lines with each
// command's median_s, min_s, max_s and peak_kib, and each reference's
// paired_ratio.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string label;
  std::vector<std::string> argv;
  std::vector<double> seconds;
  long peakKib = 0;
};

struct Options {
  std::string title = "comparison";
  int runs = 5;
  int warmup = 1;
  std::filesystem::path scratch;
  std::string results;
  bool sameCpu = false;
  std::vector<std::string> feed;  // the feeding program and its arguments
  std::vector<Command> commands;
};

std::optional<Options> parseArguments(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--feed") {
      if (i + 1 >= argc) return std::nullopt;
      while (i + 1 < argc && std::string(argv[i + 1]) != "--cmd") options.feed.emplace_back(argv[++i]);
      continue;
    }
    if (arg == "--same-cpu") {
      options.sameCpu = true;
      continue;
    }
    if (arg == "--cmd") {
      if (i + 2 >= argc) return std::nullopt;
      Command command;
      command.label = argv[++i];
      while (i + 1 < argc && std::string(argv[i + 1]) != "--cmd") command.argv.emplace_back(argv[++i]);
      options.commands.push_back(std::move(command));
      continue;
    }
    const auto v = value();
    if (!v) return std::nullopt;
    if (arg == "--title") options.title = *v;
    else if (arg == "--runs") options.runs = std::atoi(v->c_str());
    else if (arg == "--warmup") options.warmup = std::atoi(v->c_str());
    else if (arg == "--scratch") options.scratch = *v;
    else if (arg == "--results") options.results = *v;
    else return std::nullopt;
  }
  if (options.commands.empty() || options.runs < 1 || options.warmup < 0) return std::nullopt;
  if (options.scratch.empty()) options.scratch = std::filesystem::temp_directory_path() / "qm-compare";
  return options;
}

struct Outcome {
  bool ok = false;
  double seconds = 0;
  long peakKib = 0;
};

// Starts `args` with standard input from `input` (or /dev/null when it is
// -1), standard output to /dev/null and standard error appended to
// `errorLog`; `closeInChild` is a descriptor the child must not keep.
pid_t start(const std::vector<std::string>& args, int input, int output, int closeInChild,
            const std::string& errorLog, int cpu) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int devNull = ::open("/dev/null", O_RDWR);
  const int log = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (devNull < 0 || log < 0) ::_exit(127);
  if (closeInChild >= 0) ::close(closeInChild);
  if (cpu >= 0) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(cpu, &only);
    if (::sched_setaffinity(0, sizeof only, &only) != 0) ::_exit(127);
  }
  ::dup2(input >= 0 ? input : devNull, STDIN_FILENO);
  ::dup2(output >= 0 ? output : devNull, STDOUT_FILENO);
  ::dup2(log, STDERR_FILENO);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// Runs one command to its end, fed by `feed` when it is not empty; their
// standard error goes to `errorLog`.
Outcome runOnce(const std::vector<std::string>& args, const std::vector<std::string>& feed,
                const std::string& errorLog, int cpu) {
  ::close(::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
  int pipeEnds[2] = {-1, -1};
  if (!feed.empty() && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};

  const auto begin = std::chrono::steady_clock::now();
  pid_t feeder = -1;
  if (!feed.empty()) {
    feeder = start(feed, -1, pipeEnds[1], pipeEnds[0], errorLog, cpu);
    ::close(pipeEnds[1]);
    if (feeder < 0) {
      ::close(pipeEnds[0]);
      return {};
    }
  }
  const pid_t pid = start(args, pipeEnds[0], -1, -1, errorLog, cpu);
  if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  const bool waited = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid;
  int feederStatus = 0;
  const bool fed = feeder < 0 || (::waitpid(feeder, &feederStatus, 0) == feeder &&
                                  WIFEXITED(feederStatus) && WEXITSTATUS(feederStatus) == 0);
  const auto end = std::chrono::steady_clock::now();
  if (!waited) return {};

  Outcome outcome;
  outcome.ok = fed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  outcome.seconds = std::chrono::duration<double>(end - begin).count();
  outcome.peakKib = usage.ru_maxrss;  // kibibytes on Linux, the command's own
  return outcome;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string formatSeconds(double s) {
  char buf[32];
  if (s >= 1) std::snprintf(buf, sizeof buf, "%.2f s", s);
  else if (s >= 0.001) std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
  else std::snprintf(buf, sizeof buf, "%.0f µs", s * 1e6);
  return buf;
}

std::string formatMib(long kib) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MiB", static_cast<double>(kib) / 1024);
  return buf;
}

std::string pad(const std::string& s, std::size_t width) {
  // Widths count bytes; "µ" takes two, which only shifts a column by one.
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

}  // namespace

int main(int argc, char* argv[]) {
  const auto parsed = parseArguments(argc, argv);
  if (!parsed) {
    std::cerr << "usage: compare [--title TEXT] [--runs N] [--warmup N] [--scratch DIR]\n"
                 "               [--results FILE] [--same-cpu] [--feed PROGRAM [ARG...]]\n"
                 "               --cmd LABEL PROGRAM [ARG...] [--cmd ...]\n";
    return 2;
  }
  Options options = *parsed;
  std::error_code error;
  std::filesystem::create_directories(options.scratch, error);
  if (error) {
    std::cerr << "compare: cannot create " << options.scratch << ": " << error.message() << '\n';
    return 1;
  }
  const std::string errorLog = (options.scratch / "stderr.log").string();

  const int cpu = options.sameCpu ? ::sched_getcpu() : -1;

  int serial = 0;
  for (int round = 0; round < options.warmup + options.runs; ++round) {
    const bool timed = round >= options.warmup;
    for (Command& command : options.commands) {
      // A fresh folder per run, made and removed outside the timed span.
      const std::filesystem::path out = options.scratch / ("out-" + std::to_string(serial++));
      std::filesystem::remove_all(out);
      std::filesystem::create_directories(out);
      std::vector<std::string> args = command.argv;
      for (std::string& a : args)
        if (a == "{out}") a = out.string();

      const Outcome outcome = runOnce(args, options.feed, errorLog, cpu);
      if (!outcome.ok) {
        std::cerr << "compare: " << options.title << ": command \"" << command.label << "\" failed:";
        for (const std::string& a : options.feed) std::cerr << ' ' << a;
        if (!options.feed.empty()) std::cerr << " |";
        for (const std::string& a : args) std::cerr << ' ' << a;
        std::cerr << '\n';
        std::ifstream log(errorLog);
        std::cerr << log.rdbuf();
        return 1;
      }
      std::filesystem::remove_all(out);
      if (!timed) continue;
      command.seconds.push_back(outcome.seconds);
      command.peakKib = std::max(command.peakKib, outcome.peakKib);
    }
  }

  const double subject = median(options.commands.front().seconds);
  std::cout << options.title << "  (" << options.runs << " runs each after " << options.warmup
            << " warm-up, medians)\n";
  std::cout << "  " << pad("command", 18) << pad("median", 12) << pad("min", 12) << pad("max", 12)
            << pad("subject ×", 12) << pad("paired ×", 12) << "peak RSS\n";
  std::ofstream results;
  if (!options.results.empty()) results.open(options.results, std::ios::app);
  results << std::setprecision(9);
  for (std::size_t i = 0; i < options.commands.size(); ++i) {
    const Command& c = options.commands[i];
    const double m = median(c.seconds);
    const auto [lo, hi] = std::minmax_element(c.seconds.begin(), c.seconds.end());
    char ratio[32] = "-";
    char paired[32] = "-";
    double pairedRatio = 0;
    if (i > 0) {
      std::snprintf(ratio, sizeof ratio, "%.2f", subject / m);
      std::vector<double> rounds;
      for (std::size_t round = 0; round < c.seconds.size(); ++round)
        rounds.push_back(options.commands.front().seconds[round] / c.seconds[round]);
      pairedRatio = median(rounds);
      std::snprintf(paired, sizeof paired, "%.2f", pairedRatio);
    }
    std::cout << "  " << pad(c.label, 18) << pad(formatSeconds(m), 12) << pad(formatSeconds(*lo), 12)
              << pad(formatSeconds(*hi), 12) << pad(ratio, 12) << pad(paired, 12) << formatMib(c.peakKib)
              << '\n';
    if (results.is_open()) {
      const std::string row = options.title + '\t' + c.label + '\t';
      results << row << "median_s\t" << m << '\n'
              << row << "min_s\t" << *lo << '\n'
              << row << "max_s\t" << *hi << '\n'
              << row << "peak_kib\t" << c.peakKib << '\n';
      if (i > 0) results << row << "paired_ratio\t" << pairedRatio << '\n';
    }
  }
  std::cout << std::flush;
  return 0;
}
