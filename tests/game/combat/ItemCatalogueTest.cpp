#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "engine/core/LogCapture.h"
#include "game/combat/ItemShop.h"

namespace {

using itemtest::ItemDB;
using itemtest::PlayerItems;

class ItemCatalogueTest : public itemtest::ItemScene {};

// The shipped catalogue and its sets load whole, the rank lists in catalogue order; a slot with no owned
// item still completes the welcome panel, and its first gain is owned item 1.
TEST_F(ItemCatalogueTest, TheShippedCatalogueLoadsItsRanksInOrderAndAnEmptySlotGainsItemOne) {
  Load({});
  EXPECT_EQ(items->GameItems.size(), 102u);
  EXPECT_EQ(items->GameItemCombos.size(), 15u);
  EXPECT_EQ(items->RegularItems.size(), 34u);
  EXPECT_EQ(items->RareItems.size(), 40u);
  EXPECT_EQ(items->EpicItems.size(), 22u);
  EXPECT_EQ(items->LegendaryItems.size(), 6u);
  std::vector<int> regular;
  for (const auto& row : database->GetTable<ItemDB>("Items"))
    if (row.Rank == 1) regular.push_back(row.Id);
  EXPECT_EQ(items->RegularItems, regular) << "catalogue order";
  EXPECT_EQ(items->GameItemCombos.at(5).MainBonus3, ItemController::ItemBonus::Health);
  EXPECT_EQ(items->GameItemCombos.at(5).Id_Combo_Name, 30005);
  EXPECT_EQ(Calls("WelcomePanelCompleted(").size(), 1u);

  items->AddItem(19);
  EXPECT_EQ(SavedText(), "1:19:0");
  ASSERT_EQ(items->playerItems.size(), 1u);
  EXPECT_EQ(items->playerItems[0]->Id, 1);
  EXPECT_EQ(items->newItems, std::vector<int>{1});
}

// The catalogue is read ten items a frame; a set met twice keeps its first row and the loading goes on.
TEST_F(ItemCatalogueTest, TheCatalogueTakesAFrameAfterEachTenthItemAndASetMetTwiceKeepsItsFirst) {
  std::vector<ItemDB> catalogue;
  for (int id = 1; id <= 25; ++id) {
    ItemDB row;
    row.Id = id;
    row.Rank = 1 + id % 4;
    catalogue.push_back(row);
  }
  data->itemCombosDB = database->GetTable<SQL::Tablas::ItemCombos>("ItemCombos");
  auto twice = data->itemCombosDB.front();
  twice.MainBonus2Value = 99;
  data->itemCombosDB.push_back(twice);
  *data->itemlist = {};
  engine::LogCapture log;
  items->LoadItems(catalogue);
  ASSERT_TRUE(engine.RunUntil([this] { return !items->GameItems.empty(); }, 3 * 30));
  std::vector<std::size_t> sizes;
  for (int frame = 0; frame < 3; ++frame) {
    sizes.push_back(items->GameItems.size());
    engine.RunFrames(1);
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 20, 25})) << "a frame ends after the 10th and the 20th";
  EXPECT_EQ(gearLoaded, 1) << "the loading goes on";
  EXPECT_EQ(items->GameItemCombos.at(twice.Id).MainBonus2Value, database->GetTable<SQL::Tablas::ItemCombos>("ItemCombos").front().MainBonus2Value);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "set " + std::to_string(twice.Id) + " twice")) << log.Text();
}

