#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Swift compiler that checks generated Swift: Debian 13's swiftlang in a
# root of its own, since Debian 12 has no Swift compiler.
#
#   tools/swift_root.sh prepare DIR
#       makes the root once with debootstrap into DIR/root/ (2.5 GB), the
#       one copy kept: every check enters it read-only, so it never needs
#       renewing; builds the stand-in modules of tests/generate/stand_ins/
#       into DIR/stand-ins/ when their sources changed, and warms the
#       compiler's module cache in DIR/module-cache/.
#   tools/swift_root.sh typecheck DIR WORK
#       every folder WORK/M/ is one module: `swiftc -typecheck` of its files,
#       with the stand-ins on the import path; the diagnostics go to WORK/M.log
#       and the exit status to WORK/M.status.
#   tools/swift_root.sh build DIR WORK
#       every folder WORK/M/ is one program: built with swiftc into
#       WORK/M.program (diagnostics in WORK/M.log, exit status in
#       WORK/M.status), then run in WORK/M/ (output in WORK/M.out, exit
#       status in WORK/M.run).
#   tools/swift_root.sh symbols DIR WORK MODULE...
#       the public symbols of each MODULE as swift-symbolgraph-extract sees
#       them, into WORK/MODULE.symbols.json (and WORK/MODULE@*.symbols.json
#       for its extensions of other modules); swiftc's version into
#       WORK/swiftc.version. Stops at the first module that fails.
#   tools/swift_root.sh remove DIR
#       removes DIR, once no check and no prepare uses it.
#
# Every module of one call is compiled in one entry into the root, in a
# mount namespace of its own: the root is mounted read-only, with /proc
# (which swiftc needs), a fresh /tmp, WORK at /work, the stand-ins and the
# module cache. Parallel calls share nothing mounted, and a call that is
# killed leaves no mount behind (in a plain chroot, see enter). Needs root
# (sudo otherwise).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
STEPS_WHO=swift_root
. "$here/steps.sh"

suite=trixie
# libc6-dev for linking programs; swiftlang brings gcc and binutils but not
# the C library's headers and start files.
packages=swiftlang,libc6-dev
stand_ins_src=$here/../tests/generate/stand_ins
# The compiler's options for every module: Swift 6's language mode, the
# strictest there is, with its complete concurrency checks named outright;
# warnings as errors, since a warning may mean that a
# name was read as something else (a no-break space as a blank); and one
# frontend for all files of a module (without -wmo the driver stops at the
# first file that fails).
swift_flags="-swift-version 6 -strict-concurrency=complete -wmo -warnings-as-errors -module-cache-path /module-cache"

# How many modules of one call are compiled at once.
parallel_modules=4

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -n -- "$here/swift_root.sh" "$@"
fi

usage() {
  echo "usage: tools/swift_root.sh prepare DIR | typecheck DIR WORK | build DIR WORK | symbols DIR WORK MODULE... | remove DIR" >&2
  exit 2
}

# CMD... in the root, as in_namespace sets it up.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp TMPDIR=/tmp LANG=C.UTF-8 "$@"
}

# The mounts of one entry, in the namespace that unshare made for it. The
# trap undoes them when the command ends; the namespace going away would too.
# The root's own bind is made private before anything is mounted on it,
# which is all that keeps those mounts in here in a plain chroot (enter).
in_namespace() {
  local work=$1; shift
  trap 'umount -R "$root" 2>/dev/null || true' EXIT
  mount --bind "$root" "$root"
  mount --make-private "$root"
  mount -o remount,bind,ro "$root"
  mount -t proc proc "$root/proc"
  mount -t tmpfs tmpfs "$root/tmp"
  mount --bind "$dir/module-cache" "$root/module-cache"
  mount --bind "$dir/stand-ins" "$root/stand-ins"
  mount -o remount,bind,ro "$root/stand-ins"
  [ -n "$work" ] && mount --bind "$work" "$root/work"
  in_root "$@"
}

