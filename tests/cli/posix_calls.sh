#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless every function and variable PROGRAM takes from the C library
# is one POSIX.1-2008 declares: each one is looked up in the POSIX headers
# with glibc's extensions off, by a C compiler, so that a Linux-only call
# (pipe2, say) stops the build of a program that must build on macOS and
# FreeBSD too.
#   posix_calls.sh PROGRAM [CC]
set -euo pipefail
program=$1
cc=${2:-cc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The C library's symbols the program needs, by their version tags. Names
# with a leading underscore are the library's and the compiler's own
# (__libc_start_main, __errno_location, __stack_chk_fail, __cxa_atexit);
# bcmp is what compilers turn a memcmp compared with 0 into; environ is
# POSIX's, declared by the program itself.
mapfile -t symbols < <(nm -D --undefined-only "$program" | awk '/@GLIBC_/ {sub(/@.*/, "", $2); print $2}' |
  grep -v -e '^_' -e '^bcmp$' -e '^environ$' | sort -u)
[ ${#symbols[@]} -gt 0 ] || { echo "posix_calls: $program takes nothing from the C library?" >&2; exit 1; }

{
  echo '#define _POSIX_C_SOURCE 200809L'
  for header in ctype dirent errno fcntl math poll pthread signal spawn stdio stdlib string strings sys/stat \
                sys/types sys/wait time unistd; do
    echo "#include <$header.h>"
  done
  echo 'static void *const used[] = {'
  for symbol in "${symbols[@]}"; do echo "  (void *)&$symbol,"; done
  echo '};'
  echo 'int main(void) { return used[0] == 0; }'
} >"$work/calls.c"
if ! "$cc" -std=c11 -fsyntax-only -Werror "$work/calls.c" 2>"$work/log"; then
  grep -o "‘[a-z_0-9]*’ undeclared\|'[a-z_0-9]*' undeclared\|use of undeclared identifier '[a-z_0-9]*'" "$work/log" |
    sed "s/.*[‘']\([a-z_0-9]*\)[’'].*/\1/" | sort -u | sed 's/^/posix_calls: not a POSIX call: /' >&2
  exit 1
fi
echo "posix_calls: ${#symbols[@]} calls, all POSIX"
