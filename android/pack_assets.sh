#!/usr/bin/env bash
# Packs the repository's assets/ folder into one archive for the Android package: entries stored without
# compression (zip -0), so a reader can seek straight to an entry's bytes through SDL's file streams, and
# names relative to assets/ ("scenes/Boot.scene.json"). The Gradle build packages this archive and stops
# when it is missing; run this again after an asset changes.
#   android/pack_assets.sh [OUT.zip]       default android/build/packed-assets/assets.zip
# The archive's folder holds the archive alone, since the Gradle build packages that whole folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/android/build/packed-assets/assets.zip}
command -v zip >/dev/null || { echo "pack_assets: zip is not installed (apt-get install zip)" >&2; exit 1; }
dir=$(dirname "$out")
mkdir -p "$dir"
out=$(cd "$dir" && pwd)/$(basename "$out")
others=$(find "$dir" -mindepth 1 -maxdepth 1 ! -name "$(basename "$out")" | head -n 1)
[ -z "$others" ] || { echo "pack_assets: $dir must hold the archive alone (it has $others)" >&2; exit 1; }
rm -f "$out"
# Sorted names and no extra file attributes: the same assets give the same list of entries.
(cd "$root/assets" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | zip -q -0 -X -D "$out" -@)
echo "$out: $(unzip -Z1 "$out" | wc -l) files, $(du -h "$out" | cut -f1)"