// Item texts in each language, by name or by the player's language code; Italian has no column.
TEST_F(ItemCatalogueTest, ItemTextsFollowTheLanguageAndItalianIsEmpty) {
  Load({});
  const struct {
    std::string language;
    std::string name;
  } cases[] = {{"English", "Steel Shortsword"}, {"ENG", "Steel Shortsword"},
               {"Spanish", "Espada corta de acero"}, {"SPA", "Espada corta de acero"},
               {"Portuguese", "Espada curta de aço"}, {"POR", "Espada curta de aço"},
               {"French", "Épée courte en acier"}, {"FRA", "Épée courte en acier"},
               {"Italian", ""}, {"ITA", ""}};
  for (const auto& c : cases) {
    texts->Language = c.language;
    EXPECT_EQ(items->GetItemText(10019), c.name) << c.language;
  }
  EXPECT_EQ(items->GetItemText(10019, "French"), "Épée courte en acier");
  EXPECT_EQ(items->GetItemText(10019, "FRA"), "") << "the named form takes names only";
  EXPECT_EQ(items->GetItemText(10019, "Italian"), "");
}

// The shop sells its slot's item for the slot's price: short of gold nothing changes but the advice; a
// purchase lands its row and the kingdom's gold together.
TEST_F(ItemCatalogueTest, TheShopSellsEachSlotsItemForItsPrice) {
  Load({});
  kingdom->ledger.storage = 5000;
  const struct {
    int slot, gold;
    bool bought;
    int item, goldAfter;
  } cases[] = {{1, 500, true, 19, 450}, {40, 500, true, 167, 380}, {1, 49, false, 0, 49}};
  for (const auto& c : cases) {
    database->ResetTable("PlayerItems");
    items->playerItems.clear();
    items->playerItemsDB.clear();
    kingdom->ledger.gold = c.gold;
    ui->hudCalls.clear();
    items->BuyItemFromShop(c.slot);
    EXPECT_EQ(kingdom->Gold(), c.goldAfter) << c.slot;
    if (c.bought) {
      EXPECT_EQ(SavedKingdom().Gold, c.goldAfter) << "the kingdom's row lands with the item";
      EXPECT_EQ(SavedText(), "1:" + std::to_string(c.item) + ":0") << c.slot;
      EXPECT_TRUE(Advice().empty());
    } else {
      EXPECT_EQ(SavedText(), "");
      EXPECT_TRUE(items->playerItems.empty());
      EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_NO_GOLD")});
    }
  }
  EXPECT_EQ(ItemShop::Of(41).item, 0);
  EXPECT_EQ(ItemShop::Of(0).item, 0);
}

// A sale pays the item's rank x 10 gold unless it would go past the storage (landing exactly on it is
// allowed; a running boost doubles the gold, then the storage clamps it).
TEST_F(ItemCatalogueTest, ASalePaysTheRankTimesTenWithinTheStorage) {
  const struct {
    int item, gold, boost;
    bool sold;
    int goldAfter;
  } cases[] = {{329, 990, 1, false, 990}, {329, 960, 1, true, 1000}, {329, 960, 2, true, 1000},
               {10, 100, 1, true, 120}, {10, 100, 2, true, 140}};
  Load({});
  kingdom->ledger.storage = 1000;
  for (const auto& c : cases) {
    database->ResetTable("PlayerItems");
    items->playerItems.clear();
    items->playerItemsDB.clear();
    items->AddItem(c.item);
    Pick(items->playerItems.back()->Id);
    kingdom->ledger.gold = c.gold;
    kingdom->ledger.RSB = c.boost;
    ui->hudCalls.clear();
    items->SellItem();
    EXPECT_EQ(kingdom->Gold(), c.goldAfter) << c.item << " at " << c.gold;
    if (c.sold) {
      EXPECT_EQ(SavedText(), "");
      EXPECT_TRUE(items->playerItems.empty());
      EXPECT_FALSE(items->SelectedItem) << "nothing stays selected after a sale";
      EXPECT_EQ(SavedKingdom().Gold, c.goldAfter);
    } else {
      EXPECT_EQ(items->playerItems.size(), 1u);
      EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_REWARD_STORAGE_LIMITATIONS")});
    }
  }
}

