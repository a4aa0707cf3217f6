#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./dev package --check: installs the package into a clean Debian 12 root
# with apt, as a user would, uses what it installed, purges it and shows
# that nothing of it is left.
#   packaging/check_package.sh DEB BUILD_DIR
# The root is made once with debootstrap (minbase) from the Debian mirror
# this machine's apt uses and kept as BUILD_DIR/root.tar; every check
# unpacks a fresh copy into BUILD_DIR/root/. The packages apt downloads are
# kept in BUILD_DIR/apt-archives/ for the next check. Needs root.
set -euo pipefail

deb=$(realpath "$1")
build=$(realpath "$2")
cache=$build/root.tar
root=$build/root
archives=$build/apt-archives
log=$build/check.log
suite=bookworm
# Put into the root before it is cached, for the check's own steps: the
# package must not need them.
root_tools=man-db,desktop-file-utils

STEPS_LOG=$log
. "$(dirname "$0")/../tools/steps.sh"

# apt_suites, mirror_of, remove_root and cache_debian_root.
. "$(dirname "$0")/../tools/debian_root.sh"

# A command in the root, with a small clean environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive XDG_RUNTIME_DIR=/tmp/runtime-root "$@"
}

if [ -r "$cache" ]; then
  step "Debian 12 root: cached in ${cache#"$PWD/"}"
else
  step "making a Debian 12 root (minbase, from $(debian_mirror_for "$suite")) into ${cache#"$PWD/"}"
  started=$SECONDS
  cache_debian_root "$suite" "$cache" "$root_tools" "$log"
  step "root made in $((SECONDS - started)) s, $(du -h "$cache" | cut -f1) cached"
fi

step "unpacking a fresh root into ${root#"$PWD/"}/"
remove_root "$root"
mkdir -p "$root" "$archives/partial"
tar -C "$root" -xf "$cache" || fail "unpacking the root"
# Undone however the check ends, interrupted too.
trap 'remove_root "$root"' EXIT
trap 'exit 130' INT TERM HUP
mount -t proc proc "$root/proc" || fail "mounting /proc in the root"
mount --bind "$archives" "$root/var/cache/apt/archives" || fail "mounting the package cache in the root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
install -d -m 700 "$root/tmp/runtime-root"
name=$(basename "$deb")
cp "$deb" "$root/tmp/$name"
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
# The description is filled from the table of styles at build time and
# read when cpack runs; without it CPack would give the summary alone.
description=$(dpkg-deb -f "$deb" Description)
grep -q '^  - ' <<<"$description" && ! grep -q '%' <<<"$description" \
  || fail "the package's description lists no styles: $description"

step "apt-get update in the root"
in_root apt-get update >"$log" 2>&1 || fail "apt-get update in the root"

step "apt-get install ./$name"
before=$(in_root dpkg-query -W -f '${Package}\n' | wc -l)
in_root sh -c "cd /tmp && apt-get install -y ./$name" >"$log" 2>&1 || fail "apt-get install ./$name"
after=$(in_root dpkg-query -W -f '${Package}\n' | wc -l)
step "installed $package $version and $((after - before - 1)) packages it needs"

shown=$(in_root quillmorph-cli --version) || fail "quillmorph-cli --version"
step "quillmorph-cli --version: $shown"
[ "$shown" = "quillmorph-cli $version" ] || fail "quillmorph-cli --version does not print $version"

in_root test -s /usr/share/quillmorph/quillmorph.html || fail "the package has no /usr/share/quillmorph/quillmorph.html"
step "web page: /usr/share/quillmorph/quillmorph.html"

: >"$log"
in_root sh -c 'printf %s "{\"id\": 7, \"profile\": {\"nick\": \"k\"}}" |
  quillmorph-cli --class user --prefix XY --out /tmp/models' >"$log" 2>&1 || fail "the conversion"
files=$(in_root ls /tmp/models | tr '\n' ' ')
step "quillmorph-cli --class user --prefix XY --out /tmp/models: ${files% }"
[ "$files" = "XYProfile.h XYProfile.m XYUser.h XYUser.m " ] || fail "the conversion's files"
[ "$(tail -n 1 "$log")" = "转换完成!" ] || fail "the conversion's last line"

page=$(in_root man -w quillmorph-cli) || fail "man -w quillmorph-cli"
step "man -w quillmorph-cli: $page"

entry=/usr/share/applications/quillmorph.desktop
in_root desktop-file-validate "$entry" >"$log" 2>&1 || fail "desktop-file-validate $entry"
[ -s "$log" ] && fail "desktop-file-validate $entry: $(cat "$log")"
step "desktop-file-validate $entry: no findings"

# The window keeps running until it is stopped; an exit before that is a
# failure (a missing library or platform plugin aborts at once).
status=0
in_root timeout 1 env QT_QPA_PLATFORM=offscreen quillmorph >"$build/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cp "$build/window.log" "$log"; fail "the window (exit status $status)"; }
step "quillmorph under QT_QPA_PLATFORM=offscreen: still running after 1 s, stopped"

in_root dpkg-query -L "$package" >"$build/installed-paths"
step "apt-get purge $package"
in_root apt-get purge -y "$package" >"$log" 2>&1 || fail "apt-get purge $package"
in_root dpkg-query -s "$package" >/dev/null 2>&1 && fail "dpkg still knows $package after the purge"

# What the package installed may stay only as a folder another package
# owns too (/usr/bin, /usr/share/icons/hicolor/48x48/apps...).
left=()
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  left+=("$path")
done <"$build/installed-paths"
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
step "nothing of $package left: none of the $(wc -l <"$build/installed-paths") paths it installed but shared folders"
