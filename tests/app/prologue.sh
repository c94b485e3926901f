# The opening the runs under tests/app share, sourced first (source "$(dirname "$0")/prologue.sh"): strict
# mode, the executable and the shipped files' folder from the arguments ($thornvale, $share), this folder
# ($here) with the slot helpers of saves.sh, and a work folder ($work) removed at the end (KEEP=1 keeps it,
# WORK=DIR works in DIR) holding the game's data folder, whose first slot's working file is $slot.
set -uo pipefail
thornvale=$1
share=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/saves.sh"
work=${WORK:-$(mktemp -d)}
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/data"
slot=$work/data/SaveSlot1.bytes

