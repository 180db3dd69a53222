#!/usr/bin/env bash
# Renders the launcher icons from assets/art/app_icon.svg through svgpreview, the game's own SVG loader, so
# the icon looks as the game draws it: app/src/main/res/mipmap-<density>/ic_launcher.png at every density,
# and the 512 px store icon store/icon-512.png. The PNGs are committed; run this again after the SVG changes.
#   android/make_icons.sh
# svgpreview is taken from $SVGPREVIEW, else from $BUILD_DIR (default /tmp/build-art), built there if missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/art/find_svgpreview.sh"
svg=$root/assets/art/app_icon.svg
res=$root/android/app/src/main/res

render() { # render SIZE OUT.png
  mkdir -p "$(dirname "$2")"
  "$svgpreview" "$svg" "$2" "$1" "$1"
}

# Launcher icon densities and their sizes: 48 dp at 1x, 1.5x, 2x, 3x and 4x.
while read -r density size; do
  render "$size" "$res/mipmap-$density/ic_launcher.png"
done <<'SIZES'
mdpi 48
hdpi 72
xhdpi 96
xxhdpi 144
xxxhdpi 192
SIZES
render 512 "$root/android/store/icon-512.png"
