#!/usr/bin/env bash
# Builds the Android native side on this desktop and runs it the way SDL's Java side does, to check
# cmake/Android.cmake, the folder settings and the library `main` without an NDK:
#   1. configures the repository with TAVREL_ANDROID_ON_HOST=ON and the folder settings the Gradle build
#      passes (SDL2, its satellites, FreeType and SQLite from source; the header folder), tests off;
#   2. builds the targets the Gradle build asks for: main and the four SDL libraries;
#   3. loads the libraries the activity names, in its order, looks up SDL_main in libmain.so and calls it
#      with SDL's first argument, headless, for a few frames, writing a screenshot.
#
#   android/host_check.sh [THIRD_PARTY_DIR]      default android/third_party (android/fetch_sources.sh)
#
# Here SDL2/ may be Debian's libsdl2 source, since no Java is compiled: with no SDL2/ in the folder the
# script unpacks Debian's into the build folder. Until the top CMakeLists.txt includes cmake/Android.cmake,
# the script has CMake include it right after project(), as that line will.
# Environment: BUILD_DIR (default /tmp/build-android-host), APP_TARGET (the game's top library, default app).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
deps=$(cd "${1:-$here/third_party}" && pwd)
build=${BUILD_DIR:-/tmp/build-android-host}
mkdir -p "$build"

sdl=$deps/SDL2
if [ ! -e "$sdl/include/SDL.h" ]; then
  sdl=$(find "$build/sdl-source" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' 2>/dev/null | head -n 1 || true)
  if [ -z "$sdl" ]; then
    mkdir -p "$build/sdl-source"
    (cd "$build/sdl-source" && apt-get source -qq libsdl2 >/dev/null 2>&1) || {
      echo "no SDL2 in $deps and apt-get source libsdl2 failed (deb-src lines enabled?)" >&2
      exit 1
    }
    sdl=$(find "$build/sdl-source" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
  fi
fi
freetype=()
[ -d "$deps/freetype" ] && freetype=(-DTAVREL_FREETYPE_DIR="$deps/freetype")
inject=()
grep -q 'include(cmake/Android.cmake)' "$root/CMakeLists.txt" || inject=(-DCMAKE_PROJECT_tavrel_INCLUDE="$root/cmake/Android.cmake")

echo "== configure ($build)"
cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVREL_ANDROID_ON_HOST=ON -DTAVREL_TESTS=OFF -DTAVREL_BENCH=OFF \
  -DTAVREL_APP_TARGET="${APP_TARGET:-app}" "${inject[@]}" \
  -DTAVREL_SDL_DIR="$sdl" -DTAVREL_SDL_IMAGE_DIR="$deps/SDL2_image" -DTAVREL_SDL_TTF_DIR="$deps/SDL2_ttf" \
  -DTAVREL_SDL_MIXER_DIR="$deps/SDL2_mixer" "${freetype[@]}" -DTAVREL_SQLITE_DIR="$deps/sqlite" -DTAVREL_PHYSFS_DIR="$deps/physfs" -DTAVREL_BOX2D_DIR="$deps/box2d" \
  -DTAVREL_HEADERS_DIR="$deps/include" >"$build/configure.log" 2>&1 || { tail -n 40 "$build/configure.log"; exit 1; }

echo "== build main SDL2 SDL2_image SDL2_ttf SDL2_mixer"
cmake --build "$build/native" -j "$(nproc)" --target main SDL2 SDL2_image SDL2_ttf SDL2_mixer \
  >"$build/build.log" 2>&1 || { grep -m 20 -B 2 -A 8 'error' "$build/build.log" || tail -n 40 "$build/build.log"; exit 1; }
if grep -n 'warning:' "$build/build.log" | grep -v '/third_party/\|sqlite3.c' | grep "$root/src/app/main.cpp"; then
  echo "main.cpp builds with warnings" >&2
  exit 1
fi

# The libraries the activity loads, in its order, found by file name. On Android each is lib<name>.so; on
# the desktop SDL2 itself is named libSDL2-2.0.so.
activity=$(find "$here/app/src/main/java" -name TavrelActivity.java)
mapfile -t names < <(sed -n '/getLibraries/,/}/p' "$activity" | grep -o '"[A-Za-z0-9_]*"' | tr -d '"')
libs=()
for name in "${names[@]}"; do
  file=$(find "$build/native" \( -name "lib$name.so" -o -name "lib$name-2.0.so" \) | sort | head -n 1)
  [ -n "$file" ] || { echo "no lib$name.so was built for the name \"$name\" in TavrelActivity" >&2; exit 1; }
  libs+=("$file")
done

cat >"$build/loader.c" <<'C'
/* Loads the given shared libraries in order, then calls SDL_main of the last with SDL's argv[0]. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
    int i = 1;
    void* lib = NULL;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        lib = dlopen(argv[i], RTLD_NOW | RTLD_GLOBAL);
        if (!lib) { fprintf(stderr, "dlopen: %s\n", dlerror()); return 90; }
    }
    int (*sdl_main)(int, char**) = lib ? (int (*)(int, char**))dlsym(lib, "SDL_main") : NULL;
    if (!sdl_main) { fprintf(stderr, "no SDL_main in %s\n", argv[i - 1]); return 91; }
    argv[i] = "app_process";
    return sdl_main(argc - i, argv + i);
}
C
cc -o "$build/loader" "$build/loader.c" -ldl

echo "== run: ${names[*]}, then SDL_main"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/loader" "${libs[@]}" -- \
  --headless --frames 30 --fixed-dt 0.033 --assets "$root/assets" --prefs "$build/prefs.sqlite" \
  --screenshot "$build/screenshot.png" >"$build/run.log" 2>&1 || { tail -n 30 "$build/run.log"; exit 1; }
[ -s "$build/screenshot.png" ] || { echo "no screenshot written" >&2; exit 1; }
echo "ok: libmain.so ran 30 frames through SDL_main; screenshot $build/screenshot.png"
