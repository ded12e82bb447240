#!/usr/bin/env bash
# Installs the build into a temporary prefix, hides the source and build trees from it and
# checks that the installed game starts, validates its data and draws the menu; the desktop
# entry and the AppStream metadata pass their validators.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# The install is moved after installing: nothing may depend on the prefix it was made for.
mv "$work/prefix" "$work/moved"
prefix="$work/moved"
game="$prefix/bin/gridhold"
app=org.gridhold.Gridhold
for f in bin/gridhold share/gridhold/assets/build.json share/gridhold/assets/Fonts/DejaVuSans.ttf \
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app.svg; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
[ ! -e "$prefix/bin/gridhold-source-data" ] || fail "the build tree's data pointer was installed"
# Debug information names the source files; no data folder of the source tree may be named.
if grep -qF "$source/assets" "$game"; then fail "the installed program names the source data $source/assets"; fi

cd "$work"
unset GRIDHOLD_DATA
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy
"$game" --version | grep -qE '^gridhold [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$game" --validate >"$work/validate.txt" || { cat "$work/validate.txt"; fail "--validate"; }
grep -q "validation passed" "$work/validate.txt" || fail "--validate did not pass"
if [ -n "${DISPLAY:-}" ]; then
  # Under the sanitizers the display's GL driver and SDL's D-Bus connection keep memory to the
  # end of the process; the game's own memory is checked by the other tests.
  LSAN_OPTIONS=detect_leaks=0 "$game" --size 640x360 --screenshot "$work/menu.png" --frames 10 --quiet --log "$work/log.txt" ||
    fail "the installed game did not draw the menu"
  [ "$(stat -c %s "$work/menu.png")" -gt 20000 ] || fail "the menu screenshot is nearly empty"
  if grep -q "^error:" "$work/log.txt"; then cat "$work/log.txt"; fail "the installed game logged errors"; fi
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/as.txt" ||
    { cat "$work/as.txt"; fail "appstreamcli validate"; }
fi
echo "installed game runs from $prefix"
