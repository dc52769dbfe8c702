#!/usr/bin/env bash
# The long monkey: one seeded run per scene the game can show (started there with --scene, and
# brought back to it whenever the game has been elsewhere for a while), and one over the whole
# game from start-up, under AddressSanitizer and UndefinedBehaviorSanitizer with leak checks.
# Prints what each run reached; exits non-zero when any run broke. Hours long with the default
# million events a run: not part of the test command.
#   bench/monkey.sh [EVENTS] [SEED]
#   TOYSHOP_MONKEY_PRESET=release bench/monkey.sh ...   (the same runs without the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
seed=${2:-1}
preset=${TOYSHOP_MONKEY_PRESET:-sanitize}
jobs=${JOBS:-4}
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j"$jobs" --target toyshop
out="build/monkey-$preset"
rm -rf "$out" && mkdir -p "$out"
# A copy of its own, so a rebuild during the hours of the run changes nothing.
cp "build/$preset/host/toyshop" "$out/toyshop"
toyshop="$out/toyshop"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

scenes=$("$toyshop" --list-scenes)
[ -n "$scenes" ] || { echo "toyshop listed no scenes" >&2; exit 1; }

run() {  # NAME (or "game" for the whole game)
  local name=$1 args=()
  [ "$name" = game ] || args=(--scene "$name")
  if "$toyshop" --headless "${args[@]}" --monkey "$events" --seed "$seed" 2>"$out/$name.txt"; then
    echo ok >"$out/$name.rc"
  else
    echo "exit $?" >"$out/$name.rc"
  fi
}
export -f run
export toyshop out events seed
echo "monkey: $events events a run, seed $seed, build $preset, $jobs at a time"
printf '%s\n' game $scenes | xargs -P "$jobs" -I{} bash -c 'run {}'

broken=0
printf '%-22s %-6s %8s %7s %9s %8s %8s %8s  %s\n' run result "its time" scenes close-ups repairs returns puzzles "title"
for name in game $scenes; do
  report="$out/$name.txt"
  result=$(cat "$out/$name.rc")
  [ "$result" = ok ] || broken=1
  own=$( [ "$name" = game ] && echo "-" || sed -n "s/^monkey:   $name  *\([0-9.]*\) %.*/\1 %/p" "$report")
  title=$(sed -n 's/^monkey:   HomeScreen  *\([0-9.]*\) %.*/\1 %/p' "$report")
  reached=$(sed -n 's/^monkey: \([0-9]*\) of [0-9]* scenes reached.*/\1/p' "$report")
  counts=$(sed -n 's/^monkey: close-ups opened \([0-9]*\), repairs finished \([0-9]*\), customers returned \([0-9]*\), puzzles solved \([0-9]*\)/\1 \2 \3 \4/p' "$report")
  read -r closeups repairs returns puzzles <<<"${counts:-- - - -}"
  printf '%-22s %-6s %8s %7s %9s %8s %8s %8s  %s\n' "$name" "$result" "${own:--}" "${reached:--}" "$closeups" \
    "$repairs" "$returns" "$puzzles" "${title:-0 %}"
done
echo "reports: $out/*.txt"
exit $broken
