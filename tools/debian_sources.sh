# Shared by tools/web.sh and tools/android_check.sh (sourced, with $cache set): Debian
# packages installed when missing, and Debian source packages unpacked once into $cache/src.

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# apt-get source needs deb-src entries; add the twin of the machine's Debian entry if missing.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee /etc/apt/sources.list.d/gridhold-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/gridhold-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
}

# Unpacks a Debian source package into $cache/src once; prints its folder.
source_of() {
  local pkg="$1"
  mkdir -p "$cache/src"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  if [ -z "$dir" ]; then
    # The release's own version when a security update's source is not on the mirror.
    (cd "$cache/src" && { apt-get source -qq "$pkg" >/dev/null 2>&1 ||
      apt-get source -qq "$pkg/$(. /etc/os-release && echo "$VERSION_CODENAME")" >/dev/null 2>&1; })
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "could not unpack the Debian source of $pkg" >&2; exit 1; }
  echo "$dir"
}
