#!/usr/bin/env bash
# Builds the browser build's static libraries with Debian's emscripten, from Debian's source packages:
# SDL2, freetype, SDL2_image (PNG through stb, SVG through nanosvg), SDL2_ttf (no harfbuzz),
# SDL2_mixer (Ogg through stb_vorbis), SQLite, Box2D and PhysicsFS (when its source can be had), plus the
# header-only libraries the game uses. Everything lands in one cache folder:
#   <cache>/src/     unpacked source packages        <cache>/build/   one build folder per library
#   <cache>/prefix/  headers, static libraries, CMake packages (what cmake/Web.cmake reads)
#   <cache>/stamps/  one stamp per finished library; a library with a stamp is not built again
# Usage: scripts/web/build-deps.sh [CACHE]      (default: $TAVREL_WEB_DEPS, else build-web/deps)
# Delete a stamp (or the whole cache) to rebuild.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CACHE=${1:-${TAVREL_WEB_DEPS:-$ROOT/build-web/deps}}
mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)
SRC=$CACHE/src BUILD=$CACHE/build PREFIX=$CACHE/prefix STAMPS=$CACHE/stamps
mkdir -p "$SRC" "$BUILD" "$PREFIX" "$STAMPS"
JOBS=${TAVREL_JOBS:-$(nproc 2>/dev/null || echo 2)}  # TAVREL_JOBS: fewer on a shared machine

# emcc's own scripts need the node modules that Debian installs outside node's default path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Source packages: the Debian package names of the libraries built here.
SOURCES=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3 box2d libphysfs)
PACKAGES=(emscripten nodejs dpkg-dev cmake ninja-build pkg-config xz-utils tcl
  nlohmann-json3-dev libtweeny-dev libcli11-dev
  librsvg2-bin)  # rsvg-convert: the page's PNG icon (cmake/Web.cmake)

say() { printf '\n== %s\n' "$*"; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
done_already() { [ -e "$STAMPS/$1" ]; }
mark_done() { touch "$STAMPS/$1"; }

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source needs deb-src entries. When the machine has none, write them to a file of our own,
# one per Debian entry the machine already uses (same addresses, suites and components).
enable_sources() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"; then
    # Entries made since the last update have no index yet.
    if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null)" ]; then
      say "updating apt's source package lists"
      as_root apt-get update -qq
    fi
    return
  fi
  local own=/etc/apt/sources.list.d/tavrel-web-deb-src.sources tmp
  tmp=$(mktemp)
  # deb822 files: copy each stanza that is a Debian binary source, typed as deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb/ && /debian/ {
           out=""; n=split($0, line, "\n")
           for (i=1; i<=n; i++) if (line[i] !~ /^#/) {
             if (line[i] ~ /^Types:/) line[i]="Types: deb-src"
             out=out line[i] "\n"
           }
           printf "%s\n", out }' "$f" >>"$tmp"
  done
  # One-line lists: turn each Debian "deb" line into a deb822 stanza.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk '$1=="deb" && /debian/ {
           opts=""; i=2
           if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i+1)
           for (j=i+2; j<=NF; j++) printf " %s", $j
           printf "\n\n" }' "$f" >>"$tmp"
  done
  if [ ! -s "$tmp" ]; then
    echo "no Debian entries found in the apt sources; add deb-src entries by hand" >&2
    exit 1
  fi
  say "adding deb-src entries in $own"
  cat "$tmp"
  as_root install -m 0644 "$tmp" "$own"
  rm -f "$tmp"
  as_root apt-get update -qq
}

# Unpacks a Debian source package into src/NAME (the folder apt-get source made, renamed).
fetch() {
  local name=$1
  [ -d "$SRC/$name" ] && return
  say "fetching the source of $name"
  local tmp
  tmp=$(mktemp -d "$SRC/.fetch-XXXX")
  # As root apt downloads as its own user, which cannot write into a folder made by mktemp.
  local sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
  if ! (cd "$tmp" && apt-get source -qq "${sandbox[@]}" "$name" >/dev/null); then
    rm -rf "$tmp"
    return 1
  fi
  local dir
  dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
  [ -n "$dir" ] || { echo "apt-get source $name unpacked nothing" >&2; exit 1; }
  echo "   $(basename "$dir")"
  mv "$dir" "$SRC/$name"
  rm -rf "$tmp"
}

