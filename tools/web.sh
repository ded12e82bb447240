#!/usr/bin/env bash
# The web build: Gridhold as WebAssembly in a page of its own, for phone and desktop browsers.
#
#   tools/web.sh          builds the game into build-web/site/ (index.html, gridhold.js,
#                         gridhold.wasm, gridhold.data, the web app manifest and the service
#                         worker that keeps them for offline play); serve that folder over https
#                         (or http on localhost, where the service worker works too)
#   tools/web.sh serve    builds, then serves it at http://localhost:8080/
#   tools/web.sh test     builds, then plays it in headless Chromium at a phone's size:
#                         menu, level 1 in English, a switch to Russian kept over a reload,
#                         level 1 in Russian, the install manifest, level 1 after a reload with
#                         the network cut, a shared level's link, a bad link, and a new version
#                         replacing the old; GRIDHOLD_WEB_SCREENSHOTS=docs writes
#                         docs/web-phone.png and docs/ru/web-phone.png
#
# Everything comes from Debian: emscripten, and SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and
# FreeType and zlib built from Debian's source packages (apt-get source) as static WebAssembly
# libraries. They are built once into $GRIDHOLD_WEB_CACHE (default ~/.cache/gridhold-web) and
# kept there. The browser test drives Debian's chromium through npm's playwright-core.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
mode="${1:-build}"
cache="${GRIDHOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gridhold-web}"
prefix="$cache/sysroot"
jobs="${GRIDHOLD_WEB_JOBS:-$(nproc)}"
# emcc's JavaScript tools need acorn, which Debian keeps in its own node path.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

. tools/debian_sources.sh

# Builds one CMake project of a source package with emscripten and installs it into $prefix.
build_library() {
  local pkg="$1" stamp="$prefix/.built-$1"
  shift
  [ -f "$stamp" ] && return 0
  local src
  src="$(source_of "$pkg")"
  echo "web: building $(basename "$src") for WebAssembly"
  rm -rf "$cache/build/$pkg"
  mkdir -p "$cache/build"
  emcmake cmake -S "$src" -B "$cache/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$pkg.log" 2>&1 ||
    { tail -n 30 "$cache/build/$pkg.log"; exit 1; }
  cmake --build "$cache/build/$pkg" -j"$jobs" >>"$cache/build/$pkg.log" 2>&1 ||
    { tail -n 30 "$cache/build/$pkg.log"; exit 1; }
  cmake --install "$cache/build/$pkg" >>"$cache/build/$pkg.log" 2>&1
  touch "$stamp"
}

