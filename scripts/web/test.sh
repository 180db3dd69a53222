#!/usr/bin/env bash
# Runs the browser test (tests/web/play_test.py) on a built page, installing Debian's chromium when there
# is no browser. Usage: scripts/web/test.sh [BUILD]   (default: $TAVREL_WEB_BUILD, else build-web/game)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-${TAVREL_WEB_BUILD:-$ROOT/build-web/game}}
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  echo "== installing chromium"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
fi
[ -e "$BUILD/tavrel.html" ] || { echo "no page in $BUILD: run scripts/web/build-game.sh first" >&2; exit 1; }
TAVREL_WEB_BUILD=$(cd "$BUILD" && pwd) exec python3 "$ROOT/tests/web/play_test.py"
