#!/usr/bin/env python3
"""Screenshots of the road of a level at three screen shapes: the main menu, its shop, the difficulty chooser and
the level menu of each difficulty. Finds each control by name in a first run's --dump, then replays presses on
their centres.

    tools/shots/road.py build/tavrel OUTDIR [SAVE.sqlite]

writes OUTDIR/<W>x<H>/{main,shop,difficulties,level-easy,...,level-expert}.png for 540x960 (9:16), 540x1200 (20:9)
and 720x960 (3:4). SAVE is copied and played on (default: a new save)."""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SIZES = [(540, 960), (540, 1200), (720, 960)]
DIFFICULTIES = ["easy", "medium", "advanced", "hard", "expert"]


def run(tavrel, size, save, work, replay, frames):
    prefs = work / "prefs.sqlite"
    if save:
        shutil.copyfile(save, prefs)
    elif prefs.exists():
        prefs.unlink()
    (work / "run.replay").write_text(replay)
    subprocess.run([tavrel, "--headless", "--window", f"{size[0]}x{size[1]}", "--fixed-dt", "0.016",
                    "--frames", str(frames), "--prefs", str(prefs), "--input", str(work / "run.replay"),
                    "--dump", str(work / "dump.json")], cwd=work, check=True, stderr=subprocess.DEVNULL)
    return json.loads((work / "dump.json").read_text())


def centres(dump):
    """The centre of every drawn object, by its name (the first one of a name wins)."""
    found = {}

    def walk(o):
        if "rect" in o and o["name"] not in found:
            x, y, w, h = o["rect"]
            found[o["name"]] = (x + w / 2, y + h / 2)
        for c in o.get("children", []):
            walk(c)

    for scene in dump["scenes"]:
        for root in scene["objects"]:
            walk(root)
    return found


def main():
    tavrel, out = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    save = Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None
    for size in SIZES:
        work = Path(tempfile.mkdtemp())
        at = centres(run(tavrel, size, save, work, "", 80))
        width = size[0]
        # The level menu waits one screen width to the right of the main menu until PLAY slides it in.
        level = lambda name: (at[name][0] - width, at[name][1])
        lines, t = [], 1.2

        def step(dt, line):
            nonlocal t
            t += dt
            lines.append(f"{t:.2f} {line}")

        def tap(point, settle):
            nonlocal t
            step(0, f"down {point[0]:.0f} {point[1]:.0f}")
            step(0.05, f"up {point[0]:.0f} {point[1]:.0f}")
            t += settle  # the slide or fade it starts

        step(0, "shot main.png")
        tap(at["btnShop"], 1.0)
        step(0, "shot shop.png")
        tap(at["btnClose"], 1.0)
        tap(at["btnStart"], 1.2)
        step(0, "shot difficulties.png")
        for d in DIFFICULTIES:
            tap(level("btn" + d), 1.2)
            step(0, f"shot level-{d}.png")
            tap(level("btnDiff"), 1.2)
        folder = out / f"{size[0]}x{size[1]}"
        folder.mkdir(parents=True, exist_ok=True)
        run(tavrel, size, save, work, "\n".join(lines) + "\n", int(t / 0.016) + 30)
        for png in work.glob("*.png"):
            shutil.move(str(png), folder / png.name)
        shutil.rmtree(work)
        print(f"{folder}: {', '.join(sorted(p.name for p in folder.glob('*.png')))}")


if __name__ == "__main__":
    main()
