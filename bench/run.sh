#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark behind ./dev bench: builds an optimized configuration, makes
# the samples once, then times the command line end to end against the
# machine's floors, a 1 GiB text piped into it, the stages on their own, and
# the window, and ends with the summary tables and the targets.
#
# Environment:
#   BENCH_BUILD_DIR  build folder (default build-release)
#   BENCH_RUNS       timed runs per command, after one warm-up (default 5;
#                    the same-key pair gets twice as many less one)
#   BENCH_SCRATCH    where the runs write their files (default: a folder in
#                    /dev/shm when it is a tmpfs, else in the build folder)
#   BENCH_STREAM_BYTES  size of the piped text (default 1 GiB)
#   BENCH_STREAM_RUNS   timed runs of the piped text per command, after no
#                       warm-up (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BENCH_BUILD_DIR:-build-release}
RUNS=${BENCH_RUNS:-5}
STREAM_BYTES=${BENCH_STREAM_BYTES:-1073741824}
STREAM_RUNS=${BENCH_STREAM_RUNS:-3}
JOBS=$(nproc 2>/dev/null || echo 2)

STEPS_WHO=bench
. tools/steps.sh

step "configuring into $BUILD/"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_WITH_TESTS=OFF -DQM_WITH_BENCH=ON \
  >/dev/null || fail "cmake configure ($BUILD)"
step "building in $BUILD/"
cmake --build "$BUILD" -j "$JOBS" --target quillmorph-cli make_samples compare read_file create_files \
  parse_floor report micro_bench window_bench || fail "build ($BUILD)"

CLI=$PWD/$BUILD/cli/quillmorph-cli
TOOLS=$PWD/$BUILD/bench
SAMPLES=$PWD/$BUILD/samples
RESULTS=$PWD/$BUILD/bench-results.tsv

step "samples in $BUILD/samples/ (made only when missing)"
"$TOOLS/make_samples" "$SAMPLES" || fail "making the samples"

# Hundreds of thousands of small files are written and deleted; on a tmpfs
# that is quick, and the floors are measured on the same file system as the
# runs, so the ratios stay comparable.
if [ -n "${BENCH_SCRATCH:-}" ]; then
  SCRATCH=$BENCH_SCRATCH/quillmorph-bench-$$
