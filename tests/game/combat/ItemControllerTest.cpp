#include <gtest/gtest.h>

#include <vector>

#include "engine/core/LogCapture.h"
#include "game/combat/ItemController.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using SQL::Tablas::ItemDB;
using SQL::Tablas::PlayerItems;

// The item controller of a game scene, a working copy of slot 1 holding the owned items a test writes.
class ItemLoading : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    listener = EventManager::MakeListener([this] { ++finished; });
    EventManager::StartListening("FinishedLoadingGearItems", listener);
  }
  static ItemDB Item(int id, int rank) {
    ItemDB row;
    row.Id = id;
    row.Rank = rank;
    row.MainBonusValue = 10;
    return row;
  }
  // The catalogue, then the slot's owned items, as a saved game's loading runs them.
  void Load(const std::vector<ItemDB>& catalogue, const std::vector<PlayerItems>& owned) {
    database->ResetTable("PlayerItems");
    for (const auto& item : owned) database->InsertData(item);
    *data->itemlist = database->GetTable<PlayerItems>("PlayerItems");
    items->LoadItems(catalogue);
    engine.RunFrames(3 * 30);
  }
  PlayerItems Saved(int id) const {
    for (const auto& row : database->GetTable<PlayerItems>("PlayerItems"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no owned item " << id;
    return {};
  }
  EventManager::Listener listener;
  int finished = 0;
};

// Broken data does not stop a saved game's loading: an item id met twice keeps its first row, an owned
// item of an id the catalogue does not hold is left out of both lists (its row stays in the slot), and the
// lists keep their common index, so a dead wearer's items are freed in the right rows.
TEST_F(ItemLoading, BrokenItemDataIsLoggedAndTheLoadingAndTheOwnersStayWhole) {
  std::vector<ItemDB> catalogue;
  for (int id = 1; id <= 12; ++id) catalogue.push_back(Item(id, 1));
  catalogue.push_back(Item(5, 4));
  engine::LogCapture log;
  AddCitizen(1, "King");
  AddCitizen(2, "Farmer");
  Load(catalogue, {{1, 5, 2}, {2, 999, 2}, {3, 6, 2}, {4, 7, 1}});

  EXPECT_EQ(finished, 1) << "the loading goes on";
  EXPECT_EQ(items->GameItems.at(5).Rank, 1) << "the first row of the id";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "holds item 5 twice")) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Owned item 2 is of item 999")) << log.Text();
  ASSERT_EQ(items->playerItems.size(), 3u);
  ASSERT_EQ(items->playerItemsDB.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(items->playerItems[i]->Id, items->playerItemsDB[i].Id) << i;
  EXPECT_EQ(Saved(2).Id_Item, 999) << "the row stays in the slot";

  items->RemoveOwner({items->playerItems[1], items->playerItems[0]});
  EXPECT_EQ(Saved(1).Id_Owner, 0);
  EXPECT_EQ(Saved(3).Id_Owner, 0);
  EXPECT_EQ(Saved(4).Id_Owner, 1) << "another wearer's item";
  EXPECT_EQ(Saved(2).Id_Owner, 2) << "an item left out is not touched";
  EXPECT_EQ(items->playerItems[0]->Id_Owner, 0);
  EXPECT_EQ(items->playerItems[1]->Id_Owner, 0);
  EXPECT_EQ(items->playerItems[2]->Id_Owner, 1);
}

}  // namespace
