#!/usr/bin/env bash
# Renders every SVG of the game through svgpreview (the game's own SVG loader) and assembles contact
# sheets with ImageMagick: one in colour on the game's background colour, one in greyscale.
#   tools/art/contact_sheet.sh [OUTDIR] [BOX]
# OUTDIR defaults to /tmp/art-sheet; BOX is the largest side of each render in pixels (default 200).
# svgpreview is taken from $SVGPREVIEW, else from $BUILD_DIR (default /tmp/build-art), built there if missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/art-sheet}
box=${2:-200}
. "$root/tools/art/find_svgpreview.sh"
command -v montage >/dev/null || { echo "contact_sheet: ImageMagick montage is not installed" >&2; exit 1; }

rm -rf "$out/render"
mkdir -p "$out/render"
tiles=()
failed=0
while IFS= read -r svg; do
  rel=${svg#"$root/assets/"}
  png=$out/render/$(echo "${rel%.svg}" | tr '/' '_').png
  # A box of BOX x BOX keeps each picture's aspect ratio (the loader fits the smaller scale).
  if "$svgpreview" "$svg" "$png" "$box" "$box" >/dev/null; then
    size=$(sed -n 's/.*viewBox="0 0 \([0-9.]*\) \([0-9.]*\)".*/\1x\2/p' "$svg" | head -n 1)
    tiles+=(-label "${rel%.svg} ${size}" "$png")
  else
    failed=1
  fi
done < <(find "$root/assets" -name '*.svg' | sort)

[ ${#tiles[@]} -gt 0 ] || { echo "contact_sheet: no SVG found under $root/assets" >&2; exit 1; }
tilew=$((box > 190 ? box : 190))  # wide enough for the labels; '>' never rescales a render
common=(-tile 8x -geometry "${tilew}x${box}>+12+12" -pointsize 13 -fill '#FFF7E8' -background '#124459')
montage "${tiles[@]}" "${common[@]}" "$out/contact_sheet.png"
convert "$out/contact_sheet.png" -colorspace Gray "$out/contact_sheet_grey.png"
echo "$out/contact_sheet.png"
echo "$out/contact_sheet_grey.png"
exit $failed
