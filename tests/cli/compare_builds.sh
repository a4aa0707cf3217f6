#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs two builds of quillmorph-cli on the same inputs, in every style and
# mode, and fails unless both write the same files and the same lines:
#   compare_builds.sh CLI OTHER_CLI INPUT...
set -euo pipefail
cli=$1 other=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
styles=$("$cli" --help | sed -n 's/^ *--style STYLE *//p' | sed 's/(default)//; s/,/ /g; s/ or / /; s/\.$//')
[ -n "$styles" ] || { echo "no styles in $cli --help" >&2; exit 1; }
runs=0
for input in "$@"; do
  for style in $styles; do
    for mode in "" --valid-names; do
      for build in "$cli" "$other"; do
        side=$work/$(basename "$build")-$(cksum <<<"$build" | cut -d' ' -f1)
        rm -rf "$work/out"
        status=0
        "$build" --class Root --prefix XY --style "$style" $mode --out "$work/out" "$input" \
          >"$side.out" 2>"$side.err" || status=$?
        echo "exit $status" >>"$side.out"
        rm -rf "$side.files" && mv "$work/out" "$side.files" 2>/dev/null || mkdir "$side.files"
      done
      a=$work/$(basename "$cli")-$(cksum <<<"$cli" | cut -d' ' -f1)
      b=$work/$(basename "$other")-$(cksum <<<"$other" | cut -d' ' -f1)
      what="$(basename "$input") --style $style $mode"
      diff "$a.out" "$b.out" >&2 || { echo "FAILED: other lines for $what" >&2; exit 1; }
      diff "$a.err" "$b.err" >&2 || { echo "FAILED: other warnings for $what" >&2; exit 1; }
      diff -r "$a.files" "$b.files" >&2 || { echo "FAILED: other files for $what" >&2; exit 1; }
      runs=$((runs + 1))
    done
  done
done
echo "the same lines and files in all $runs runs"
