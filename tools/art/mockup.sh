#!/usr/bin/env bash
# Composes a game-screen mock-up (background, frame, tray, cells, a 6x6 board of blocks, exit marker)
# from svgpreview renders, in colour and in greyscale, to check that the pictures work together.
#   tools/art/mockup.sh [SVGPREVIEW] [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
svgpreview=${1:-/tmp/build-art/svgpreview}
out=${2:-/tmp/art-mockup}
mkdir -p "$out/parts"
art=$root/assets/art
sprite=$root/assets/tavrel/sprite

W=1080 H=1920 C=130 N=6            # screen size, cell size in pixels, board cells per side
tray=$((C * N)); frame=$((tray * 1040 / 960)); margin=$(((frame - tray) / 2))
tx=$(((W - tray) / 2 - C / 4)); ty=560  # tray's top-left corner; nudged left so the exit cell fits

render() { "$svgpreview" "$1" "$out/parts/$2.png" "$3" "$4" >/dev/null; }
render "$art/background.svg" background $W $H
render "$art/board_frame.svg" frame $frame $frame
render "$art/board.svg" board $tray $tray
render "$art/cell.svg" cell $C $C
render "$sprite/exitarea.svg" exit $C $C
render "$sprite/blocks1.svg" b1 $((2 * C)) $C
render "$sprite/blocks2.svg" b2 $((2 * C)) $C
render "$sprite/blocks3.svg" b3 $C $((2 * C))
render "$sprite/blocks4.svg" b4 $((3 * C)) $C
render "$sprite/blocks5.svg" b5 $C $((3 * C))

args=("$out/parts/background.png"
  "$out/parts/frame.png" -geometry +$((tx - margin))+$((ty - margin)) -composite
  "$out/parts/board.png" -geometry +$tx+$ty -composite)
for ((r = 0; r < N; r++)); do
  for ((c = 0; c < N; c++)); do
    args+=("$out/parts/cell.png" -geometry +$((tx + c * C))+$((ty + r * C)) -composite)
  done
done
# Blocks as "type column row" with row 0 at the top; the start block sits in the exit's row 2.
place() { args+=("$out/parts/b$1.png" -geometry +$((tx + $2 * C))+$((ty + $3 * C)) -composite); }
args+=("$out/parts/exit.png" -geometry +$((tx + N * C))+$((ty + 2 * C)) -composite)
place 4 0 0; place 5 4 0; place 3 5 0; place 3 2 1; place 1 0 2
place 2 3 3; place 4 0 4; place 3 3 4; place 2 4 5; place 2 0 5
convert "${args[@]}" "$out/mockup.png"
convert "$out/mockup.png" -colorspace Gray "$out/mockup_grey.png"
echo "$out/mockup.png"
echo "$out/mockup_grey.png"