# Common settings for every CMake build: static, release, installing into the prefix, and finding
# what an earlier step installed there (the emscripten toolchain searches only its find roots).
cmake_build() { # cmake_build NAME SOURCE-DIR [cmake options]
  local name=$1 dir=$2; shift 2
  say "building $name"
  emcmake cmake -S "$dir" -B "$BUILD/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    "$@" >"$BUILD/$name.configure.log" 2>&1 || { tail -40 "$BUILD/$name.configure.log"; exit 1; }
  cmake --build "$BUILD/$name" -j "$JOBS" >"$BUILD/$name.build.log" 2>&1 || { tail -40 "$BUILD/$name.build.log"; exit 1; }
  cmake --install "$BUILD/$name" >"$BUILD/$name.install.log" 2>&1 || { tail -40 "$BUILD/$name.install.log"; exit 1; }
}

build_sdl2() {
  done_already sdl2 && return
  fetch libsdl2
  cmake_build sdl2 "$SRC/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  mark_done sdl2
}

# Font rasteriser for SDL2_ttf; its own zlib copy serves compressed fonts, every other extra is off.
build_freetype() {
  done_already freetype && return
  fetch freetype
  cmake_build freetype "$SRC/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
  mark_done freetype
}

# PNG (and JPEG) through the bundled stb_image, PNG saving through miniz, SVG through nanosvg.
build_sdl2_image() {
  done_already sdl2_image && return
  fetch libsdl2-image
  cmake_build sdl2_image "$SRC/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  mark_done sdl2_image
}

build_sdl2_ttf() {
  done_already sdl2_ttf && return
  fetch libsdl2-ttf
  cmake_build sdl2_ttf "$SRC/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  mark_done sdl2_ttf
}

# Ogg Vorbis through the bundled stb_vorbis and WAVE; the decoders that need other libraries are off.
build_sdl2_mixer() {
  done_already sdl2_mixer && return
  fetch libsdl2-mixer
  cmake_build sdl2_mixer "$SRC/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
  mark_done sdl2_mixer
}

# The source package is SQLite's full tree: its own tools (tclsh) make the one-file amalgamation on the
# build machine, which emcc then compiles. One thread only, no loadable extensions in the browser.
build_sqlite() {
  done_already sqlite && return
  fetch sqlite3
  say "building sqlite"
  local dir=$BUILD/sqlite
  mkdir -p "$dir"
  if [ ! -e "$dir/sqlite3.c" ]; then
    (cd "$dir" && "$SRC/sqlite3/configure" --disable-tcl >configure.log 2>&1 && make -j "$JOBS" sqlite3.c >amalgamation.log 2>&1) ||
      { tail -40 "$dir"/*.log; exit 1; }
  fi
  (cd "$dir" && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_FOREIGN_KEYS=1 -DSQLITE_DQS=0 && emar rcs libsqlite3.a sqlite3.o)
  install -d "$PREFIX/include" "$PREFIX/lib"
  install -m 0644 "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$PREFIX/include/"
  install -m 0644 "$dir/libsqlite3.a" "$PREFIX/lib/"
  mark_done sqlite
}

# The 2D physics of the touch push effect.
build_box2d() {
  done_already box2d && return
  fetch box2d
  cmake_build box2d "$SRC/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  mark_done box2d
}

# Without PhysicsFS the game reads its preloaded asset folder as a plain folder: a mirror without its source
# only costs a warning.
build_physfs() {
  done_already physfs && return
  if ! (fetch libphysfs); then
    echo "warning: the PhysicsFS source package could not be fetched; skipping PhysicsFS" >&2
    return
  fi
  cmake_build physfs "$SRC/libphysfs" -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_STATIC=ON -DPHYSFS_BUILD_TEST=OFF \
    -DPHYSFS_BUILD_DOCS=OFF
  mark_done physfs
}

# Header-only libraries: copies inside the prefix, which the emscripten toolchain searches (it does not
# look in the build machine's /usr/include).
copy_headers() {
  done_already headers && return
  say "copying header-only libraries (nlohmann-json, tweeny, CLI11)"
  install -d "$PREFIX/include"
  cp -r /usr/include/nlohmann /usr/include/tweeny /usr/include/CLI "$PREFIX/include/"
  [ -e /usr/include/tweeny.h ] && cp /usr/include/tweeny.h "$PREFIX/include/"
  mark_done headers
}

main() {
  local start=$SECONDS
  say "browser build libraries into $PREFIX"
  install_packages
  enable_sources
  command -v emcmake >/dev/null || { echo "emcmake is missing after installing emscripten" >&2; exit 1; }
  echo "   $(emcc --version | head -1)"
  build_sdl2
  build_freetype
  build_sdl2_image
  build_sdl2_ttf
  build_sdl2_mixer
  build_sqlite
  build_box2d
  build_physfs
  copy_headers
  say "done in $((SECONDS - start)) s: $PREFIX"
}

# Sourcing the script (for a look at one step) defines the steps without running them.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then main; fi
