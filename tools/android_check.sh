#!/usr/bin/env bash
# What this machine can check of the Android build. The Android SDK and NDK cannot be
# downloaded here, so the project's native part, android/app/jni/CMakeLists.txt, is configured
# (and with `build`, built) by the host's compiler against the sources an Android build takes:
# SDL2, SDL2_image, SDL2_ttf (with FreeType as its external/freetype) and SDL2_mixer from
# Debian's source packages, the same releases the README's Android section names, and Debian's
# nlohmann/json headers. That proves the project's CMake files, the libraries' options and the
# game's build against SDL targets that a parent project brings. The NDK's compiler and
# sysroot, SDL's Java side, Gradle and the APK are not checked.
#
#   tools/android_check.sh          configures the Android project's native part
#   tools/android_check.sh build    configures and builds it (the game as a host program)
#
# The sources are unpacked once into $GRIDHOLD_WEB_CACHE/src (shared with tools/web.sh); the
# project is assembled and built in build-android-check/ and removed with it.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
mode="${1:-configure}"
cache="${GRIDHOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gridhold-web}"
out="$root/build-android-check"
. tools/debian_sources.sh

need_packages dpkg-dev cmake ninja-build nlohmann-json3-dev
ensure_deb_src
sdl="$(source_of libsdl2)"
image="$(source_of libsdl2-image)"
ttf="$(source_of libsdl2-ttf)"
mixer="$(source_of libsdl2-mixer)"
freetype="$(source_of freetype)"

# The project as the Android build sees it: the repository at ../../.. of app/jni, and the
# library sources beside app/jni/CMakeLists.txt.
tree="$out/tree"
rm -rf "$tree"
mkdir -p "$tree/android/app/jni/SDL_ttf" "$tree/android/app/jni/json/include"
for f in "$root"/*; do
  [ "$(basename "$f")" = android ] || [ "$f" = "$out" ] || ln -s "$f" "$tree/"
done
jni="$tree/android/app/jni"
cp "$root/android/app/jni/CMakeLists.txt" "$jni/"
ln -s "$sdl" "$jni/SDL"
ln -s "$image" "$jni/SDL_image"
ln -s "$mixer" "$jni/SDL_mixer"
# SDL_ttf with its vendored FreeType, which Debian's source package leaves out.
for f in "$ttf"/*; do ln -s "$f" "$jni/SDL_ttf/"; done
mkdir -p "$jni/SDL_ttf/external"
ln -s "$freetype" "$jni/SDL_ttf/external/freetype"
ln -s /usr/include/nlohmann "$jni/json/include/nlohmann"

# The arguments app/build.gradle gives CMake.
cmake -S "$jni" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDHOLD_TESTS=OFF -DGRIDHOLD_BENCH=OFF \
  -DGRIDHOLD_WERROR=ON >"$out/configure.log" 2>&1 || { tail -n 40 "$out/configure.log"; echo "android check: configure FAILED" >&2; exit 1; }
echo "android check: app/jni configures (log in $out/configure.log)"
if [ "$mode" = build ]; then
  cmake --build "$out/build" -j"${GRIDHOLD_JOBS:-$(nproc)}" --target gridhold >"$out/build.log" 2>&1 ||
    { grep -E "error|warning" "$out/build.log" | head -n 40; echo "android check: build FAILED" >&2; exit 1; }
  echo "android check: app/jni builds SDL, its libraries and the game (log in $out/build.log)"
fi
