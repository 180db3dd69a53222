#!/usr/bin/env bash
# Composes screen mock-ups from svgpreview renders: the game screen (a 6x6 board of blocks on the tray
# with the exit and the top buttons), the main menu, the level menu and the level-complete panel,
# in colour and in greyscale, to check that the pictures work together. Labels stand in for the
# engine's texts. Writes OUTDIR/{game,menu,levels,complete,mockup,mockup_grey}.png.
#   tools/art/mockup.sh [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/art-mockup}
. "$root/tools/art/find_svgpreview.sh"
mkdir -p "$out/parts"
art=$root/assets/art
sprite=$root/assets/tavrel/sprite
font=DejaVu-Sans-Bold
ink='#FFF7E8' outline='#0B2233' dark='#4A2E1A'

W=1080 H=1920
render() { "$svgpreview" "$1" "$out/parts/$2.png" "$3" "$4" >/dev/null; }
at() { args+=("$out/parts/$1.png" -geometry "+$2+$3" -composite); }           # picture at top-left x y
centred() { at "$1" $(($2 - $3 / 2)) $(($4 - $5 / 2)); }                     # picture w x h centred on cx cy
# Text centred on cx cy: a dark outline under light ink, as the engine's labels are drawn.
label() {
  local off
  off=$(printf '%+d%+d' $(($2 - W / 2)) $(($3 - H / 2)))
  args+=(-gravity center -font "$font" -pointsize "$4" -fill "${5:-$ink}"
    -stroke "${6:-$outline}" -strokewidth "${7:-8}" -annotate "$off" "$1"
    -stroke none -annotate "$off" "$1" -gravity NorthWest)
}
tint() { # tint SRC DST COLOUR: multiply the picture by a colour, keeping its alpha
  convert "$out/parts/$1.png" \( +clone -alpha off -fill "$3" -colorize 100 \) -compose multiply -composite \
    \( "$out/parts/$1.png" -alpha extract \) -compose copy-opacity -composite "$out/parts/$2.png"
}

render "$art/background.svg" background $W $H
for b in green orange blue grey; do render "$art/button_$b.svg" btn_$b 480 140; done
render "$art/button_round.svg" round 150 150
for i in hint retry levels home music sfx muted leaderboard shop more review next close back; do
  render "$art/icon_$i.svg" icon_$i 90 90
done

# ---- game screen
C=130 N=6
tray=$((C * N)); frame=$((tray * 1040 / 960)); margin=$(((frame - tray) / 2))
tx=$(((W - tray) / 2 - C / 4)); ty=560
render "$art/board_frame.svg" frame $frame $frame
render "$art/board.svg" board $tray $tray
render "$art/cell.svg" cell $C $C
render "$sprite/exitarea.svg" exit $C $C
render "$sprite/blocks1.svg" b1 $((2 * C)) $C
render "$sprite/blocks2.svg" b2 $((2 * C)) $C
render "$sprite/blocks3.svg" b3 $C $((2 * C))
render "$sprite/blocks4.svg" b4 $((3 * C)) $C
render "$sprite/blocks5.svg" b5 $C $((3 * C))
args=("$out/parts/background.png")
at frame $((tx - margin)) $((ty - margin))
at board $tx $ty
for ((r = 0; r < N; r++)); do for ((c = 0; c < N; c++)); do at cell $((tx + c * C)) $((ty + r * C)); done; done
at exit $((tx + N * C)) $((ty + 2 * C))
place() { at "b$1" $((tx + $2 * C)) $((ty + $3 * C)); }   # block type, column, row (row 0 at the top)
place 4 0 0; place 5 4 0; place 3 5 0; place 3 2 1; place 1 0 2
place 2 3 3; place 4 0 4; place 3 3 4; place 2 4 5; place 2 0 5
x=180; for i in hint retry levels home; do centred round $x 150 230 150; centred icon_$i $x 90 224 90; x=$((x + 240)); done
label "3" 236 286 40
label "EASY  ·  LEVEL 12" 540 420 56
label "MOVES 4" 540 1640 48
convert "${args[@]}" "$out/game.png"

# ---- main menu
render "$art/logo.svg" logo 880 440
render "$art/toggle_on.svg" toggle_on 200 100
render "$art/toggle_off.svg" toggle_off 200 100
args=("$out/parts/background.png")
centred logo 540 880 560 440
centred btn_green 540 480 1040 140; label "PLAY" 540 1032 64
centred round 330 150 1260 150; centred icon_music 330 90 1254 90
centred toggle_on 330 200 1380 100
centred round 750 150 1260 150; centred icon_sfx 750 90 1254 90; centred icon_muted 750 90 1254 90
centred toggle_off 750 200 1380 100
x=240; for i in leaderboard shop more review; do centred round $x 150 1560 150; centred icon_$i $x 90 1554 90; x=$((x + 200)); done
convert "${args[@]}" "$out/menu.png"

# ---- level menu
render "$art/level_tile.svg" tile 170 170
render "$art/lock.svg" lock 84 84
tint tile tile_solved '#FFFFFF'
tint tile tile_open '#7FD36B'
args=("$out/parts/background.png")
centred round 120 150 160 150; centred icon_back 120 90 154 90
label "EASY" 540 170 72
n=1
for ((r = 0; r < 5; r++)); do
  for ((c = 0; c < 5; c++)); do
    cx=$((180 + c * 180)) cy=$((420 + r * 200))
    if [ $n -le 7 ]; then centred tile_solved $cx 170 $cy 170; label "$n" $cx $((cy - 6)) 64 "$dark" '#FFFFFF' 2
    elif [ $n -eq 8 ]; then centred tile_open $cx 170 $cy 170; label "$n" $cx $((cy - 6)) 64
    else centred tile_open $cx 170 $cy 170; centred lock $cx 84 $((cy - 6)) 84
    fi
    n=$((n + 1))
  done
done
centred btn_orange 540 480 1500 140; label "CONTINUE" 540 1492 56
centred btn_blue 540 480 1680 140; label "BACK" 540 1672 56
convert "${args[@]}" "$out/levels.png"

# ---- level-complete panel over the game screen
render "$art/panel.svg" panel 900 1100
render "$art/star.svg" star 150 150
render "$art/check.svg" check 90 90
args=("$out/game.png" \( -size ${W}x${H} xc:'#020D16' -alpha set -channel A -evaluate set 60% +channel \) -composite)
centred panel 540 900 960 1100
label "LEVEL COMPLETE" 540 525 64
centred star 340 150 720 150; centred star 540 150 690 150; centred star 740 150 720 150
label "Solved in 12 moves" 540 860 52 "$dark" '#FFF4DC' 2
centred check 330 90 990 90; label "Best score saved" 580 990 44 "$dark" '#FFF4DC' 2
centred btn_green 540 480 1180 140; label "NEXT" 540 1172 60
centred btn_grey 540 480 1340 140; label "RETRY" 540 1332 56
centred round 880 130 450 130; centred icon_close 880 80 444 80
convert "${args[@]}" "$out/complete.png"

convert "$out/game.png" "$out/menu.png" "$out/levels.png" "$out/complete.png" -resize 50% +append "$out/mockup.png"
convert "$out/mockup.png" -colorspace Gray "$out/mockup_grey.png"
echo "$out/mockup.png"
echo "$out/mockup_grey.png"
