#!/usr/bin/env bash
# The real executable, headless and seeded, as a player continuing slot 0 (storage 1,000; food, wood and
# stone 700; the materials offer one video from its end, the slime offer at 4): the castle button opens the
# castle menu, Ofensive40 and FleeOnHit60 set two standing commands, the menu closes; the offers button
# opens the offers, the slime's video shows the stand-in over everything and is skipped (its counter stays),
# the materials' video runs its 5 s to the end and pays. The slot then reads the two commands, the materials
# offer at 0 with 300 more wood and stone, the slime offer still at 4, and the offers show the materials
# earned. A second run opens the castle menu: the two ticks stand over Ofensive40 and FleeOnHit60, and the
# materials offer is still earned. No error logged.
source "$(dirname "$0")/prologue.sh"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET NewGame = 0, Map = 1, Storage = 1000, Food = 700, Wood = 700, Stone = 700,
    KingdomDate = '$(date '+%Y-%m-%d %H:%M:%S')';
  UPDATE SpecialOffers SET AdsAmount = 1 WHERE Id = 'MatsOffer';
  UPDATE SpecialOffers SET AdsAmount = 4 WHERE Id = 'SlimeOffer';"

run() {
  output=$("$thornvale" --headless --seed 7 --seconds 120 --share-dir "$share" --data-dir "$work/data" \
    --script "$1" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || { echo "$output"; fail "exit status $status"; }
  errors=$(grep '\[error\]' <<<"$output")
  [ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }
}

cat >"$work/first.txt" <<EOT
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 31 click **/CastleButton
at 32 click **/Ofensive40
at 33 click **/FleeOnHit60
at 34 click **/CloseCastleMenu
at 35 click **/SpecialOffersButton
at 36 click **/SlimeOfferWatch
at 36.5 dump-ui $work/standin.txt
at 37 click **/SkipVideoButton
at 38 click **/MatsOfferWatch
at 46 dump-ui $work/offers.txt
at 47 quit
EOT
run "$work/first.txt"

query() { sqlite3 "$work/data/SaveSlot1.bytes" "$1"; }
shown() { grep -qE "^ *$1( |$)" "$2" && ! grep -qE "^ *$1 \[inactive\]" "$2"; }
shown VideoStandIn "$work/standin.txt" || fail "the slime's video did not show the stand-in"
[ "$(query "SELECT Value FROM CitizenCommands WHERE Id = 'OffensiveAttitudeIfLevelX'")" = 40 ] ||
  fail "the offensive command reads $(query "SELECT Value FROM CitizenCommands WHERE Id = 'OffensiveAttitudeIfLevelX'")"
[ "$(query "SELECT Value FROM CitizenCommands WHERE Id = 'FleeFromCombatIfHPLowerThan'")" = 60 ] ||
  fail "the flee command reads $(query "SELECT Value FROM CitizenCommands WHERE Id = 'FleeFromCombatIfHPLowerThan'")"
[ "$(query "SELECT AdsAmount FROM SpecialOffers WHERE Id = 'MatsOffer'")" = 0 ] || fail "the materials offer is not at 0"
[ "$(query "SELECT AdsAmount FROM SpecialOffers WHERE Id = 'SlimeOffer'")" = 4 ] || fail "the skipped slime video counted"
[ "$(query "SELECT Wood, Stone FROM Kingdom")" = "1000|1000" ] ||
  fail "wood and stone read $(query "SELECT Wood, Stone FROM Kingdom")"
shown MatsOfferEarned "$work/offers.txt" || fail "the materials offer does not show earned"
shown MatsOfferWatch "$work/offers.txt" && fail "the materials offer still shows its video button"

cat >"$work/second.txt" <<EOT
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 31 click **/CastleButton
at 32 dump-ui $work/castle.txt
at 33 click **/CloseCastleMenu
at 34 click **/SpecialOffersButton
at 35 dump-ui $work/offers2.txt
at 36 quit
EOT
run "$work/second.txt"
# A node's centre x from its dump line "name ... rect=x,y,w,h".
centre_x() {
  grep -E "^ *$1( |$)" "$2" | head -1 | sed -E 's/.*rect=([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+).*/\1 \3/' |
    awk '{ printf "%.0f\n", $1 + $2 / 2 }'
}
for pair in "CastleMenu_Combat_Ofensive_Tick Ofensive40" "CastleMenu_Combat_FleeOnHit_Tick FleeOnHit60"; do
  set -- $pair
  tick=$(centre_x "$1" "$work/castle.txt")
  button=$(centre_x "$2" "$work/castle.txt")
  [ -n "$tick" ] && [ "$tick" = "$button" ] || fail "$1 stands at x $tick, $2 at x $button"
done
shown MatsOfferEarned "$work/offers2.txt" || fail "the materials offer is no longer earned"
exit 0
