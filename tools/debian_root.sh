# Shared by tools/deb.sh and tools/fresh_check.sh (sourced, after tools/debian_sources.sh): a
# plain Debian root made by debootstrap from the machine's own mirror, and commands run in it
# with /proc, /dev and a fresh /dev/shm mounted in a mount namespace of their own, so
# that nothing stays mounted once the command ends, however it ends.

# The Debian mirror the machine's apt uses (deb.debian.org when it names none); with
# "security", the one of the security updates.
debian_mirror() {
  local want="${1:-}" uri=""
  local pick='!/security/'
  [ "$want" = security ] && pick='/security/'
  [ -f /etc/apt/sources.list.d/debian.sources ] &&
    uri="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources | awk "$pick { print; exit }")"
  [ -z "$uri" ] && [ -f /etc/apt/sources.list ] &&
    uri="$(awk '$1 == "deb" && $2 '"$pick"' { print $2; exit }' /etc/apt/sources.list)"
  [ "$want" = security ] && echo "${uri:-http://deb.debian.org/debian-security}" || echo "${uri:-http://deb.debian.org/debian}"
}

# make_debian_root DIR PACKAGES: Debian 12 (bookworm), the minimal variant plus PACKAGES
# (comma-separated), into DIR.
make_debian_root() {
  local dir="$1" include="$2"
  need_packages debootstrap
  echo "debian root: debootstrap bookworm ($include) into $dir"
  debootstrap --variant=minbase --include="$include" bookworm "$dir" "$(debian_mirror)" >"$dir.debootstrap.log" 2>&1 ||
    { tail -n 20 "$dir.debootstrap.log"; return 1; }
  rm -f "$dir.debootstrap.log"
  # The security and update suites, as on an installed Debian 12.
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n' \
    "$(debian_mirror)" "$(debian_mirror)" "$(debian_mirror security)" >"$dir/etc/apt/sources.list"
  cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

# in_root DIR COMMAND...: runs COMMAND (a shell command line) as root inside DIR, with HOME=/root.
in_root() {
  local dir="$1"
  shift
  unshare --mount --propagation private -- bash -c '
    set -e
    root="$1"; shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o size=4g tmpfs "$root/dev/shm"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -c "$*"
  ' in_root "$dir" "$@"
}
