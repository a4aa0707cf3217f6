#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tables of the SDK's names that a generated type or property must not
# take (generate/sdk_names.inc), asked of the compilers that judge them:
#
#   tools/make_name_tables.sh [--check] NAME_TABLES SWIFT_ROOT_DIR OUT CLANG FLAGS...
#
# NAME_TABLES is the program tools/name_tables.cpp builds; SWIFT_ROOT_DIR
# the Debian 13 root of tools/swift_root.sh; CLANG FLAGS... the compiler and
# the options the Objective-C checks compile with (tests/generate/
# CMakeLists.txt passes them). Objective-C: clang on a file that imports
# Foundation as the generated headers do, for its macros (-dM -E, and -E -dD
# for where each is defined) and its declarations (-ast-dump). Swift:
# swift-symbolgraph-extract on the standard library and Foundation's
# modules. Writes OUT only when every step succeeded; with --check, writes
# nothing and fails, showing the difference, when OUT is not what the
# compilers answer now.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
STEPS_WHO=make_name_tables
. "$here/steps.sh"

check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi
[ $# -ge 4 ] || { echo "usage: tools/make_name_tables.sh [--check] NAME_TABLES SWIFT_ROOT_DIR OUT CLANG FLAGS..." >&2; exit 2; }
tables=$1 swift_dir=$2 out=$3
shift 3
clang=$1
shift
# An include folder that does not exist adds nothing, but its path (the
# user's ~/GNUstep among them) would make the header differ from machine to
# machine.
flags=()
for flag in "$@"; do
  if [[ $flag == -I* ]] && [ ! -d "${flag#-I}" ]; then continue; fi
  flags+=("$flag")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/name-tables.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo '#import <Foundation/Foundation.h>' >"$work/probe.m"

(cd "$work" && "$clang" "${flags[@]}" -dM -E probe.m >macros.txt 2>clang.log) || { STEPS_LOG=$work/clang.log; fail "clang -dM -E"; }
(cd "$work" && "$clang" "${flags[@]}" -E -dD probe.m >defines.txt 2>clang.log) || { STEPS_LOG=$work/clang.log; fail "clang -E -dD"; }
# The text dump: clang 14's JSON dump crashes on the methods of Foundation's
# protocols (it mangles their names).
(cd "$work" && "$clang" "${flags[@]}" -fsyntax-only -fno-color-diagnostics -Xclang -ast-dump probe.m \
  >ast.txt 2>clang.log) || { STEPS_LOG=$work/clang.log; fail "clang -ast-dump"; }

mkdir "$work/symbols"
mapfile -t modules < <("$tables" swift-modules)
"$here/swift_root.sh" symbols "$swift_dir" "$work/symbols" "${modules[@]}" >"$work/swift.log" 2>&1 \
  || { STEPS_LOG=$work/swift.log; fail "swift-symbolgraph-extract"; }

gnustep_version=$(dpkg-query -W -f '${Version}' libgnustep-base-dev 2>/dev/null || echo unknown)
{
  echo "Objective-C: $("$clang" --version | head -n 1), GNUstep base $gnustep_version (libgnustep-base-dev),"
  echo "on probe.m, which holds \`#import <Foundation/Foundation.h>\`, with"
  echo "  FLAGS = ${flags[*]}"
  echo "  clang FLAGS -dM -E probe.m                        its macros"
  echo "  clang FLAGS -E -dD probe.m                        where each is defined"
  echo "  clang FLAGS -fsyntax-only -Xclang -ast-dump probe.m    its declarations"
  echo "Swift: $(cat "$work/symbols/swiftc.version") (Debian 13's swiftlang), the top-level types of"
  echo "  swift-symbolgraph-extract -module-name MODULE $(sed -n 's/^symbolgraph_flags="\(.*\)"$/\1/p' "$here/swift_root.sh")"
  echo "  for MODULE in ${modules[*]}"
} >"$work/provenance.txt"

"$tables" write "$work/out.inc" "$work/provenance.txt" "$work/macros.txt" "$work/defines.txt" \
  "$work/ast.txt" "$work/symbols"
if $check; then
  if ! diff -u "$out" "$work/out.inc" >"$work/diff.txt"; then
    head -n 60 "$work/diff.txt"
    echo "$out differs from what the compilers answer: run \`cmake --build BUILD --target sdk_names\` and review the difference" >&2
    exit 1
  fi
  echo "$out is what the compilers answer"
else
  mv "$work/out.inc" "$out"
fi
