#!/usr/bin/env bash
# Records plays for the replay tests (every *.rec under host/ and tests/host/ is one):
#   scripts/record.sh RECORDING...             records each again from the options of its first line
#   scripts/record.sh RECORDING -- OPTIONS...  records RECORDING from a play with OPTIONS
# OPTIONS are toyshop's, --script included, with paths relative to the repository. A recording is
# what the replay tests hold the game to: record again only after checking the new behaviour
# against what the game should do. BUILD names the build to record with (build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/record.sh RECORDING... | scripts/record.sh RECORDING -- OPTIONS..." >&2
  exit 2
}
[ $# -ge 1 ] || usage
recordings=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  recordings+=("$(realpath -m "$1")")
  shift
done
options=()
if [ $# -gt 0 ]; then
  shift
  [ ${#recordings[@]} -eq 1 ] && [ $# -gt 0 ] || usage
  options=("$@")
fi

cd "$root"
build=${BUILD:-build/release}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { [ -f "$build/build.ninja" ] || cmake --preset release; } >"$log" 2>&1 ||
   ! cmake --build "$build" --target toyshop >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

for recording in "${recordings[@]}"; do
  case $recording in *.rec) ;; *) echo "record.sh: $recording: a recording's name ends in .rec" >&2; exit 2 ;; esac
  play=("${options[@]}")
  if [ ${#play[@]} -eq 0 ]; then
    [ -f "$recording" ] || { echo "record.sh: $recording does not exist; give its options after --" >&2; exit 2; }
    read -r -a play < "$recording"
  fi
  tmp=$recording.new
  if ! "$build/host/toyshop" "${play[@]}" --record "$tmp"; then
    rm -f "$tmp"
    echo "record.sh: the play of $recording failed; the recording is unchanged" >&2
    exit 1
  fi
  mv "$tmp" "$recording"
  echo "recorded ${recording#"$root"/} ($(wc -l < "$recording") lines)"
done