// Selling an item another citizen wears takes its bonuses off that wearer, and the selection stays.
TEST_F(ItemCatalogueTest, SellingAnItemAnotherCitizenWearsTakesItsBonusesOff) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  CitizenStats* farmer = AddCitizen(2, "Farmer", "Sancho");
  Load({{1, 152, 2}});
  kingdom->ledger.storage = 1000;
  const int bonus = farmer->unit.HP_Bonus;
  ASSERT_GT(bonus, 0);
  Select(king);
  Pick(1);
  items->SellItem();
  EXPECT_EQ(farmer->unit.HP_Bonus, 0);
  EXPECT_TRUE(farmer->Equipment.empty());
  EXPECT_EQ(citizens->selectedcitizen.get(), king);
  EXPECT_EQ(SavedText(), "");
}

// A gained item's id follows both the slot's largest and memory's: a slot read that fails (0) does not
// give two items one id.
TEST_F(ItemCatalogueTest, ANewItemsIdIsPastEveryKnownOne) {
  Load({{4, 19, 0}});
  database->dbManagerUser->Execute("DELETE FROM PlayerItems");
  items->AddItem(40);
  EXPECT_EQ(items->playerItems.back()->Id, 5);
}

// Pausing and resuming write the owners changed in memory only, and nothing else.
TEST_F(ItemCatalogueTest, PauseAndResumeWriteOnlyChangedOwners) {
  AddCitizen(1, "King", "Aldric");
  Load({{1, 19, 1}, {2, 40, 0}, {3, 87, 7}});
  database->dbManagerUser->Execute("CREATE TABLE Written (Id INTEGER)");
  database->dbManagerUser->Execute(
      "CREATE TRIGGER Written AFTER UPDATE ON PlayerItems BEGIN INSERT INTO Written VALUES (NEW.Id); END;");
  const auto written = [this] {
    std::string ids;
    for (const auto& row : database->dbManagerUser->Query<PlayerItems>(
             "SELECT Id, 0 AS Id_Item, 0 AS Id_Owner FROM Written ORDER BY rowid"))
      ids += (ids.empty() ? "" : " ") + std::to_string(row.Id);
    return ids;
  };
  items->OnApplicationPause(true);
  EXPECT_EQ(written(), "3") << "only the dead wearer's item, freed at load";
  EXPECT_EQ(SavedText(), "1:19:1 2:40:0 3:87:0");
  items->OnApplicationPause(false);
  EXPECT_EQ(written(), "3") << "nothing changed since";
  Owned(2)->Id_Owner = 1;
  items->OnApplicationPause(true);
  EXPECT_EQ(written(), "3 2");
}

// A refused write lands nothing of a purchase, a sale, an equip or a wave's drops: the rows, the kingdom's
// gold and the items in memory stay as they were.
TEST_F(ItemCatalogueTest, ARefusedWriteLandsNothingOfAnItemChange) {
  CitizenStats* king = AddCitizen(1, "King", "Aldric");
  Load({{1, 19, 0}, {2, 40, 1}});
  kingdom->ledger.storage = 1000;
  kingdom->ledger.gold = 500;
  kingdom->UpdateKingdomStorage();
  Select(king);
  RefuseItemWrites();
  const std::string rows = SavedText();
  engine::LogCapture log;

  items->BuyItemFromShop(1);
  Pick(1);
  items->SellItem();
  Pick(1);
  items->Equip_Item(1);
  items->dropDraw = [] { return 100; };
  items->PrepareItemRewardsAndUIAnimation(2, 5, 0, 0, 1);

  EXPECT_EQ(SavedText(), rows);
  EXPECT_EQ(kingdom->Gold(), 500);
  EXPECT_EQ(SavedKingdom().Gold, 500);
  EXPECT_EQ(items->playerItems.size(), 2u);
  EXPECT_EQ(items->playerItemsDB.size(), 2u);
  EXPECT_EQ(Owned(1)->Id_Owner, 0);
  ASSERT_EQ(king->Equipment.size(), 1u);
  EXPECT_EQ(king->Equipment[0]->Id, 2);
  EXPECT_TRUE(items->WaveItemsObtained.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full")) << log.Text();
}

}  // namespace
