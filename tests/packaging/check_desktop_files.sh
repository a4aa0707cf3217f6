#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the files the package puts beside the programs, each run as its
# own ctest test:
#   check_desktop_files.sh manual PROGRAM PAGE   the page is clean roff and names
#                                                the options PROGRAM --help lists, no more
#   check_desktop_files.sh completion CLI SCRIPT the completion offers the options of
#                                                CLI --help, and after --style its styles
#   check_desktop_files.sh entry DESKTOP METAINFO the menu entry and the metainfo validate
# A tool that is missing skips the test (exit 77); ./dev installs them all.
set -euo pipefail

skip() { echo "skipped: $* not installed" >&2; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

# The long options a --help text or a rendered page names, one a line, sorted.
long_options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

case $1 in
  manual)
    program=$2 page=$3
    command -v man >/dev/null || skip man-db
    # Warnings of the formatter, as Debian's lintian looks for them.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
    diff <("$program" --help | long_options) <(long_options <<<"$rendered") \
      || fail "$page names other long options than $program --help (< only in --help, > only in the page)"
    version=$("$program" --version)
    grep -qF "Quillmorph ${version##* }" <<<"$rendered" || fail "$page does not carry the version $version"
    ;;
  completion)
    cli=$2 script=$3
    completion=/usr/share/bash-completion/bash_completion
    [ -r "$completion" ] || skip bash-completion
    # Completes the words of one command line, as bash does at the cursor.
    complete_words() {
      bash -c '
        source "$1"; source "$2"; shift 2
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _quillmorph_cli quillmorph-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$script" "$@"
    }
    diff <("$cli" --help | long_options) <(complete_words quillmorph-cli -- | long_options) \
      || fail "the completion offers other options than $cli --help (< only in --help, > only offered)"
    # The styles --help names: "objc (default), swift or codable."
    styles=$("$cli" --help | sed -n 's/^ *--style STYLE *//p' | sed 's/(default)//; s/,/ /g; s/ or / /; s/\.$//' \
      | tr -s ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')
    [ -n "$styles" ] || fail "$cli --help names no styles"
    [ "$(complete_words quillmorph-cli --style '' | sort | tr '\n' ' ')" = "$styles" ] \
      || fail "--style does not complete to the styles of --help: $styles"
    [ "$(complete_words quillmorph-cli --class Repo --st)" = "--style" ] || fail "--st does not complete to --style"
    ;;
  entry)
    desktop=$2 metainfo=$3
    command -v desktop-file-validate >/dev/null || skip desktop-file-utils
    command -v appstreamcli >/dev/null || skip appstream
    desktop-file-validate "$desktop" || fail "$desktop"
    appstreamcli validate --no-net --pedantic "$metainfo" || fail "$metainfo"
    ;;
  *)
    fail "unknown check $1"
    ;;
esac
