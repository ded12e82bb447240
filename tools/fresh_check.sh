#!/usr/bin/env bash
# The README's commands on a fresh machine: a plain Debian 12 root (debootstrap, the minimal
# variant with git added and nothing else), a clone of this repository's HEAD in it, and there
# `tools/test.sh` for each preset asked (default: `default` and `asan`, the README's two
# commands), and with `web` also `tools/web.sh` and `tools/web.sh test` from empty caches.
# Everything they need must come from their own install steps, so a package missing from
# tools/install-deps.sh (or from tools/web.sh's) fails the check. Runs as root (debootstrap,
# chroot); not part of CI (about 3,700 CPU seconds with `web`, and the downloads).
#
#   tools/fresh_check.sh [PRESET...] [web]
#   GRIDHOLD_FRESH_ROOT=DIR    keeps the root in DIR (default: a temporary folder, removed)
#   GRIDHOLD_FRESH_CPUS=0-5    runs it on those processors only (taskset), as a smaller machine
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/debian_sources.sh
. tools/debian_root.sh
[ "$(id -u)" -eq 0 ] || { echo "fresh check: run it as root (debootstrap and chroot)" >&2; exit 2; }

presets=()
web=0
for a in "$@"; do
  if [ "$a" = web ]; then web=1; else presets+=("$a"); fi
done
[ ${#presets[@]} -gt 0 ] || presets=(default asan)

root="${GRIDHOLD_FRESH_ROOT:-}"
if [ -z "$root" ]; then
  root="$(mktemp -d)/debian"
  trap 'rm -rf "$(dirname "$root")"' EXIT
fi
[ ! -e "$root" ] || { echo "fresh check: $root exists; give an empty place" >&2; exit 2; }
make_debian_root "$root" git
# Only what git brought, and this repository as a fresh clone of its HEAD.
git clone -q --no-hardlinks "$(pwd)" "$root/root/gridhold"
git -C "$root/root/gridhold" checkout -q --detach "$(git rev-parse HEAD)"

commands="cd /root/gridhold"
for p in "${presets[@]}"; do
  commands+=" && echo '=== fresh check: tools/test.sh $p' && tools/test.sh $p"
done
[ "$web" = 1 ] && commands+=" && echo '=== fresh check: tools/web.sh' && tools/web.sh && echo '=== fresh check: tools/web.sh test' && tools/web.sh test"
[ -z "${GRIDHOLD_FRESH_CPUS:-}" ] || taskset -cp "$GRIDHOLD_FRESH_CPUS" $$ >/dev/null
log="$(dirname "$root")/fresh-check.log"
[ -n "${GRIDHOLD_FRESH_ROOT:-}" ] && log="$root.log"
echo "fresh check: ${presets[*]}$([ "$web" = 1 ] && echo ' web') in $root (log: $log)"
if ! in_root "$root" "$commands" >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "fresh check: FAILED on a fresh Debian 12 (see above)" >&2
  exit 1
fi
grep -E '^=== fresh check|tests passed|tests failed|web test: passed' "$log"
echo "fresh check: passed"
