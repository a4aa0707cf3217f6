#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds build-web/quillmorph.html: the core with Debian's emscripten, the
# page's libraries from npm (pinned by web/package-lock.json), one file.
#   web/build.sh           build
#   web/build.sh --check   build, then run the browser tests against the
#                          command line in build/ (built when missing), once
#                          in each engine: Chromium, Firefox ESR, WebKitGTK
#   web/build.sh --bench   build, then print the page's benchmark figures
#                          in each engine against the optimized command line
#                          of ./dev bench
# QM_ENGINES="chromium webkit", say, runs only those engines.
set -euo pipefail
cd "$(dirname "$0")/.."
STEPS_WHO=web
. tools/steps.sh

OUT=build-web
JOBS=${JOBS:-6}
# The engines, as web/tests/engines.mjs names them. Each runs every test,
# and one that cannot run fails the check.
read -r -a ENGINES <<<"${QM_ENGINES:-chromium firefox webkit}"

# for_each_engine WHAT COMMAND...: COMMAND with QM_ENGINE set to each
# engine in turn; all of them run, and the names of those that failed end
# it with a failure.
for_each_engine() {
  local what=$1 engine failed=()
  shift
  for engine in "${ENGINES[@]}"; do
    step "$what in $engine"
    QM_ENGINE=$engine "$@" || failed+=("$engine")
  done
  [ ${#failed[@]} -eq 0 ] || fail "$what failed in ${failed[*]}"
}
mkdir -p "$OUT"

# Debian's emscripten runs its JavaScript tools with node and finds their
# modules (acorn) where Debian installs them; a Node.js from elsewhere does
# not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web/fetch_utf8proc.sh "$OUT/utf8proc"

# Only Debian's Boost headers are shown to emcc, never the rest of
# /usr/include, whose headers are the host's, not emscripten's.
mkdir -p "$OUT/boost-include"
ln -sfn /usr/include/boost "$OUT/boost-include/boost"

step "configuring the WebAssembly core into $OUT/core/"
emcmake cmake -S web -B "$OUT/core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQM_UTF8PROC_DIR="$PWD/$OUT/utf8proc" -DQM_BOOST_DIR="$PWD/$OUT/boost-include" >"$OUT/configure.log" 2>&1 \
  || STEPS_LOG="$OUT/configure.log" fail "emcmake cmake"
step "building the WebAssembly core"
cmake --build "$OUT/core" -j "$JOBS" || fail "building the WebAssembly core"

# npm ci again only when the lock file changed. Install scripts stay off:
# esbuild's binary comes in its own npm package.
stamp=web/node_modules/.quillmorph-lock
if [ ! -f "$stamp" ] || ! cmp -s web/package-lock.json "$stamp"; then
  step "installing the page's libraries (npm ci)"
  (cd web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || fail "npm ci"
  cp web/package-lock.json "$stamp"
fi

step "bundling $OUT/quillmorph.html"
node web/build.mjs "$OUT/core" "$OUT/quillmorph.html" || fail "bundling the page"

if [ "${1:-}" = --check ]; then
  if [ ! -x build/cli/quillmorph-cli ]; then
    step "building the command line in build/ for the comparisons"
    { cmake -S . -B build -G Ninja >/dev/null && cmake --build build -j "$JOBS" --target quillmorph-cli; } \
      || fail "building quillmorph-cli"
  fi
  QM_WEB_HTML="$PWD/$OUT/quillmorph.html" QM_CLI="$PWD/build/cli/quillmorph-cli" \
    for_each_engine "the browser tests" node --test web/tests/
fi

if [ "${1:-}" = --bench ]; then
  bench_build=${BENCH_BUILD_DIR:-build-release}
  step "building the optimized command line and the samples in $bench_build/"
  { cmake -S . -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_WITH_TESTS=OFF -DQM_WITH_BENCH=ON >/dev/null &&
    cmake --build "$bench_build" -j "$JOBS" --target quillmorph-cli make_samples; } || fail "building $bench_build/"
  "$bench_build/bench/make_samples" "$bench_build/samples" || fail "making the samples"
  for_each_engine "the page's benchmark" node web/bench/web_bench.mjs --html "$OUT/quillmorph.html" \
    --cli "$PWD/$bench_build/cli/quillmorph-cli" --samples "$PWD/$bench_build/samples" ${BENCH_RUNS:+--runs "$BENCH_RUNS"}
fi
