# SPDX-License-Identifier: GPL-3.0-or-later
# Clean Debian roots for the checks that need another system than this one:
# the package check's Debian 12 root and the Swift check's Debian 13 root.
# Sourced after tools/steps.sh (fail). Every function here needs root.
#
#   make_debian_root SUITE DIR PACKAGES LOG
#       debootstraps a minbase root of SUITE into DIR (which must not
#       exist) with the comma-separated PACKAGES (and what they depend on)
#       from this machine's Debian mirror, with that mirror's updates and
#       security fixes in its apt lines and no service started inside.
#   cache_debian_root SUITE TARBALL PACKAGES LOG
#       the same root kept as TARBALL, for checks that unpack a fresh copy
#       each time; nothing is done when TARBALL exists.
#   remove_root DIR
#       removes DIR after unmounting whatever is mounted on it or in it.
#   mirror_of SUITE
#       the mirror this machine's apt reads SUITE from, or nothing.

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

mirror_of() { apt_suites | awk -v s="$1" '$2 == s { print $1; exit }'; }

# The mirror for SUITE: the one this machine reads it from, else the one
# that serves this machine's own release with the same suffix ("-security",
# "-updates" or none), since a Debian mirror carries every release.
debian_mirror_for() {
  local suite=$1 own suffix=""
  local m
  m=$(mirror_of "$suite")
  if [ -z "$m" ]; then
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    case $suite in *-*) suffix=-${suite#*-} ;; esac
    [ -n "$own" ] && m=$(mirror_of "$own$suffix")
  fi
  printf '%s' "$m"
}

# The mount points at DIR and under it, the deepest first, a mount point
# once for every mount stacked on it.
mounts_in() {
  findmnt -rn -o TARGET | awk -v d="$1" '$0 == d || index($0, d "/") == 1' | sort -r
}

remove_root() {
  local dir=$1 m
  [ -e "$dir" ] || return 0
  dir=$(cd "$dir" && pwd -P)
  # Never crosses into another file system: a mount left behind (a check
  # that was killed) is undone first, and rm stays on the root's own.
  for m in $(mounts_in "$dir"); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
  [ -z "$(mounts_in "$dir")" ] || fail "something is still mounted in $dir"
  rm -rf --one-file-system "$dir"
}

make_debian_root() {
  local suite=$1 fresh=$2 packages=$3 log=$4
  local main_mirror s m
  main_mirror=$(debian_mirror_for "$suite")
  [ -n "$main_mirror" ] || fail "finding a Debian mirror for $suite in /etc/apt/sources.list*"
  debootstrap --variant=minbase ${packages:+--include="$packages"} "$suite" "$fresh" "$main_mirror" >"$log" 2>&1 \
    || fail "debootstrap $suite from $main_mirror"
  # The same mirrors for the updates and the security fixes as this machine.
  {
    echo "deb $main_mirror $suite main"
    for s in "$suite-updates" "$suite-security"; do
      m=$(debian_mirror_for "$s")
      [ -n "$m" ] && echo "deb $m $s main"
    done
  } >"$fresh/etc/apt/sources.list"
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$fresh/usr/sbin/policy-rc.d"
  chmod 755 "$fresh/usr/sbin/policy-rc.d"
  rm -rf "$fresh"/var/lib/apt/lists/* "$fresh"/var/cache/apt/archives/*.deb
}

cache_debian_root() {
  local suite=$1 tarball=$2 packages=$3 log=$4
  [ -r "$tarball" ] && return 0
  local fresh=$tarball.root
  remove_root "$fresh"
  make_debian_root "$suite" "$fresh" "$packages" "$log"
  tar -C "$fresh" -cf "$tarball.new" . && mv "$tarball.new" "$tarball" || fail "caching the root"
  remove_root "$fresh"
}