elif [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && [ -w /dev/shm ]; then
  SCRATCH=/dev/shm/quillmorph-bench-$$
else
  SCRATCH=$PWD/$BUILD/bench-scratch-$$
fi
mkdir -p "$SCRATCH"
trap 'rm -rf "$SCRATCH"' EXIT
: >"$RESULTS"

printf '\nMachine: %s cores (nproc), %s; files written to %s (%s)\n' "$(nproc)" \
  "$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n 1)" "$SCRATCH" "$(stat -f -c %T "$SCRATCH")"
printf 'Date: %s\n\n' "$(date -u '+%Y-%m-%d %H:%M UTC')"

step "end to end: quillmorph-cli against reading the file, the parse floor and creating the files"
for sample in api-10k api-1m api-10m api-50m wide same-key-10k same-key deep; do
  file=$SAMPLES/$sample.json
  for style in objc swift; do
    group="$sample $style"
    # One run ahead of the comparison shows which files the run writes, so
    # that the floor creates the same number of files with the same sizes.
    rm -rf "$SCRATCH/probe"
    # Its name warnings (100,000 for same-key) are shown only if it fails.
    "$CLI" --out "$SCRATCH/probe" --class Root --style "$style" "$file" >/dev/null 2>"$SCRATCH/probe.err" \
      || { cat "$SCRATCH/probe.err" >&2; fail "quillmorph-cli on $sample ($style)"; }
    "$TOOLS/create_files" --list "$SCRATCH/probe" >"$SCRATCH/manifest" || fail "listing the files of $group"
    rm -rf "$SCRATCH/probe"
    printf '%s\t-\tfiles\t%s\n%s\t-\tinput_bytes\t%s\n' "$group" "$(wc -l <"$SCRATCH/manifest")" \
      "$group" "$(stat -c %s "$file")" >>"$RESULTS"

    # The 100,000 objects under one key run in turns with the 10,000 ones.
    # Creating 200,000 files and more varies by a fifth from run to run
    # here, so this pair gets more runs for a steadier median.
    # The api samples take well under a second a round. On a shared host a
    # CPU runs now and then half as fast again for a while, whichever
    # command it serves, and one that was idle starts slowly, so these get
    # three times the runs, all on one CPU (their runs use one CPU each).
    smaller=()
    runs=$RUNS
    pin=()
    if [ "$sample" = same-key ]; then
      smaller=(--cmd cli-10k "$CLI" --out '{out}' --class Root --style "$style" "$SAMPLES/same-key-10k.json")
      runs=$((2 * RUNS - 1))
    elif [[ "$sample" = api-* ]]; then
      runs=$((3 * RUNS))
      pin=(--same-cpu)
    fi
    "$TOOLS/compare" --title "$group" --runs "$runs" --warmup 1 "${pin[@]}" --scratch "$SCRATCH/compare" \
      --results "$RESULTS" \
      --cmd cli "$CLI" --out '{out}' --class Root --style "$style" "$file" \
      "${smaller[@]}" \
      --cmd "read file" "$TOOLS/read_file" "$file" \
      --cmd "parse floor" "$TOOLS/parse_floor" "$file" \
      --cmd "create files" "$TOOLS/create_files" "$SCRATCH/manifest" '{out}' \
      --cmd "create files x4" "$TOOLS/create_files" --threads 4 "$SCRATCH/manifest" '{out}' \
      || fail "comparison $group"
    echo
  done
done

# stream_runs: an api-like text of STREAM_BYTES made by the sample generator
# and piped straight into quillmorph-cli's standard input, never a file, in
# both styles, against the parse floor reading the same pipe.
stream_runs() {
  local style group
  step "stream: $STREAM_BYTES bytes piped into quillmorph-cli and into the parse floor"
  for style in objc swift; do
    group="stream $style"
    printf '%s\t-\tinput_bytes\t%s\n' "$group" "$STREAM_BYTES" >>"$RESULTS"
    "$TOOLS/compare" --title "$group" --runs "$STREAM_RUNS" --warmup 0 --scratch "$SCRATCH/compare" \
      --results "$RESULTS" \
      --feed "$TOOLS/make_samples" --stdout "$STREAM_BYTES" \
      --cmd cli "$CLI" --out '{out}' --class Root --style "$style" \
      --cmd "parse floor" "$TOOLS/parse_floor" \
      || fail "stream $style"
    echo
  done
}
stream_runs

# The models' options: every element read and the classes merged, against
# the default run on the same text, and their memory on the piped stream;
# the types that say what the values are, the same way; and how many
# classes a Slack-like history (many objects of a few shapes under many
# keys) gives with and without merged classes.
TYPE_OPTIONS=(--all-elements --specific-types --maps --enums --required)

# against_default WHAT OPTION... [-- STREAM_OPTION...]: api-50m with the
# options against the default run on the same file, in both styles, on one
# CPU; then the piped stream with the stream's options (the same ones when
# none are given), for its peak memory. The groups are "api-50m WHAT STYLE"
# and "stream WHAT objc", the names the report reads.
against_default() {
  local what=$1 style group
  shift
  local -a options=() stream=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  if [ $# -gt 0 ]; then
    shift
    stream=("$@")
  else
    stream=("${options[@]}")
  fi
  step "the $what: api-50m with ${options[*]} against the default run"
  for style in objc swift; do
    group="api-50m $what $style"
    "$TOOLS/compare" --title "$group" --runs "$((3 * RUNS))" --warmup 1 --same-cpu --scratch "$SCRATCH/compare" \
      --results "$RESULTS" \
      --cmd cli "$CLI" --out '{out}' --class Root --style "$style" "${options[@]}" "$SAMPLES/api-50m.json" \
      --cmd default "$CLI" --out '{out}' --class Root --style "$style" "$SAMPLES/api-50m.json" \
      || fail "comparison $group"
    echo
  done
  step "stream: $STREAM_BYTES bytes piped into quillmorph-cli with ${stream[*]}"
  group="stream $what objc"
  printf '%s\t-\tinput_bytes\t%s\n' "$group" "$STREAM_BYTES" >>"$RESULTS"
  "$TOOLS/compare" --title "$group" --runs "$STREAM_RUNS" --warmup 0 --scratch "$SCRATCH/compare" \
    --results "$RESULTS" --feed "$TOOLS/make_samples" --stdout "$STREAM_BYTES" \
    --cmd cli "$CLI" --out '{out}' --class Root "${stream[@]}" \
    || fail "$group"
  echo
}

options_runs() {
  local mode files
  against_default options --all-elements --merge-classes -- --all-elements --merge-classes --idiomatic-names
  against_default types "${TYPE_OPTIONS[@]}"
  step "classes of the Slack-like history, with and without --merge-classes"
  for mode in "" "--merge-classes" "--all-elements" "--all-elements --merge-classes"; do
    rm -rf "$SCRATCH/slack"
    "$CLI" --out "$SCRATCH/slack" --class Root --style swift $mode "$SAMPLES/slack.json" >/dev/null 2>&1 \
      || fail "quillmorph-cli on slack ($mode)"
    files=$(find "$SCRATCH/slack" -name '*.swift' | wc -l)
    printf 'slack %s\t-\tclasses\t%s\n' "${mode:-default}" "$files" >>"$RESULTS"
    printf '  slack, %s: %s classes\n' "${mode:-default}" "$files"
  done
  rm -rf "$SCRATCH/slack"
  echo
}
options_runs

# samples_runs: the command line given several samples. A thousand api-10k
# responses (make_samples's api-10k-x1000, each of its own seed) as a
# thousand FILEs, against the command line reading the same bytes as one
# file, their concatenation, which is JSON Lines, and against cat reading
# the thousand files; and a JSON Lines log of 100 MiB (log-100m, one event
# with its user a line) against the parse floor reading it line by line.
samples_runs() {
  local style group files
  files=("$SAMPLES"/api-10k-x1000/*.json)
  step "several samples: ${#files[@]} files against one file of the same bytes"
  for style in objc swift; do
    group="samples x1000 $style"
    printf '%s\t-\tinput_bytes\t%s\n%s\t-\tsamples\t%s\n' "$group" "$(stat -c %s "$SAMPLES/api-10k-x1000.jsonl")" \
      "$group" "${#files[@]}" >>"$RESULTS"
    "$TOOLS/compare" --title "$group" --runs "$((3 * RUNS))" --warmup 1 --same-cpu --scratch "$SCRATCH/compare" \
      --results "$RESULTS" \
      --cmd cli "$CLI" --out '{out}' --class Root --style "$style" "${files[@]}" \
      --cmd "one file" "$CLI" --out '{out}' --class Root --style "$style" "$SAMPLES/api-10k-x1000.jsonl" \
      --cmd cat cat "${files[@]}" \
      || fail "comparison $group"
    echo
  done
  step "several samples: a 100 MiB JSON Lines log against the parse floor reading it line by line"
  for style in objc swift; do
    group="log-100m $style"
    printf '%s\t-\tinput_bytes\t%s\n' "$group" "$(stat -c %s "$SAMPLES/log-100m.jsonl")" >>"$RESULTS"
    "$TOOLS/compare" --title "$group" --runs "$((3 * RUNS))" --warmup 1 --same-cpu --scratch "$SCRATCH/compare" \
      --results "$RESULTS" \
      --cmd cli "$CLI" --out '{out}' --class Root --style "$style" "$SAMPLES/log-100m.jsonl" \
      --cmd "parse floor" "$TOOLS/parse_floor" --lines "$SAMPLES/log-100m.jsonl" \
      || fail "comparison $group"
    echo
  done
}
samples_runs

step "stages on their own: parse, build and each generator (Google Benchmark)"
"$TOOLS/micro_bench" "$SAMPLES" || fail "micro-benchmarks"
echo

step "the window on the offscreen platform"
"$TOOLS/window_bench" "$SAMPLES/api-10m.json" --runs "$RUNS" --results "$RESULTS" || fail "window benchmark"
# The preview of api-1m pretty-printed, which the editor holds: a key typed
# until the preview is shown, and a key typed while one is made.
"$TOOLS/window_bench" --preview "$SAMPLES/api-1m.json" --cli "$CLI" --runs "$((2 * RUNS))" --results "$RESULTS" \
  || fail "window preview benchmark"
# 格式化 of api-1m, minified on one line and so held by the large-text view,
# until its result is painted in the editor.
"$TOOLS/window_bench" --format "$SAMPLES/api-1m.json" --runs "$((2 * RUNS))" --results "$RESULTS" \
  || fail "window format benchmark"
echo

# The window under Xvfb with a real X clipboard that xclip serves: from
# Ctrl+V to the completion line, for api-10m on one line and the same
# document pretty-printed (both held by the large-text view), and api-1m
# pretty-printed (held by the editor), beside the clipboard transfer alone
# and the command line on the same text; then the window's answers and
# memory with the text held.
window_paste_bench() {
  step "the window under Xvfb: paste from the X clipboard to the completion line"
  local text
  for text in "api-10m" "api-10m --pretty" "api-1m --pretty"; do
    set -- $text
    xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$TOOLS/window_bench" --paste "$SAMPLES/$1.json" ${2:-} --cli "$CLI" --runs "$RUNS" \
      --results "$RESULTS" || fail "window paste benchmark ($text)"
  done
  echo
}
window_paste_bench

step "summary"
echo
"$TOOLS/report" "$RESULTS" | tee "$BUILD/bench-report.md" || fail "report"

# The web page in headless Chromium, against the same command line; its
# tables and targets follow the others in the report.
step "the web page in headless Chromium"
BENCH_BUILD_DIR=$BUILD web/build.sh --bench | tee -a "$BUILD/bench-report.md" || fail "web page benchmark"
