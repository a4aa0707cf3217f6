#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks the C source of the utf8proc that Debian ships, of the very version
# installed here, into DIR (./dev web builds it into the WebAssembly core;
# the tree keeps no copy). apt-get source needs a deb-src line: one is added,
# in a file of our own, for the suites and mirror the machine's deb lines
# already use.
#   web/fetch_utf8proc.sh DIR
set -euo pipefail
STEPS_WHO=web
. "$(dirname "$0")/../tools/steps.sh"

dest=$1
[ -f "$dest/utf8proc.c" ] && exit 0

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

version=$(dpkg-query -W -f='${Version}' libutf8proc-dev 2>/dev/null) || fail "libutf8proc-dev is not installed"
sources_file=/etc/apt/sources.list.d/quillmorph-deb-src.sources

has_source() { apt-cache showsrc utf8proc 2>/dev/null | grep -qx "Version: $version"; }

if ! has_source; then
  if [ ! -f "$sources_file" ]; then
    step "adding deb-src lines for the suites of the deb lines ($sources_file)"
    stanzas=$(
      # deb822 files: each stanza of Types: deb, again as deb-src.
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$sources_file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
               gsub(/(^|\n)#[^\n]*/, ""); sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
      done
      # One-line form: "deb URI SUITE COMPONENTS..." becomes a stanza.
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" && $2 ~ /debian/ { opts = ""; i = 2
               if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
               printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
               for (j = i + 2; j <= NF; j++) printf " %s", $j; printf "\n\n" }' "$f"
      done
    )
    [ -n "$stanzas" ] || fail "no Debian deb line found to take the deb-src line from"
    printf '# Written by Quillmorph'\''s ./dev web: source packages for apt-get source.\n\n%s\n' "$stanzas" \
      | as_root tee "$sources_file" >/dev/null
  fi
  step "apt-get update (for the source packages)"
  as_root apt-get update -qq || fail "apt-get update"
  has_source || fail "no source package utf8proc $version after adding $sources_file"
fi

step "fetching the source of utf8proc $version (apt-get source)"
work="$dest.download"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && apt-get source -qq "utf8proc=$version" >/dev/null 2>&1) || fail "apt-get source utf8proc=$version"
unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'utf8proc-*' | head -n 1)
[ -n "$unpacked" ] && [ -f "$unpacked/utf8proc.c" ] || fail "apt-get source utf8proc left no utf8proc.c"
rm -rf "$dest"
mv "$unpacked" "$dest"
rm -rf "$work"
