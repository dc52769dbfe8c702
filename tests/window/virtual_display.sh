# Sourced by the window tests: starts a virtual X display for this test (exit 77, skipped, when
# Xvfb is missing), stops it when the test ends, and exports DISPLAY. Needs OUT, the test's folder.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
mkdir -p "$OUT"
rm -f "$OUT/display"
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
