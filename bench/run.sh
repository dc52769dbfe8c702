#!/usr/bin/env bash
# Builds the release host and runs the frame benchmarks: the tour's ticks without drawing and
# drawn, and drawn frames of the counter, the progress in-out transition and the seam close-up,
# each beside SDL2's software renderer and pixman on the same quads (vs_sdl, vs_pixman: our time
# over theirs, from the same run), with how far each peer's picture is from ours. A ratio counts
# only where the pictures agree (a mean channel difference of at most 2 of 255).
# The figures are compared with bench/baseline.json; one that got worse by more than the noise is
# named. --update-baseline writes this run's figures as the new baseline. BENCH_CPU=N runs the
# benchmarks on that one core (the build is not pinned).
# Measure on a quiet machine: the ratio is taken in turns with the peers, the times are not.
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
pin=()
[ -n "${BENCH_CPU:-}" ] && pin=(taskset -c "$BENCH_CPU")
uptime
${pin[@]+"${pin[@]}"} build/release/bench/bench_frames --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json ${args[@]+"${args[@]}"}
python3 - "$out" bench/baseline.json "$update" <<'PY'
import json, math, sys
run_path, base_path, update = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
NOISE = 0.25  # a shared machine moves single figures by this much between runs
AGREE = 2.0   # of 255: the mean channel difference within which two pictures are the same picture
KEYS = ("vs_sdl", "vs_pixman", "ours_ms", "sdl_ms", "pixman_ms", "sdl_diff_max", "sdl_diff_mean",
        "pixman_diff_max", "pixman_diff_mean", "ticks/s", "late_ticks", "worst_ms")
run = {}
worst = {}  # the drawn tours: the most late ticks and the slowest tick of any repetition
for b in json.load(open(run_path))["benchmarks"]:
    if b.get("aggregate_name") == "max":
        worst[b["run_name"]] = {k: b[k] for k in ("late_ticks", "worst_ms") if k in b}
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    run[name] = {"ms": b["real_time"] if b.get("time_unit") == "ms" else b["real_time"] / 1e6}
    for k in KEYS:
        if k in b:
            run[name][k] = b[k]
for name, fig in worst.items():
    run.setdefault(name, {}).update(fig)
if update:
    json.dump(run, open(base_path, "w"), indent=1, sort_keys=True)
    print(f"baseline written to {base_path}")
    sys.exit(0)
try:
    base = json.load(open(base_path))
except FileNotFoundError:
    base = {}
nan = float("nan")
def ratio(fig, peer):
    # A ratio of two different pictures compares nothing: it is shown in brackets.
    r = fig.get(f"vs_{peer}", nan)
    if math.isnan(r):
        return f"{'':>8}"
    agrees = fig.get(f"{peer}_diff_mean", 0) <= AGREE
    return f"{r:8.2f}" if agrees else f"{'(%.2f)' % r:>8}"
def diff(fig, peer):
    if f"{peer}_diff_max" not in fig:
        return f"{'':>11}"
    return f"{fig[peer + '_diff_max']:4.0f}/{fig[peer + '_diff_mean']:<6.2f}"
print(f"{'benchmark':34} {'ms':>8} {'ours':>7} {'sdl':>7} {'pixman':>7} {'vs_sdl':>8} {'vs_pixman':>9}"
      f" {'sdl diff':>11} {'pixman diff':>11} {'base vs_sdl':>11} {'base vs_pix':>11}")
worse = []
for name, fig in sorted(run.items()):
    b = base.get(name, {})
    line = (f"{name:34} {fig['ms']:8.2f} {fig.get('ours_ms', nan):7.2f} {fig.get('sdl_ms', nan):7.2f}"
            f" {fig.get('pixman_ms', nan):7.2f} {ratio(fig, 'sdl')} {ratio(fig, 'pixman'):>9}"
            f" {diff(fig, 'sdl')} {diff(fig, 'pixman')} {b.get('vs_sdl', nan):11.2f} {b.get('vs_pixman', nan):11.2f}")
    if "late_ticks" in fig:
        line += f"  late_ticks={fig['late_ticks']:.0f} worst_ms={fig['worst_ms']:.1f} (the worst repetition)"
    print(line.replace("nan", "   "))
    # The ratios are what compare across runs; a plain time only where there is no peer.
    keys = [k for k in ("vs_sdl", "vs_pixman") if k in fig] or ["ms"]
    for key in keys:
        if key in b and fig[key] > b[key] * (1 + NOISE):
            worse.append(f"{name}: {key} {fig[key]:.3f}, baseline {b[key]:.3f}")
    for peer in ("sdl", "pixman"):
        if fig.get(f"{peer}_diff_mean", 0) > AGREE:
            worse.append(f"{name}: the {peer} picture differs from ours (mean {fig[peer + '_diff_mean']:.2f} of 255)")
    if fig.get("late_ticks", 0) > b.get("late_ticks", math.inf):
        worse.append(f"{name}: {fig['late_ticks']:.0f} ticks over 1/60 s, baseline {b['late_ticks']:.0f}")
if worse:
    print("worse than the baseline by more than the noise:")
    for w in worse:
        print("  " + w)
    sys.exit(1)
print("no figure worse than the baseline by more than the noise")
PY
