#!/bin/sh
# CPU of the game on a display, by the kernel's own accounting: the game runs in real time on its own Xvfb server,
# and its user + system time (/proc/PID/stat, with every thread of the process) is read over a window of wall time
# after it has settled. Prints one line per screen and window size: the share of one core, and the CPU time per
# 1/60 s of wall time (the frame time of the display).
#   bench/game/display_cpu.sh GAME [SECONDS]       (GAME: a built tavrel executable; the assets are this tree's)
# Screens: the main menu, the level list, and the game screen while a block is dragged back and forth.
set -eu
game=$(realpath "$1")
seconds=${2:-10}
assets="$(cd "$(dirname "$0")/../.." && pwd)/assets"
work=$(mktemp -d)
display=":$((50 + $$ % 400))"
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A replay that presses the first upright block of easy level 1 (found in a dump of the board at this size) and
# drags it up and down inside its column for the whole run.
drag_replay() {
    "$game" --assets "$assets" --headless --window "$1" --scene Game --frames 30 --prefs "$work/dump.sqlite" \
        --dump "$work/board.json" >/dev/null 2>&1
    python3 - "$work/board.json" "$seconds" >"$work/drag.txt" <<'PY'
import json, sys
def blocks(o):
    if "BlockOnMouseDrag" in o.get("components", []): yield o["rect"]
    for c in o.get("children", []): yield from blocks(c)
rects = [r for s in json.load(open(sys.argv[1]))["scenes"] for o in s["objects"] for r in blocks(o)]
x, y, w, h = next(r for r in rects if r[3] > r[2])
cx, cy, t = x + w / 2, y + h / 2, 1.0
print(f"1.00 down {cx:.0f} {cy:.0f}")
while t < float(sys.argv[2]) + 6:
    t += 0.02
    print(f"{t:.2f} move {cx:.0f} {cy + (int(t * 50) % 40 - 20) * w / 40:.0f}")
PY
}

# measure NAME SIZE ARGS...: the game started with ARGS, settled for 4 s, measured for $seconds.
measure() {
    name=$1
    size=$2
    shift 2
    rm -rf "$work/prefs"
    mkdir -p "$work/prefs"
    # a first run fills the raster cache, as every run after the first one finds it
    DISPLAY=$display "$game" --assets "$assets" --window "$size" --prefs "$work/prefs/p.sqlite" --frames 30 "$@" >/dev/null 2>&1 || true
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --assets "$assets" --window "$size" --prefs "$work/prefs/p.sqlite" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep 4
    before=$(cpu_ticks $pid)
    sleep "$seconds"
    after=$(cpu_ticks $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v n="$name" -v z="$size" -v d=$((after - before)) -v hz="$ticks" -v s="$seconds" 'BEGIN {
        cpu = d / hz; printf "%-10s %-9s %6.1f%% of a core  %6.2f ms CPU per 1/60 s\n", n, z, 100 * cpu / s, 1000 * cpu / (s * 60)
    }'
}

for size in 540x960 1280x720; do
    measure menu "$size" --scene MainMenu
    measure levels "$size" --scene LevelMenu
    drag_replay "$size"
    measure drag "$size" --scene Game --input "$work/drag.txt"
done
