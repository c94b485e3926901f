#!/usr/bin/env bash
# The real executable killed (SIGKILL) at moments spread over its start-up (preferences, the working
# copies, the slot check and the legacy slot's upgrade), 30 times, each on a fresh folder and followed by
# a normal run on it. After every normal run: every slot passes SQLite's integrity check, the legacy slot
# holds the storage and catapults the device kept for it, no kingdom has lost a value, and no temporary
# file is left. Bounded to about a minute.
#
# Without a script the game stays in the title menu once the slots are checked, and every write of a
# start happens before that: the runs end just after it (`start_up`), the kills reach a fifth past it.
# Play writes nothing yet (a map does not load its kingdom): when it saves, the runs should go into it.
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start_up=(--headless --seconds 2.9 --share-dir "$share")
killed=(--headless --seconds 4 --share-dir "$share")
budget_seconds=60
kills=30

# What a run that is never killed leaves.
make_fixture "$work/reference"
"$thornvale" "${start_up[@]}" --data-dir "$work/reference" >/dev/null 2>&1 || fail "the run without a kill failed"
expected=$(kingdoms "$work/reference")
grep -q "^SaveSlot2.bytes: Oldholm|6|40|1234|2|1|1|0|1$" <<<"$expected" ||
  fail "the legacy slot did not take the device's values: $expected"

# How long a start takes (the quickest of three, a busy machine aside), to spread the kills over it and a
# fifth more.
run_ns=
for ((t = 0; t < 3; t++)); do
  rm -rf "$work/timing"
  make_fixture "$work/timing"
  start=$(date +%s%N)
  "$thornvale" "${start_up[@]}" --data-dir "$work/timing" >/dev/null 2>&1
  took=$(($(date +%s%N) - start))
  if [ -z "$run_ns" ] || [ "$took" -lt "$run_ns" ]; then run_ns=$took; fi
done
run_ns=$((run_ns * 6 / 5))

began=$(date +%s)
old=0 upgraded=0 done=0
for ((i = 0; i < kills; i++)); do
  if (($(date +%s) - began > budget_seconds)); then
    echo "time budget spent after $done kills"
    break
  fi
  data="$work/run$i"
  make_fixture "$data"
  # From the process start to the end of a run, a little later each time, with some jitter.
  delay_ns=$((run_ns * i / kills + (RANDOM * 32768 + RANDOM) % (run_ns / kills + 1)))
  "$thornvale" "${killed[@]}" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '0.%09d' "$delay_ns")"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if sqlite3 "$data/SaveSlot2.bytes" "SELECT Storage FROM Kingdom" >/dev/null 2>&1; then
    upgraded=$((upgraded + 1))
  else
    old=$((old + 1))
  fi

  output=$("$thornvale" "${start_up[@]}" --data-dir "$data" --trace 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "kill $i (after ${delay_ns} ns): the next run ended with $status: $output"
  grep -qF "title: save slots checked; a game can be continued" <<<"$output" ||
    fail "kill $i: the next run did not check the slots: $output"
  problems=$(slots_sound "$data") || fail "kill $i: $problems"
  got=$(kingdoms "$data")
  [ "$got" = "$expected" ] || fail "kill $i (after ${delay_ns} ns): the kingdoms differ
expected:
$expected
got:
$got"
  left=$(find "$data" -name '*.tmp*')
  [ -z "$left" ] || fail "kill $i: temporary files left: $left"
  rm -rf "$data"
  done=$((done + 1))
done
[ "$done" -ge 5 ] || fail "only $done kills in the time budget"
echo "$done kills over the first ${run_ns} ns of runs: the legacy slot was still old after $old, upgraded after $upgraded; every next run found sound slots"
