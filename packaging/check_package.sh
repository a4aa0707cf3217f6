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

# "URI SUITE" for every Debian suite this machine's apt reads, from one-line
# (.list) and deb822 (.sources) files alike.
apt_suites() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] || continue
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { print $2, $3 }'
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk 'function flush() { if (deb && on) for (u in uris) for (s in suites) print uris[u], suites[s]
                            deb = 0; on = 1; delete uris; delete suites }
         BEGIN { on = 1 }
         /^[ \t]*$/ { flush(); next }
         /^#/ { next }
         tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
         tolower($1) == "uris:" { for (i = 2; i <= NF; i++) uris[i] = $i }
         tolower($1) == "suites:" { for (i = 2; i <= NF; i++) suites[i] = $i }
         tolower($1) == "enabled:" { on = tolower($2) != "no" }
         END { flush() }' "$f"
  done
}

# The mirror that serves SUITE to this machine, or nothing.
mirror_of() { apt_suites | awk -v s="$1" '$2 == s { print $1; exit }'; }

# Removes a root folder, after unmounting whatever is still mounted in it;
# never crosses into another file system.
remove_root() {
  local dir=$1 m
  [ -e "$dir" ] || return 0
  for m in $(findmnt -rn -o TARGET | grep -F "$dir/" | sort -r); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
  if findmnt -rn -o TARGET | grep -qF "$dir/"; then
    fail "something is still mounted in $dir"
  fi
  rm -rf --one-file-system "$dir"
}

# A command in the root, with a small clean environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive XDG_RUNTIME_DIR=/tmp/runtime-root "$@"
}

main_mirror=$(mirror_of "$suite")
[ -n "$main_mirror" ] || fail "finding the mirror of Debian $suite in /etc/apt/sources.list*"

if [ -r "$cache" ]; then
  step "Debian 12 root: cached in ${cache#"$PWD/"}"
else
  step "making a Debian 12 root (minbase, from $main_mirror) into ${cache#"$PWD/"}"
  fresh=$build/root.new
  remove_root "$fresh"
  started=$SECONDS
  debootstrap --variant=minbase --include="$root_tools" "$suite" "$fresh" "$main_mirror" >"$log" 2>&1 \
    || fail "debootstrap"
  # The same mirrors for the updates and the security fixes as this machine.
  {
    echo "deb $main_mirror $suite main"
    for s in "$suite-updates" "$suite-security"; do
      m=$(mirror_of "$s")
      [ -n "$m" ] && echo "deb $m $s main"
    done
  } >"$fresh/etc/apt/sources.list"
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$fresh/usr/sbin/policy-rc.d"
  chmod 755 "$fresh/usr/sbin/policy-rc.d"
  rm -rf "$fresh"/var/lib/apt/lists/* "$fresh"/var/cache/apt/archives/*.deb
  tar -C "$fresh" -cf "$cache.new" . && mv "$cache.new" "$cache" || fail "caching the root"
  remove_root "$fresh"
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
