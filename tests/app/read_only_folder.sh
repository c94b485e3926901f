#!/usr/bin/env bash
# The game on a data folder it cannot write, after a run that filled it: the slot check still runs and
# shows the running game, the run ends with a non-zero status and one clear line, and no file changes.
# The folder is made unwritable in a way that binds root too: a read-only bind mount in a mount namespace
# of the test's own, else the run as an unprivileged user, else immutable files; with none of them the
# test is skipped (status 77).
set -uo pipefail
thornvale=$1
share=$2
source "$(dirname "$0")/saves.sh"
work=$(mktemp -d)
immutable=
trap '[ -n "$immutable" ] && chattr -R -i "$work/data" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
data="$work/data"
# Through the slot check, into the title menu.
run_args=(--headless --seconds 3.2 --share-dir "$share" --data-dir "$data" --trace)

make_fixture "$data"
"$thornvale" "${run_args[@]}" >/dev/null 2>&1 || fail "the run that fills the folder failed"
before=$(dump_folder "$data")

# unwritable PREFIX...: true when, run under PREFIX, neither a new file nor a write into an old one lands.
unwritable() {
  ! "$@" sh -c 'touch "$1/probe" 2>/dev/null || echo x 2>/dev/null >>"$1/prefs.json"' sh "$data" 2>/dev/null
}
read_only_mount=(unshare -m sh -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' "$data")
as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
runner=()
how=
if [ "$(id -u)" -ne 0 ]; then
  chmod -R a-w "$data"
  how="a folder without write permission"
elif unshare -m true 2>/dev/null && unwritable "${read_only_mount[@]}"; then
  runner=("${read_only_mount[@]}")
  how="a read-only bind mount"
elif "${as_nobody[@]}" test -x "$thornvale" -a -r "$share/scenes/build-settings.json" 2>/dev/null &&
  unwritable "${as_nobody[@]}"; then
  runner=("${as_nobody[@]}")
  how="the user nobody"
elif chattr -R +i "$data" 2>/dev/null; then
  immutable=1
  how="immutable files"
fi
if [ -z "$how" ] || ! unwritable "${runner[@]}"; then
  echo "SKIP: no way to make a folder unwritable here"
  exit 77
fi
[ "$(dump_folder "$data")" = "$before" ] || fail "the probe changed the folder"

output=$("${runner[@]}" "$thornvale" "${run_args[@]}" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "the run on an unwritable folder ended with 0: $output"
lines=$(grep -c "^thornvale: this run could not save in $data (" <<<"$output")
[ "$lines" -eq 1 ] || fail "expected one closing line, found $lines: $output"
grep -qF "title: save slots checked; a game can be continued" <<<"$output" ||
  fail "the slot check did not show the running game: $output"
[ "$(dump_folder "$data")" = "$before" ] || fail "a file changed"
grep "^thornvale: this run could not save" <<<"$output"
echo "with $how: status $status, one line, no file changed"