# zlib's own CMake file names sources that Debian's package leaves out; its library is the
# handful of C files, compiled here directly from a copy of the source in which zconf.h is the
# configured one: zlib.h includes "zconf.h" from its own folder, where the source's unconfigured
# copy would otherwise win over any -I.
build_zlib() {
  local stamp="$prefix/.built-zlib"
  [ -f "$stamp" ] && return 0
  local src
  src="$(source_of zlib)"
  echo "web: building $(basename "$src") for WebAssembly"
  local dir="$cache/build/zlib"
  rm -rf "$dir"
  mkdir -p "$dir" "$prefix/lib" "$prefix/include"
  cp "$src"/*.c "$src"/*.h "$dir/"
  # What zlib's configure would write into zconf.h for a POSIX system.
  sed -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' "$src/zconf.h.in" >"$dir/zconf.h"
  local objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$dir/$f.c" -o "$dir/$f.o"
    objects+=("$dir/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$prefix/include/"
  touch "$stamp"
}

# Copies a folder into the sysroot only when its contents differ from the copy there, keeping
# the files' times: an unchanged copy leaves the game's build with nothing to do.
sync_into_prefix() {
  local from="$1" to="$prefix/$2"
  diff -rq "$from" "$to" >/dev/null 2>&1 && return 0
  rm -rf "$to"
  mkdir -p "$(dirname "$to")"
  cp -a "$from" "$to"
}

build_dependencies() {
  need_packages emscripten dpkg-dev cmake ninja-build nlohmann-json3-dev
  ensure_deb_src
  mkdir -p "$prefix/include"
  build_zlib
  build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # FreeType uses the zlib above (its own copy would clash with it at the link).
  build_library freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
  build_library libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  build_library libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF
  # The JSON library is header-only; the page build takes Debian's copy and its CMake package.
  sync_into_prefix /usr/include/nlohmann include/nlohmann
  sync_into_prefix /usr/share/cmake/nlohmann_json share/cmake/nlohmann_json
}

# The data as the page packs it: fonts cut to the letters a player can meet, sound effects as
# Ogg Vorbis, JSON without spaces (web/stage_data.py; Debian's python3 has Debian's fonttools).
stage_data() {
  need_packages python3-fonttools sox libsox-fmt-base
  /usr/bin/python3 web/stage_data.py assets "$1"
}

build_game() {
  local out="$root/build-web"
  stage_data "$out/data"
  # The page's program is most of what a first visit downloads: compiled at -O2 (-Os or -Oz
  # would make it 0.15 MB smaller but play 3.5 times slower: they keep even the standard
  # library's one-line accessors out of line) and linked at -Oz, where emcc runs Binaryen's
  # wasm-opt for size (GRIDHOLD_WEB_OPT and GRIDHOLD_WEB_LINK_OPT set other levels).
  local opt="${GRIDHOLD_WEB_OPT:--O2}" link_opt="${GRIDHOLD_WEB_LINK_OPT:--Oz}"
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDHOLD_TESTS=OFF \
    -DGRIDHOLD_BENCH=OFF -DGRIDHOLD_WERROR=ON -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="$link_opt" -DGRIDHOLD_WEB_DATA="$out/data" \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
  cmake --build "$out" -j"$jobs" --target gridhold
  mkdir -p "$out/site"
  cp "$out/gridhold.js" "$out/gridhold.wasm" "$out/gridhold.data" "$out/site/"
  cp web/index.html "$out/site/index.html"
  cp assets/Resources/UI/Logo.svg "$out/site/logo.svg"
  cp assets/Resources/UI/AppIcon.svg "$out/site/icon.svg"
  add_offline_files "$out/site"
  echo "web: the game is in build-web/site/ ($(du -sh "$out/site" | cut -f1)): serve it, for example with tools/web.sh serve"
}

# ---- offline play: the web app manifest, its icons and the service worker -------------------
# The worker keeps every other file of the site; its cache is named by a digest of them all, so
# that a build that changes any file is a new version, which replaces the old one whole.
add_offline_files() {
  local site="$1"
  cp web/manifest.webmanifest "$site/"
  mkdir -p "$site/icons"
  cp web/icons/*.png "$site/icons/"
  rm -f "$site/sw.js"
  local files version list
  files="$(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
  version="$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)"
  list="$(printf "'%s', " $files)"
  sed -e "s/@GRIDHOLD_SITE_VERSION@/$version/" -e "s|@GRIDHOLD_SITE_FILES@|${list%, }|" web/sw.js >"$site/sw.js"
}

# The browser test's own tools: Debian's chromium, npm's playwright-core (no browser download).
prepare_browser_test() {
  need_packages chromium
  command -v node >/dev/null && command -v npm >/dev/null || need_packages nodejs npm
  local tools="$cache/browser-test"
  if [ ! -d "$tools/node_modules/playwright-core" ]; then
    mkdir -p "$tools"
    (cd "$tools" && npm init -y >/dev/null && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund playwright-core@1 >/dev/null)
  fi
}

build_dependencies
build_game
case "$mode" in
  build) ;;
  serve)
    echo "web: http://localhost:8080/ (Ctrl-C stops)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site
    ;;
  test)
    prepare_browser_test
    NODE_PATH="$cache/browser-test/node_modules" node web/test.cjs build-web/site "${GRIDHOLD_WEB_SCREENSHOTS:-}"
    ;;
  *)
    echo "usage: tools/web.sh [build|serve|test]" >&2
    exit 2
    ;;
esac