# CMD... in a mount namespace of its own, with WORK (may be empty) at /work.
#
# The namespace's mounts are copies of the caller's, and where those are
# shared, what is mounted on them is seen outside as well, and in every
# other namespace made from them. unshare makes them private from /, which
# must be a mount point for that. In a plain chroot / is a folder of
# another file system, out of reach: there the copies stay as they are,
# in_namespace binds the root onto itself and makes that private before it
# mounts anything in it, and the entries go one at a time, since each bind
# of the root onto itself would be seen, for as long as the entry lasts, at
# the very place where another entry finds its root. An entry that is
# killed may leave that bind behind, outside: the next one removes it.
enter() {
  local work=$1; shift
  if awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo 2>/dev/null; then
    unshare --mount --propagation private -- "$here/swift_root.sh" _enter "$dir" "$work" "$@"
  else
    (
      exec 8>>"$dir/.plain-chroot.lock"
      flock 8
      while mountpoint -q "$root"; do umount "$root" 2>/dev/null || umount -l "$root" || break; done
      exec unshare --mount --propagation unchanged -- "$here/swift_root.sh" _enter "$dir" "$work" "$@"
    )
  fi
}

# The stand-ins are built again when their sources change; their digest is
# kept beside them.
stand_ins_digest() { cat "$stand_ins_src"/*.swift | sha256sum | cut -d' ' -f1; }

prepare() {
  exec 9>>"$dir/.lock"
  flock 9
  local log=$dir/root.log started=$SECONDS
  . "$here/debian_root.sh"
  # An earlier version kept the root twice, as DIR/root.tar and unpacked
  # from it; the unpacked root is taken over (or unpacked a last time, which
  # is quicker than making it) and the tarball removed.
  if [ -e "$dir/root.tar" ]; then
    if [ ! -e "$root/.made" ] && { [ ! -e "$root/.unpacked" ] || [ "$dir/root.tar" -nt "$root/.unpacked" ]; }; then
      step "unpacking $dir/root.tar of an earlier version into $root/"
      remove_root "$root"
      mkdir -p "$root"
      tar -C "$root" -xf "$dir/root.tar" || fail "unpacking the root"
      mkdir -p "$root/work" "$root/stand-ins" "$root/module-cache"
      rm -rf "$dir/stand-ins" "$dir/module-cache"
    fi
    [ -e "$root/.made" ] || touch "$root/.made"
    rm -f "$root/.unpacked"
    step "removing $dir/root.tar, a second copy of the root that is no longer kept"
    rm -f "$dir/root.tar"
  fi
  if [ -e "$root/.made" ]; then
    step "Debian 13 root with Swift: made once, in $root/"
  else
    step "making a Debian 13 root with $packages into $root/"
    # Made beside and moved into place whole, so that a root cut short is
    # never taken for a made one.
    remove_root "$root.new"
    STEPS_LOG=$log
    make_debian_root "$suite" "$root.new" "$packages" "$log"
    STEPS_LOG=
    mkdir -p "$root.new/work" "$root.new/stand-ins" "$root.new/module-cache"
    touch "$root.new/.made"
    remove_root "$root"
    mv "$root.new" "$root"
    rm -rf "$dir/stand-ins" "$dir/module-cache"
    step "root made in $((SECONDS - started)) s, $(du -sh "$root" | cut -f1)"
  fi
  mkdir -p "$dir/stand-ins" "$dir/module-cache"
  local digest
  digest=$(stand_ins_digest)
  if [ "$(cat "$dir/stand-ins/digest" 2>/dev/null)" != "$digest" ]; then
    step "building the stand-in modules UIKit and HandyJSON into $dir/stand-ins/"
    local scratch
    scratch=$(mktemp -d "$dir/stand-ins-src.XXXXXX")
    cp "$stand_ins_src"/*.swift "$scratch"/
    # Built where they will be read, so the work folder is the modules' own.
    rm -f "$dir/stand-ins"/*
    local stand_in
    for stand_in in UIKit HandyJSON; do
      enter "$scratch" sh -c "cd /work && swiftc $swift_flags -parse-as-library -emit-module \
        -module-name $stand_in -emit-module-path /work/$stand_in.swiftmodule $stand_in.swift" \
        >"$log" 2>&1 || { STEPS_LOG=$log; fail "building the stand-in $stand_in"; }
    done
    mv "$scratch"/*.swiftmodule "$dir/stand-ins"/
    rm -rf "$scratch"
    echo "$digest" >"$dir/stand-ins/digest"
  fi
  local version
  version=$(enter "" swiftc --version 2>"$log") || { STEPS_LOG=$log; fail "swiftc --version in the root"; }
  step "swiftc in the root: ${version%%$'\n'*}"
}

# One entry for every module under WORK; MODE is typecheck or build.
modules() {
  local mode=$1 work=$2
  [ -d "$work" ] || fail "no folder $work"
  # Shared with other checks, but not with a prepare that renews the root.
  exec 9>>"$dir/.lock"
  flock -s 9
  [ -e "$root/.made" ] && [ -e "$dir/stand-ins/digest" ] || fail "no Swift root in $dir: run tools/swift_root.sh prepare $dir"
  local one
  case $mode in
    typecheck)
      one='swiftc '"$swift_flags"' -typecheck -I /stand-ins -module-name "$m" "$m"/*.swift >"$m.log" 2>&1
          echo $? >"$m.status"' ;;
    build)
      one='swiftc '"$swift_flags"' -Onone -module-name "$m" "$m"/*.swift -o "$m.program" >"$m.log" 2>&1
          status=$?
          echo $status >"$m.status"
          if [ $status -eq 0 ]; then
            (cd "$m" && "../$m.program") >"$m.out" 2>&1
            echo $? >"$m.run"
          fi' ;;
  esac
  # A few modules at a time: most of a small module's time goes to loading
  # Foundation, which the compilers of different modules do side by side.
  local script='for m in */; do m=${m%/}; [ -d "$m" ] || continue
      while [ "$(jobs -rp | wc -l)" -ge '"$parallel_modules"' ]; do wait -n; done
      ( '"$one"' ) &
    done
    wait'
  enter "$work" bash -c "cd /work && $script"
}

