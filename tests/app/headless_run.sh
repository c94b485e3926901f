#!/usr/bin/env bash
# The real executable, headless and without a script: the title menu checks the save slots and waits
# for the player, and the run ends by itself after five seconds of game time.
set -euo pipefail
thornvale=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

output=$("$thornvale" --headless --seconds 5 --data-dir "$data" --trace 2>&1)
status=$?
echo "$output"
expect() {
  if ! grep -qF -- "$1" <<<"$output"; then
    echo "missing from the run's output: $1" >&2
    exit 1
  fi
}
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
expect "scene: Untitled -> TitleScene (build index 0)"
expect "title: save slots checked; no game to continue"
expect "thornvale: 150 frames"
if grep -q '\[error\]' <<<"$output"; then
  echo "the run logged errors" >&2
  exit 1
fi
