#!/usr/bin/env bash
# Builds the browser page of the game with emscripten, on the libraries of scripts/web/build-deps.sh.
# Usage: scripts/web/build-game.sh [--source DIR] [--build DIR] [--deps DIR] [--debug]
#   --source  the game's checkout (default: this one)
#   --build   where the page lands (default: build-web/game): tavrel.html, .js, .wasm, .data, the icons
#             favicon.svg and icon.png, and a .gz beside each file but the PNG
#   --deps    the libraries' cache folder (default: $TAVREL_WEB_DEPS, else build-web/deps)
# Serve the page with scripts/web/serve.py to play (a page opened from file:// cannot load its .wasm and .data).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SOURCE=$ROOT BUILD=$ROOT/build-web/game DEPS=${TAVREL_WEB_DEPS:-$ROOT/build-web/deps} TYPE=Release
while [ $# -gt 0 ]; do
  case "$1" in
    --source) SOURCE=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --deps) DEPS=$2; shift 2 ;;
    --debug) TYPE=Debug; shift ;;
    *) echo "unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done
# The libraries first: a finished one is skipped (a second run takes about 2 s), a new one is built.
"$ROOT/scripts/web/build-deps.sh" "$DEPS"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
DEPS=$(cd "$DEPS" && pwd)
start=$SECONDS
echo "== configuring $SOURCE into $BUILD"
emcmake cmake -S "$SOURCE" --preset web -B "$BUILD" -DCMAKE_BUILD_TYPE="$TYPE" -DTAVREL_WEB_DEPS="$DEPS" >/dev/null
echo "== building"
cmake --build "$BUILD" -j "${TAVREL_JOBS:-$(nproc 2>/dev/null || echo 2)}"
echo "== done in $((SECONDS - start)) s:"
python3 "$ROOT/scripts/web/serve.py" "$BUILD" --sizes
