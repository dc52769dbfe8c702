#!/bin/sh
# The window opens under a virtual X display and answers a click: toyshop runs with --window,
# a click and the Escape key are sent through the X server, the window is closed, and the trace
# must show the touch and the back key.
# usage: window_click_test.sh TOYSHOP WINDOW_CLICK OUT_DIR     (exit 77: no Xvfb, skipped)
set -u
TOYSHOP=$1
CLICK=$2
OUT=$3
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
mkdir -p "$OUT"
rm -f "$OUT/trace.jsonl" "$OUT/display"
# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 1024x1100x24 -nolisten tcp 3>"$OUT/display" 2>"$OUT/xvfb.log" &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
i=0
while [ ! -s "$OUT/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$OUT/display" ]; then
  echo "Xvfb did not start:"; cat "$OUT/xvfb.log"; exit 1
fi
DISPLAY=":$(cat "$OUT/display")"
export DISPLAY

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
