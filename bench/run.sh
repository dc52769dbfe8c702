#!/usr/bin/env bash
# Builds the release host and runs the frame benchmarks: the tour's ticks without drawing, and
# drawn frames of the counter, the progress in-out transition and the seam close-up, each beside
# SDL2's software renderer on the same quads (vs_sdl: our time over SDL2's, from the same run).
# The figures are compared with bench/baseline.json; one that got worse by more than the noise is
# named. --update-baseline writes this run's figures as the new baseline.
# Measure on a quiet machine: the ratio is taken in turns with the peer, the times are not.
set -euo pipefail
cd "$(dirname "$0")/.."
update=0
args=()
for a in "$@"; do
  if [ "$a" = "--update-baseline" ]; then update=1; else args+=("$a"); fi
done
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"${JOBS:-4}" --target bench_frames
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/release/bench/bench_frames --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json ${args[@]+"${args[@]}"}
python3 - "$out" bench/baseline.json "$update" <<'PY'
import json, sys
run_path, base_path, update = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
NOISE = 0.25  # a shared machine moves single figures by this much between runs
run = {}
for b in json.load(open(run_path))["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    run[name] = {"ms": b["real_time"] if b.get("time_unit") == "ms" else b["real_time"] / 1e6}
    for k in ("vs_sdl", "ours_ms", "sdl_ms", "ticks/s"):
        if k in b:
            run[name][k] = b[k]
if update:
    json.dump(run, open(base_path, "w"), indent=1, sort_keys=True)
    print(f"baseline written to {base_path}")
    sys.exit(0)
try:
    base = json.load(open(base_path))
except FileNotFoundError:
    base = {}
worse = []
print(f"{'benchmark':28} {'ms':>8} {'vs_sdl':>7} {'base vs_sdl':>12}")
for name, fig in sorted(run.items()):
    b = base.get(name, {})
    print(f"{name:28} {fig['ms']:8.2f} {fig.get('vs_sdl', float('nan')):7.2f} {b.get('vs_sdl', float('nan')):12.2f}")
    # The ratio is what compares across runs; a plain time only where there is no peer.
    key = "vs_sdl" if "vs_sdl" in fig else "ms"
    if key in b and fig[key] > b[key] * (1 + NOISE):
        worse.append(f"{name}: {key} {fig[key]:.3f}, baseline {b[key]:.3f}")
if worse:
    print("worse than the baseline by more than the noise:")
    for w in worse:
        print("  " + w)
    sys.exit(1)
print("no figure worse than the baseline by more than the noise")
PY
