#!/usr/bin/env bash
# The Debian package of the game.
#
#   tools/deb.sh          builds the program (GCC, Release, warnings as errors) into build-deb/,
#                         packs build-deb/gridhold_VERSION_ARCH.deb with CPack, checks its fields
#                         and files with dpkg-deb and lintian, and runs `gridhold --version` and
#                         `gridhold --validate` from the unpacked package
#   tools/deb.sh install  the same, then installs the package with apt into a clean Debian 12
#                         root (debootstrap; removed afterwards) and runs both there
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-build}"
out=build-deb
. tools/debian_sources.sh
. tools/debian_root.sh
fail() {
  echo "deb: FAIL: $*" >&2
  exit 1
}

need_packages dpkg-dev lintian
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDHOLD_TESTS=OFF -DGRIDHOLD_BENCH=OFF \
  -DGRIDHOLD_WERROR=ON -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$out" -j"$(nproc)"
rm -f "$out"/gridhold_*.deb
(cd "$out" && cpack -G DEB >cpack.log 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
deb="$(ls "$out"/gridhold_*.deb)"
echo "deb: $deb ($(du -h "$deb" | cut -f1))"

# The fields and the files.
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "gridhold_${version}_$(dpkg --print-architecture).deb" ] || fail "the file name $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "no library dependencies: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Section | grep -qx games || fail "the section is not games"
contents="$(dpkg-deb -c "$deb" | awk '{ print $6 }')"
for f in ./usr/games/gridhold ./usr/share/gridhold/assets/build.json ./usr/share/gridhold/assets/Fonts/DejaVuSans.ttf \
  ./usr/share/applications/org.gridhold.Gridhold.desktop ./usr/share/metainfo/org.gridhold.Gridhold.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.gridhold.Gridhold.svg ./usr/share/doc/gridhold/copyright; do
  grep -qx "$f" <<<"$contents" || fail "the package lacks $f"
done
# What lintian says of a package not built from a Debian source package, and left so:
#  - no changelog: the game's releases are in its AppStream metadata;
#  - no manual page: `gridhold --help` prints the options, and the README has them;
#  - the fonts: the game reads its DejaVu Sans from its own data folder, as on every platform.
lintian --fail-on error,warning --suppress-tags \
  no-changelog,no-manual-page,duplicate-font-file \
  "$deb" || fail "lintian"

# The program from the unpacked package, with its data found beside it.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
HOME="$work/home" "$work/root/usr/games/gridhold" --version
HOME="$work/home" "$work/root/usr/games/gridhold" --validate | tail -n1 | grep -q "validation passed" || fail "--validate from the unpacked package"

if [ "$mode" = install ]; then
  make_debian_root "$work/debian" ca-certificates
  cp "$deb" "$work/debian/tmp/"
  in_root "$work/debian" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb") >/dev/null &&
    /usr/games/gridhold --version && /usr/games/gridhold --validate | tail -n1 | grep -q 'validation passed' && ! dpkg -s gridhold | grep -q '^Status: .*config-files'" ||
    fail "the package did not install and run in a clean Debian root"
  echo "deb: installed with apt into a clean Debian 12 root and ran there"
fi
echo "deb: passed"
