#!/usr/bin/env bash
# Runs the solver benchmarks of this checkout beside those of another commit, in turns, and prints each
# benchmark's median time for both and their ratio. Both are built from this checkout's benchmark source, one
# against this checkout's src/puzzle and one against the other commit's.
#   bench/puzzle/compare.sh COMMIT [ROUNDS] [FILTER]      (ROUNDS of 5 repetitions each, default 3; the median
#                                                          of the rounds' medians is printed)
set -euo pipefail
cd "$(dirname "$0")/../.."
base=$1 rounds=${2:-3} filter=${3:-.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() { # build NAME SRCROOT: the benchmark against SRCROOT/src/puzzle
  local name=$1 root=$2
  ${CXX:-c++} -std=c++20 -O2 -DNDEBUG -DTAVREL_ASSET_DIR="\"$PWD/assets\"" -I"$root/src" \
    bench/puzzle/solver_bench.cpp $(find "$root/src/puzzle" -name "*.cpp") -lbenchmark -lpthread -o "$work/$name"
}
mkdir -p "$work/base-src"
git archive "$base" src/puzzle | tar -x -C "$work/base-src"
build base "$work/base-src" &
build new "$PWD" &
wait

# In turns benchmark by benchmark, so that a drift in the machine's speed hits both sides alike.
benchmarks=$("$work/new" --benchmark_filter="$filter" --benchmark_list_tests | sed 's|/repeats:.*||' | sort -u)
for ((r = 0; r < rounds; ++r)); do
  for b in $benchmarks; do
    for name in base new; do
      "$work/$name" --benchmark_filter="^$b/" --benchmark_format=json >"$work/$name.$r.$b.json"
    done
  done
done

python3 - "$work" "$rounds" "$base" <<'PY'
import glob, json, statistics, sys
work, rounds, base = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def medians(name):
    times = {}
    for r in range(rounds):
        for path in glob.glob(f"{work}/{name}.{r}.*.json"):
            for b in json.load(open(path))["benchmarks"]:
                if b.get("aggregate_name") == "median":
                    times.setdefault(b["run_name"], []).append((b["real_time"], b["time_unit"]))
    return {k: (statistics.median(t for t, _ in v), v[0][1]) for k, v in times.items()}
old, new = medians("base"), medians("new")
print(f"{'benchmark':40} {base[:10]:>14} {'this tree':>14} {'speed-up':>9}")
for k, (t, unit) in new.items():
    if k in old:
        print(f"{k:40} {old[k][0]:11.3f} {unit:2} {t:11.3f} {unit:2} {old[k][0] / t:8.2f}x")
PY
