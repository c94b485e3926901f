// The items of a saved game in the first map as the game ships it: the worn items and their sets back on
// their wearers after the loading, with the real catalogue's figures, and every node of the item panels
// bound in the shipped layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/ui/Button.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/ItemController.h"
#include "game/combat/ItemShop.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/panels/ShopMenu.h"
#include "game/interface/panels/WaveLootStrip.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using B = ItemController::ItemBonus;

// The King wears three pieces of set 1 (40, 87, 128); Sancho the spear 35, whose second bonus is speed;
// Juana, a farmer as Sancho is, wears nothing; 151, the set's accessory, lies free.
class ItemsOnTheFirstMapTest : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return "UPDATE Kingdom SET NewGame = 0, Map = 1, NCitizens = 3;"
           "CREATE TEMP TABLE Copy AS SELECT * FROM Playercitizens WHERE Id = 2;"
           "UPDATE Copy SET Id = 3, Name = 'Juana';"
           "INSERT INTO Playercitizens SELECT * FROM Copy;"
           "INSERT INTO PlayerCitizenRecord (Id) VALUES (3);"
           "DELETE FROM PlayerItems;"
           "INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (1, 40, 1), (2, 87, 1), (3, 128, 1), (4, "
           "35, 2),"
           " (5, 151, 0);";
  }
  // What the catalogue says a wearer of `worn` gains of bonus `kind`: each item's bonuses of that kind,
  // then each rung of `set`'s ladder the count of its pieces reached.
  int Expected(B kind, const std::vector<int>& worn, int set) const {
    const ItemController* items = hub->itemController.get();
    int total = 0, pieces = 0;
    for (int id : worn) {
      const ItemController::ItemData& item = items->GameItems.at(id);
      if (item.MainBonus == kind) total += item.MainBonusValue;
      if (item.SecondaryBonus == kind && item.SecondaryBonusValue != 0) total += item.SecondaryBonusValue;
      if (item.Item_set_combo == set) ++pieces;
    }
    const ItemController::Item_Set_Combo& ladder = items->GameItemCombos.at(set);
    if (pieces >= 2 && ladder.MainBonus2 == kind) total += ladder.MainBonus2Value;
    if (pieces >= 3 && ladder.MainBonus3 == kind) total += ladder.MainBonus3Value;
    if (pieces >= 4 && ladder.MainBonus4 == kind) total += ladder.MainBonus4Value;
    return total;
  }
};

TEST_F(ItemsOnTheFirstMapTest, WornItemsAndTheirSetsAreBackOnTheirWearers) {
  ItemController* items = hub->itemController.get();
  CitizenController* roster = hub->citizControl.get();
  ASSERT_TRUE(items && roster);
  ASSERT_EQ(items->GameItems.size(), 102u);
  ASSERT_EQ(items->GameItemCombos.size(), 15u);
  ASSERT_EQ(items->playerItems.size(), 5u);
  CitizenStats* king = roster->GetCitizenById(1);
  CitizenStats* sancho = roster->GetCitizenById(2);
  CitizenStats* juana = roster->GetCitizenById(3);
  ASSERT_TRUE(king && sancho && juana);

  // The wearers hold the owned entries themselves.
  ASSERT_EQ(king->Equipment.size(), 3u);
  for (int id : {1, 2, 3}) {
    const ItemController::OwnedItem owned = items->FindOwned(id);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->Id_Owner, 1);
    bool held = false;
    for (const auto& worn : king->Equipment) held = held || worn.get() == owned.get();
    EXPECT_TRUE(held) << "owned item " << id;
  }
  EXPECT_EQ(king->EquipmentCombos, std::vector<int>{1});
  const std::vector<int> kingWears{40, 87, 128};
  EXPECT_EQ(king->unit.combat_Bonus, Expected(B::Combat, kingWears, 1));
  EXPECT_EQ(king->unit.Armor_Bonus, Expected(B::Armor, kingWears, 1));
  EXPECT_EQ(king->unit.HP_Bonus, Expected(B::Health, kingWears, 1));
  EXPECT_GT(king->unit.combat_Bonus + king->unit.Armor_Bonus + king->unit.HP_Bonus, 0);
  EXPECT_EQ(items->FindOwned(5)->Id_Owner, 0);

  // The spear's second bonus quickens Sancho's stride beside Juana's.
  ASSERT_EQ(items->GameItems.at(35).SecondaryBonus, B::Speed);
  const int speed = items->GameItems.at(35).SecondaryBonusValue;
  ASSERT_TRUE(sancho->agent && juana->agent);
  EXPECT_EQ(sancho->unit.Speed_Bonus, speed);
  EXPECT_FLOAT_EQ(sancho->agent->speed, juana->agent->speed + speed * 0.2f);
  EXPECT_TRUE(juana->Equipment.empty());
}

TEST_F(ItemsOnTheFirstMapTest, EveryNodeOfTheItemPanelsIsBound) {
  ItemController* items = hub->itemController.get();
  ASSERT_NE(items, nullptr);
  auto* page = dynamic_cast<InventoryPanel*>(items->view);
  ASSERT_NE(page, nullptr) << "the inventory page shows the items";
  EXPECT_EQ(page->missing(), 0);
  EXPECT_TRUE(page->shopGold) << "the shop's gold";
  ASSERT_NE(page->loot, nullptr);
  EXPECT_EQ(page->loot->missing(), 0);
  engine::GameObject* shop = ShopMenu::Panel(ShopMenu::Find(hub->uIC->gameObject()));
  ASSERT_NE(shop, nullptr);
  for (int slot = 1; slot <= ItemShop::SlotCount; ++slot) {
    engine::GameObject* card = PanelShow::Find(shop, ShopMenu::itemPrefix + std::to_string(slot));
    EXPECT_TRUE(card && card->GetComponent<engine::Button>()) << slot;
  }
}

}  // namespace
