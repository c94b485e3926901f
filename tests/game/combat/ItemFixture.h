#pragma once

#include <string>
#include <vector>

#include "game/combat/ItemController.h"
#include "game/data/tables/ItemCombos.h"
#include "game/data/tables/ItemDB.h"
#include "game/data/tables/PlayerItems.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/KingdomFixture.h"

namespace itemtest {

using SQL::Tablas::ItemDB;
using SQL::Tablas::PlayerItems;

// A game scene (`Base`) whose kingdom has started, with the shipped item catalogue and sets loaded over the
// slot's owned items a test writes.
template <class Base>
class ItemSceneOf : public Base {
 protected:
  using Base::citizens, Base::data, Base::engine, Base::items;
  AccessDb& Db() const { return *Base::database; }
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    listener = EventManager::MakeListener([this] { ++gearLoaded; });
    EventManager::StartListening("FinishedLoadingGearItems", listener);
    Base::HandOverAndStart();
    engine.RunFrames(2);
  }

  // The catalogue (the shipped one when none is given), then the slot's owned items, as a saved game's
  // loading runs them.
  void Load(const std::vector<PlayerItems>& owned, std::vector<ItemDB> catalogue = {}) {
    Db().ResetTable("PlayerItems");
    for (const auto& item : owned) Db().InsertData(item);
    *data->itemlist = Db().template GetTable<PlayerItems>("PlayerItems");
    data->itemCombosDB = Db().template GetTable<SQL::Tablas::ItemCombos>("ItemCombos");
    if (catalogue.empty()) catalogue = Db().template GetTable<ItemDB>("Items");
    const int before = gearLoaded;
    items->LoadItems(catalogue);
    ASSERT_TRUE(engine.RunUntil([&] { return gearLoaded > before; }, 30 * 30));
    engine.RunFrames(3);
  }

  std::vector<PlayerItems> SavedItems() const { return Db().template GetTable<PlayerItems>("PlayerItems"); }
  // "id:item:owner" of every saved row, in id order.
  std::string SavedText() const {
    std::string text;
    for (const auto& row : SavedItems())
      text += (text.empty() ? "" : " ") + std::to_string(row.Id) + ":" + std::to_string(row.Id_Item) + ":" +
              std::to_string(row.Id_Owner);
    return text;
  }
  // The owned entry of an owned id.
  ItemController::OwnedItem Owned(int id) const {
    auto entry = items->FindOwned(id);
    EXPECT_TRUE(entry) << "no owned item " << id;
    return entry;
  }
  void Select(CitizenStats* citizen) { citizens->selectedcitizen = citizen; }
  // The player picks an owned item in the inventory.
  void Pick(int ownedId) { items->SelectedItem = Owned(ownedId); }
  // A slot write of the owned items refused from now on, as a full disk would.
  void RefuseItemWrites() {
    for (const char* when : {"INSERT", "UPDATE", "DELETE"})
      Db().dbManagerUser->Execute(std::string("CREATE TRIGGER Refuse") + when + " BEFORE " + when +
                                       " ON PlayerItems BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }

  EventManager::Listener listener;
  int gearLoaded = 0;
};

using ItemScene = ItemSceneOf<kingdomtest::KingdomScene>;

}  // namespace itemtest