# The public symbols of modules of the root's SDK, for the tables of the
# names a generated type must not hide. Members inherited or synthesized
# from protocols are skipped: the tables need only the declarations, and
# swift-symbolgraph-extract 6.0.3 stops on an assertion while synthesizing
# FoundationEssentials' members.
symbolgraph_flags="-target x86_64-pc-linux-gnu -minimum-access-level public -skip-synthesized-members"

symbols() {
  local work=$1; shift
  [ -d "$work" ] || fail "no folder $work"
  exec 9>>"$dir/.lock"
  flock -s 9
  [ -e "$root/.made" ] || fail "no Swift root in $dir: run tools/swift_root.sh prepare $dir"
  enter "$work" sh -c 'cd /work && swiftc --version 2>/dev/null | head -n 1 >swiftc.version || exit 1
    for m in "$@"; do
      /usr/libexec/swift/bin/swift-symbolgraph-extract -module-name "$m" '"$symbolgraph_flags"' \
        -module-cache-path /module-cache -output-dir /work >"$m.log" 2>&1 || { cat "$m.log" >&2; exit 1; }
    done' symbols "$@"
}

case "${1:-}" in
  symbols)
    [ $# -ge 4 ] || usage
    dir=$(cd "$2" && pwd) root=$dir/root
    work=$(cd "$3" && pwd)
    shift 3
    symbols "$work" "$@"
    ;;
  prepare)
    [ $# -eq 2 ] || usage
    mkdir -p "$2"
    dir=$(cd "$2" && pwd) root=$dir/root
    prepare
    ;;
  typecheck | build)
    [ $# -eq 3 ] || usage
    dir=$(cd "$2" && pwd) root=$dir/root
    modules "$1" "$(cd "$3" && pwd)"
    ;;
  remove)
    [ $# -eq 2 ] || usage
    [ -d "$2" ] || exit 0
    dir=$(cd "$2" && pwd) root=$dir/root
    exec 9>>"$dir/.lock"
    flock 9
    . "$here/debian_root.sh"
    remove_root "$root"
    remove_root "$root.new"
    rm -rf --one-file-system "$dir"
    ;;
  _enter)
    dir=$2 root=$2/root
    work=$3
    shift 3
    in_namespace "$work" "$@"
    ;;
  *) usage ;;
esac
