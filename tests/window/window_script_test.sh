#!/bin/sh
# A script plays in the window, and the window then stays open for the person: toyshop runs
# --window --script under a virtual X display; once it says the script has ended, a click and
# the Escape key are sent through the X server and the window is closed. The trace must show what
# the script did (the level chooser opened from the title), and the click, after the script's
# last tick, reaching the game.
# usage: window_script_test.sh TOYSHOP WINDOW_CLICK SCRIPT OUT_DIR     (exit 77: no Xvfb, skipped)
set -u
TOYSHOP=$1
CLICK=$2
SCRIPT=$3
OUT=$4
. "$(dirname "$0")/virtual_display.sh"
rm -f "$OUT/trace.jsonl" "$OUT/stderr.txt"

"$TOYSHOP" --window --script "$SCRIPT" --seconds 600 --trace "$OUT/trace.jsonl" --writable "$OUT" 2>"$OUT/stderr.txt" &
APP=$!
i=0
while ! grep -q "the script has ended" "$OUT/stderr.txt" 2>/dev/null; do
  if ! kill -0 $APP 2>/dev/null || [ $i -ge 3000 ]; then
    echo "toyshop never got past its script:"; cat "$OUT/stderr.txt"; kill $APP 2>/dev/null; exit 1
  fi
  sleep 0.1; i=$((i + 1))
done
if ! "$CLICK" toyshop 300 300 2; then
  kill $APP 2>/dev/null; exit 1
fi
wait $APP
rc=$?
if [ $rc -ne 0 ]; then echo "toyshop exited with $rc"; cat "$OUT/stderr.txt"; exit 1; fi

grep -q '"type":"scene","op":"replace","stage":"shown","scene":"LevelScreen"' "$OUT/trace.jsonl" ||
  { echo "the script did not open the level chooser in the window"; exit 1; }
# The script's 4.2 s of waits and its tap end at tick 254; the person's click comes after.
down=$(grep '"type":"input","op":"down","finger":0' "$OUT/trace.jsonl" | head -1)
[ -n "$down" ] || { echo "the trace shows no click after the script"; exit 1; }
tick=$(echo "$down" | sed 's/.*"tick":\([0-9]*\).*/\1/')
echo "the click reached the game at tick $tick"
[ "$tick" -gt 254 ] || { echo "the click came during the script, not after it"; exit 1; }
grep -q '"type":"input","op":"key","key":6,"pressed":true' "$OUT/trace.jsonl" ||
  { echo "Escape did not reach the game after the script"; exit 1; }
echo "the script played in the window, and the window stayed open for the person"
