#!/usr/bin/env bash
# The real executable, headless and seeded, as a player continuing a slot of 500 gold and storage 1,000:
# the King alone, wearing the militia spear (owned item 1, item 40) and the padded gambeson (2, item 87),
# with the militia cap (3, item 128) free. The player closes the welcome panel, buys the shop's first slot
# (item 19, 50 gold), taps the King (his bar takes the lower row's place), opens the King's sheet and its
# inventory, puts the cap on, puts the new sword on over the spear, sells the spear (10 gold) and the game
# is killed with no quit save.
# The slot then holds 2:87:1, 3:128:1, 4:19:1 and 460 gold; the shop read 450 after buying; the sheet
# shows the King's bonuses, a set slot for the militia set and no equip, unequip or sell button.
source "$(dirname "$0")/prologue.sh"
make_slot "$work/data" 1 "
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 1, NewGame = 0, Map = 1, Gold = 500, Storage = 1000,
    KingdomDate = '$(date '+%Y-%m-%d %H:%M:%S')';
  DELETE FROM Playercitizens WHERE Id > 1; DELETE FROM PlayerCitizenRecord;
  DELETE FROM PlayerItems;
  INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (1, 40, 1), (2, 87, 1), (3, 128, 0);"

cat >"$work/play.txt" <<'EOT'
at 4 click TitleCanvas/Slots/Slot0
at 4.5 click TitleCanvas/ContinueButton
at 30 click **/WelcomePannelCloseButton
at 32 click **/ShopButton
at 33 click **/ShopItem1
at 34 dump-ui bought.txt
at 35 click **/CloseShopButton
at 36 tap-object King
at 37 click **/ButtonOpenCitizen
at 38 click **/OpenInventory
at 39 click **/HeadgearTab
at 40 click **/Item3
at 41 click **/EquipButton
at 42 click **/WeaponTab
at 43 click **/Item4
at 44 click **/EquipButton
at 45 click **/Item1
at 46 click **/SellButton
at 47 dump-ui dressed.txt
at 47.5 screenshot dressed.png
EOT
# Killed at 50 s: what the slot holds was written as it happened.
(cd "$work" && exec "$thornvale" --headless --seed 3 --share-dir "$share" --data-dir "$work/data" \
  --script "$work/play.txt" >"$work/log.txt" 2>&1) &
game=$!
for _ in $(seq 1 600); do
  [ -f "$work/dressed.txt" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
sleep 0.5
kill -9 "$game" 2>/dev/null
wait "$game" 2>/dev/null
output=$(cat "$work/log.txt")
[ -f "$work/dressed.txt" ] || { echo "$output"; fail "the run ended before the last dump"; }
errors=$(grep '\[error\]' <<<"$output")
[ -z "$errors" ] || { echo "$errors" >&2; fail "the run logged errors"; }

query() { sqlite3 "$slot" "$1"; }
rows=$(query "SELECT group_concat(Id || ':' || Id_Item || ':' || Id_Owner, ' ') FROM (SELECT * FROM PlayerItems ORDER BY Id)")
[ "$rows" = "2:87:1 3:128:1 4:19:1" ] || fail "the owned items read $rows"
gold=$(query "SELECT Gold FROM Kingdom")
[ "$gold" = 460 ] || fail "the kingdom's gold reads $gold"

# A label's text, plain or rich.
label() { grep -E "^ *$2( |$)" "$work/$1" | head -1 | grep -oE '(rich|text)="[^"]*"' | sed -E 's/^(rich|text)=//'; }
shown() { grep -E "^ *$2( |$)" "$work/$1" | head -1 | grep -qv '\[inactive\]'; }
[ "$(label bought.txt KingdomGoldAmount)" = '"450"' ] || fail "the shop's gold reads $(label bought.txt KingdomGoldAmount)"
[ "$(label dressed.txt InventoryBonusCombat)" = '"12"' ] || fail "the combat bonus reads $(label dressed.txt InventoryBonusCombat)"
[ "$(label dressed.txt InventoryBonusArmor)" = '"7"' ] || fail "the armour bonus reads $(label dressed.txt InventoryBonusArmor)"
[ "$(label dressed.txt InventoryBonusHealth)" = '"10"' ] || fail "the health bonus reads $(label dressed.txt InventoryBonusHealth)"
shown dressed.txt ComboSlot1 || fail "the militia set's slot is not shown"
! shown dressed.txt ComboSlot2 || fail "a second set slot is shown"
for button in EquipButton UnequipButton SellButton; do
  ! shown dressed.txt $button || fail "$button is still shown after the sale"
done
echo "items: bought, dressed and sold as the player did"
