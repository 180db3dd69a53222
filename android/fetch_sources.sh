#!/usr/bin/env bash
# Lays out the native sources that Debian provides for the Android build, in android/third_party/ or DIR:
#   SDL2_image/ SDL2_ttf/ SDL2_mixer/ freetype/   Debian's source packages (apt-get source)
#   physfs/ box2d/                                PhysicsFS and Box2D, Debian's libphysfs and box2d source packages
#   sqlite/sqlite3.c sqlite/sqlite3.h             the SQLite amalgamation, made from Debian's sqlite3 source
#   include/nlohmann include/CLI include/tweeny   the headers of Debian's header-only -dev packages
#   VERSIONS                                      which package version each folder came from
# SDL2/ is not among them: Debian's SDL2 source leaves out android-project, whose Java sources the Gradle
# build compiles, so SDL2/ is an unpacked SDL2 release archive (README.md says which).
#
#   android/fetch_sources.sh [DIR]
#
# Runs on Debian 12 as any user. Needs deb-src lines for the release in the apt sources (then apt-get update),
# and tclsh (package tcl) to make the amalgamation. Folders already there are kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/third_party}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

note() { echo "$1: $2" | tee -a "$out/VERSIONS" >/dev/null; echo "$1: $2"; }

# Unpacks a Debian source package (with Debian's patches applied) into $work and prints its folder.
unpack_source() {
  local pkg=$1
  rm -rf "${work:?}"/*
  if ! (cd "$work" && apt-get source -qq "$pkg" >/dev/null 2>"$work/.err"); then
    cat "$work/.err" >&2
    echo "apt-get source $pkg failed: enable deb-src lines for this Debian release and run apt-get update" >&2
    exit 1
  fi
  find "$work" -mindepth 1 -maxdepth 1 -type d -name "$pkg-*" | head -n 1
}

source_folder() { # source_folder PACKAGE FOLDER
  local pkg=$1 dest=$out/$2 dir
  if [ -e "$dest" ]; then
    echo "$2: kept"
    return
  fi
  dir=$(unpack_source "$pkg")
  mv "$dir" "$dest"
  note "$2" "$(basename "$dir") (Debian source package $pkg)"
}

source_folder libsdl2-image SDL2_image
source_folder libsdl2-ttf SDL2_ttf
source_folder libsdl2-mixer SDL2_mixer
source_folder freetype freetype
source_folder libphysfs physfs
source_folder box2d box2d

if [ -e "$out/sqlite/sqlite3.c" ]; then
  echo "sqlite: kept"
else
  command -v tclsh >/dev/null || { echo "tclsh is missing (apt-get install tcl): it makes the SQLite amalgamation" >&2; exit 1; }
  dir=$(unpack_source sqlite3)
  (cd "$dir" && ./configure >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$out/sqlite"
  cp "$dir/sqlite3.c" "$dir/sqlite3.h" "$out/sqlite/"
  note sqlite "amalgamation of $(basename "$dir") (Debian source package sqlite3)"
fi

if [ -e "$out/include/tweeny/tweeny.h" ] && [ -e "$out/include/CLI/CLI.hpp" ] && [ -e "$out/include/nlohmann/json.hpp" ]; then
  echo "include: kept"
else
  rm -rf "${work:?}"/*
  mkdir -p "$work/debs" "$work/root" "$out/include"
  (cd "$work/debs" && apt-get download -qq nlohmann-json3-dev libcli11-dev libtweeny-dev)
  for deb in "$work"/debs/*.deb; do
    dpkg-deb -x "$deb" "$work/root"
    note include "$(basename "$deb" .deb) (headers of Debian package)"
  done
  cp -r "$work/root/usr/include/." "$out/include/"
fi

if [ -e "$out/SDL2/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" ]; then
  echo "SDL2: present"
else
  echo "SDL2: missing - unpack an SDL2 release archive (2.30 or newer, see android/README.md) as $out/SDL2"
fi
