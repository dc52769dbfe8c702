#!/bin/sh
# The window opens under a virtual X display and answers a click: toyshop runs with --window,
# a click and the Escape key are sent through the X server, the window is closed, and the trace
# must show the touch and the back key.
# usage: window_click_test.sh TOYSHOP WINDOW_CLICK OUT_DIR     (exit 77: no Xvfb, skipped)
set -u
TOYSHOP=$1
CLICK=$2
OUT=$3
. "$(dirname "$0")/virtual_display.sh"
rm -f "$OUT/trace.jsonl"

"$TOYSHOP" --window --seconds 600 --trace "$OUT/trace.jsonl" --writable "$OUT" &
APP=$!
# 765 by 1020 window on this screen: (300, 300) is about design point (301, 723).
if ! "$CLICK" toyshop 300 300 3; then
  kill $APP 2>/dev/null; exit 1
fi
wait $APP
rc=$?
if [ $rc -ne 0 ]; then echo "toyshop exited with $rc"; exit 1; fi

down=$(grep '"type":"input","op":"down","finger":0' "$OUT/trace.jsonl")
up=$(grep '"type":"input","op":"up","finger":0' "$OUT/trace.jsonl")
echo "down: $down"
echo "up:   $up"
[ -n "$down" ] && [ -n "$up" ] || { echo "the trace shows no touch"; exit 1; }
echo "$down" | grep -Eq '"x":(29[5-9]|30[0-7])(\.[0-9]+)?,"y":(71[6-9]|72[0-9])(\.[0-9]+)?' ||
  { echo "the touch is not where the click was"; exit 1; }
grep -q '"type":"input","op":"key","key":6,"pressed":true' "$OUT/trace.jsonl" &&
  grep -q '"type":"input","op":"key","key":6,"pressed":false' "$OUT/trace.jsonl" ||
  { echo "Escape did not reach the game as the back key"; exit 1; }
echo "window answered the click and the back key"
