/*
 * Keeps the item catalogue, the item sets and the owned items, and takes owned items through
 * loading, buying, selling, wearing and wave drops. Owned items live in two lists with a common
 * index: playerItemsDB holds the saved rows, playerItems the shared entries that a citizen's
 * Equipment also points at. Buying, selling and wearing run their writes through Together and
 * change memory afterwards, or put it back when the save fails. Loading goes catalogue, sets,
 * owned items, since an owned item is checked against the catalogue. Static events tell other
 * components, and View() carries what the player sees.
 */
#include "game/combat/ItemController.h"

#include <algorithm>
#include <array>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Random.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/ItemShop.h"
#include "game/combat/WaveItemDrops.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(ItemController);
THORNVALE_CALLS(ItemController, BuyItemFromShop, SellItem, Equip_Item, ShowItemsObtained, ClearWaveItemImages);

engine::Event<std::vector<SQL::Tablas::ItemDB>> ItemController::loadDBItems{"ItemController.loadDBItems"};
engine::Event<std::vector<SQL::Tablas::ItemCombos>> ItemController::loadDBItemCombos{
    "ItemController.loadDBItemCombos"};
engine::Event<std::vector<SQL::Tablas::PlayerItems>> ItemController::loadPlayerItems{
    "ItemController.loadPlayerItems"};
engine::Event<std::vector<ItemController::OwnedItem>> ItemController::loadEquipedItems{
    "ItemController.loadEquipedItems"};
// The ids differ in meaning: addNewItem carries a catalogue id, deleteItem and unequipItem an
// owned item's id, and equipItem an owned id followed by the citizen's id.
engine::Event<int> ItemController::addNewItem{"ItemController.addNewItem"};
engine::Event<int> ItemController::deleteItem{"ItemController.deleteItem"};
engine::Event<int, int> ItemController::equipItem{"ItemController.equipItem"};
engine::Event<int> ItemController::unequipItem{"ItemController.unequipItem"};

namespace {


// The text key of a bonus kind's name.
const char* BonusKey(ItemController::ItemBonus bonus) {
  // The order must follow ItemBonus, whose value is the index: 0 gives HEALTH. A negative value
  // becomes a huge unsigned number and so falls to the empty key like any other unknown one.
  static constexpr const char* keys[] = {"HEALTH",     "COMBAT",  "DAMAGE",  "ARMOR",  "SPEED",   "LEADERSHIP",
                                         "FARMING",    "FISHING", "GATHERING", "MINING", "TRADING", "CRAFTING"};
  const auto i = static_cast<std::size_t>(bonus);
  return i < std::size(keys) ? keys[i] : "";
}

// A whole write of play: in its own transaction, or in the one already open.
bool Together(DataManager* data, const std::string& what, const std::function<void()>& writes) {
  // With no data manager the writes still run and count as saved, so the item rules work on memory
  // alone.
  if (!data) {
    writes();
    return true;
  }
  // Inside an open transaction true means only that the writes ran; whether they last is settled
  // by the one that opened it.
  if (data->SavingTogether()) {
    writes();
    return true;
  }
  return data->SaveTogether(what, writes);
}

}  // namespace

void ItemController::Awake() {
  // Both draws are held as functions, so they can be replaced by fixed ones. The first gives the
  // number used for wave drops, the second an index into a list of the given size.
  dropDraw = [] { return engine::Random::Range(0, 101); };
  listDraw = [](int size) { return engine::Random::Range(0, size); };
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void ItemController::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get())
    data->loading.Register("items", this, [data] {
      // With nobody subscribed the catalogue would vanish without a sign, so the loading step
      // fails with an exception instead.
      if (loadDBItems.subscriberCount() == 0) throw std::bad_function_call();
      loadDBItems.Invoke(data->itemsDB);
    });
  dM = hub.dM;
  uIC = hub.hudScreens();
  citizControl = hub.citizControl;
  kingdomControl = hub.kingdomControl;
  textManager = hub.textManager;
}

void ItemController::OnEnable() {
  // The handlers hold a Ref and not the bare pointer: an event that arrives after the controller
  // is gone finds it empty and does nothing.
  engine::Ref<ItemController> self(this);
  const auto on = [self](auto call) {
    return [self, call](auto... args) {
      if (ItemController* items = self.get()) (items->*call)(args...);
    };
  };
  // OnDisable gives these tokens back by position, so their order here and there must stay the
  // same.
  tokens_ = {loadDBItems.Subscribe(on(&ItemController::LoadItems)),
             loadDBItemCombos.Subscribe(on(&ItemController::LoadItemCombos)),
             loadPlayerItems.Subscribe(on(&ItemController::LoadDBPlayerItems))};
}

void ItemController::OnDisable() {
  // Only a full set of tokens is given back, so a disable without an enable before it touches no
  // event.
  if (tokens_.size() == 3) {
    loadDBItems.Unsubscribe(tokens_[0]);
    loadDBItemCombos.Unsubscribe(tokens_[1]);
    loadPlayerItems.Unsubscribe(tokens_[2]);
  }
  tokens_.clear();
}

// Owners that changed in memory alone, such as those cleared while loading, reach the database
// here or on quitting.
void ItemController::OnApplicationPause(bool) { SaveInventoryStatus(); }
void ItemController::OnApplicationQuit() { SaveInventoryStatus(); }

// ---------------------------------------------------------------------------------------------
// Loading

void ItemController::LoadItems(const std::vector<SQL::Tablas::ItemDB>& items) {
  StartCoroutine(LoadItemsDelaeydPerformance(items));
}

// The list is taken by value because the coroutine goes on over many frames, long after the
// caller's list may be gone.
engine::Routine ItemController::LoadItemsDelaeydPerformance(std::vector<SQL::Tablas::ItemDB> items) {
  co_await DelayController::WaitOneSecond;
  // Counting from 1 puts the pauses after rows 10, 20, 30 and so on: 25 rows cost two extra
  // frames.
  for (std::size_t i = 1; i <= items.size(); ++i) {
    const SQL::Tablas::ItemDB& row = items[i - 1];
    const ItemData item{row.Id,
                        row.Rank,
                        static_cast<ItemKind>(row.Kind),
                        static_cast<ItemBonus>(row.MainBonus),
                        row.MainBonusValue,
                        static_cast<ItemBonus>(row.SecondaryBonus),
                        row.SecondaryBonusValue,
                        row.Id_Image,
                        row.Id_Combo,
                        row.Id_Name,
                        row.Id_Description,
                        {}};
    // A second row of an id is broken game data; the first is kept and the loading goes on, so that the
    // rest of the saved game still loads.
    const bool added = GameItems.emplace(row.Id, item).second;
    if (!added) engine::Log::Error("The item catalogue holds item {} twice; the first is kept", row.Id);
    if (i % 10 == 0) co_await engine::NextFrame{};
    // A repeated id must not enter a rank list, where it would double that item's chance of being
    // drawn.
    if (!added) continue;
    // The lists hold catalogue ids by rank, and the wave drops are picked from them. Any other
    // rank stays in the catalogue but in no list.
    switch (row.Rank) {
      case 1: RegularItems.push_back(row.Id); break;
      case 2: RareItems.push_back(row.Id); break;
      case 3: EpicItems.push_back(row.Id); break;
      case 4: LegendaryItems.push_back(row.Id); break;
      default: break;
    }
  }
  const DataManager* data = dM.get();
  const std::vector<SQL::Tablas::ItemCombos> combos = data ? data->itemCombosDB : std::vector<SQL::Tablas::ItemCombos>{};
  // The event and the direct call exclude each other: without a subscriber the chain still goes
  // on, and with one the sets are not loaded a second time by this line.
  if (loadDBItemCombos.subscriberCount() > 0)
    loadDBItemCombos.Invoke(combos);
  else
    LoadItemCombos(combos);
  co_await engine::NextFrame{};
  if (data) {
    // Owned items come last, because LoadDBPlayerItems leaves out those whose catalogue item is
    // not there yet.
    const std::vector<SQL::Tablas::PlayerItems> rows = *data->itemlist;
    if (loadPlayerItems.subscriberCount() > 0)
      loadPlayerItems.Invoke(rows);
    else
      LoadDBPlayerItems(rows);
  }
}

void ItemController::LoadItemCombos(const std::vector<SQL::Tablas::ItemCombos>& combos) {
  for (const auto& row : combos) {
    const Item_Set_Combo set{row.Id,
                             static_cast<ItemBonus>(row.MainBonus2),
                             row.MainBonus2Value,
                             static_cast<ItemBonus>(row.MainBonus3),
                             row.MainBonus3Value,
                             static_cast<ItemBonus>(row.MainBonus4),
                             row.MainBonus4Value,
                             0,
                             row.IdName};
    if (!GameItemCombos.emplace(row.Id, set).second)
      engine::Log::Error("The item sets hold set {} twice; the first is kept", row.Id);
  }
  // Sent even when there are no sets. During the loading chain a listener finds the catalogue and
  // the sets ready, but the owned items are only read after it.
  EventManager::TriggerEvent("FinishedLoadingGearItems");
}

void ItemController::LoadDBPlayerItems(const std::vector<SQL::Tablas::PlayerItems>& rows) {
  // Both lists are rebuilt from nothing, so a second load replaces the items and does not double
  // them.
  playerItemsDB.clear();
  playerItems.clear();
  const int n = static_cast<int>(rows.size());
  CitizenController* citizens = citizControl.get();
  View().ActivateStorages(true);
  for (int i = 0; i < n; ++i) {
    const SQL::Tablas::PlayerItems& row = rows[static_cast<std::size_t>(i)];
    if (Screens* ui = uIC.get()) ui->UpdateLoadingCategory("DOING_INVENTORY", static_cast<float>((i + 1) / n));
    // An item the catalogue does not know stays in the slot but out of both lists, which keep their common
    // index.
    if (!GameItems.count(row.Id_Item)) {
      engine::Log::Error("Owned item {} is of item {}, which the catalogue does not hold; it is left out",
                         row.Id, row.Id_Item);
      continue;
    }
    // One shared entry per owned item: the citizens get these same pointers, and wearing and
    // selling compare by pointer. A second entry for the same item would not be recognised as
    // worn.
    auto entry = std::make_shared<PlayerItemRuntime>(PlayerItemRuntime{row.Id, row.Id_Item, row.Id_Owner, {}});
    // A wearer that is not among the living (dead, or gone) leaves the item free; the row keeps its
    // stale owner until the next pause writes the change.
    if (entry->Id_Owner != 0 && citizens) {
      // Without a citizen controller the living cannot be asked, so the saved owner is then kept
      // as it is.
      const CitizenStats* wearer = citizens->GetCitizenById(entry->Id_Owner);
      if (!wearer || !citizens->IsLiving(wearer)) entry->Id_Owner = 0;
    }
    playerItemsDB.push_back(row);
    playerItems.push_back(entry);
    View().MakeItemButton(entry->Id);
  }
  if (Screens* ui = uIC.get()) ui->WelcomePanelCompleted();
  // Handed over only when the list is complete, with the owners already checked.
  if (citizens) citizens->InitializeCitizenItems(playerItems);
  View().OrderItemButtons(SortInventory());
  View().ActivateStorages(false);
}

// ---------------------------------------------------------------------------------------------
// The catalogue and the owned items

const ItemController::ItemData* ItemController::GetItemStats(int id) const {
  // Gives null for an unknown id, after logging it; callers test the result before they use it.
  const auto found = GameItems.find(id);
  if (found != GameItems.end()) return &found->second;
  engine::Log::Error("The item catalogue holds no item {}", id);
  return nullptr;
}

ItemController::ItemData* ItemController::GetItemStats(int id) {
  // Shares the look-up of the const version. Taking the const away is allowed because this
  // overload runs only on a controller that is not const.
  return const_cast<ItemData*>(std::as_const(*this).GetItemStats(id));
}

std::string ItemController::GetItemText(int textId, const std::string& Language) {
  static const std::array<std::string, 4> names{"English", "Spanish", "Portuguese", "French"};
  // The name must match exactly: "English" is accepted, while "english" or an unlisted language
  // gives an empty text.
  if (std::find(names.begin(), names.end(), Language) == names.end()) return {};
  return GetItemText(textId, Language, true);
}

std::string ItemController::GetItemText(int textId) {
  const TextManager* texts = textManager.get();
  return GetItemText(textId, texts ? texts->Language : std::string("English"), true);
}

// The unnamed flag only tells this overload from the public one with the same first two
// parameters. A missing data manager or an unreadable text gives an empty string, so the page
// still opens.
std::string ItemController::GetItemText(int textId, const std::string& language, bool) {
  DataManager* data = dM.get();
  if (!data) return {};
  std::string text;
  try {
    text = TextManager::ItemTextSelection(data->GetItemText(textId), language);
  } catch (const std::exception& error) {
    engine::Log::Error("Item text {} could not be read: {}", textId, error.what());
    return {};
  }
  std::string out;
  for (const char c : text) {
    // The data marks a line break with a dollar sign: "Sharp$Light" becomes two lines.
    if (c == '$')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

void ItemController::ItemIcon(int itemId, std::function<void(const std::string&)> shown) {
  ItemData* item = GetItemStats(itemId);
  if (!item) return;
  // After the first load the address is remembered in the catalogue entry, so the callback may run
  // before this call returns or a frame later. Requests made while a load is under way each start
  // their own.
  if (!item->ItemImage.empty()) {
    if (shown) shown(item->ItemImage);
    return;
  }
  ++iconLoads;
  // The address is the English name whatever language the player has chosen; a translated name
  // would not find the icon.
  StartCoroutine(IconLoad(itemId, GetItemText(item->Id_Name, "English"), std::move(shown)));
}

engine::Routine ItemController::IconLoad(int itemId, std::string address, std::function<void(const std::string&)> shown) {
  // The icons are value sprites named after the item: the load completes on the next frame.
  co_await engine::NextFrame{};
  // Looked up again by id after the pause, so no pointer into the catalogue is held across frames.
  if (ItemData* item = GetItemStats(itemId)) item->ItemImage = address;
  if (shown) shown(address);
}

// Searches by the owned item's id, not the catalogue id, and gives null when there is none.
ItemController::OwnedItem ItemController::FindOwned(int id) const {
  for (const auto& entry : playerItems)
    if (entry && entry->Id == id) return entry;
  return nullptr;
}

// Because the lists run side by side, the index found here also serves playerItems. Callers must
// test for -1 before using it.
int ItemController::RowIndex(int id) const {
  for (std::size_t i = 0; i < playerItemsDB.size(); ++i)
    if (playerItemsDB[i].Id == id) return static_cast<int>(i);
  return -1;
}

int ItemController::NextOwnedId() {
  int largest = dM ? dM->GetMaxIDItem("PlayerItems") : 0;
  // Both the table and memory count: with 7 as the largest saved id and 9 in memory the next is
  // 10. With neither a data manager nor rows the first id is 1.
  for (const auto& row : playerItemsDB) largest = std::max(largest, row.Id);
  return largest + 1;
}

void ItemController::AddItem(int item_id) {
  // The controller's own handler first; then whoever else listens.
  if (isActiveAndEnabled()) {
    // A failed write ends the call before the event, so listeners do not hear of an item that was
    // not gained.
    try {
      AddItemDB(item_id);
    } catch (const std::exception& error) {
      engine::Log::Error("Item {} could not be gained: {}", item_id, error.what());
      return;
    }
  }
  // While the controller is disabled nothing is stored here and only the listeners are told.
  addNewItem.Invoke(item_id);
}

void ItemController::AddItemDB(int item_id) {
  SQL::Tablas::PlayerItems row;
  row.Id = NextOwnedId();
  row.Id_Item = item_id;
  row.Id_Owner = 0;
  // Written before it is kept: a write that fails leaves no item in memory.
  if (DataManager* data = dM.get()) data->InsertPlayerItem(row);
  playerItemsDB.push_back(row);
  newItem = std::make_shared<PlayerItemRuntime>(PlayerItemRuntime{row.Id, row.Id_Item, 0, {}});
  playerItems.push_back(newItem);
  // Remembers the owned id for AddNewItemButtons, which makes the missing button when the
  // inventory is next opened.
  newItems.push_back(row.Id);
}

void ItemController::DeletePlayerItem(int item_id) {
  // The id is that of the owned item. The row goes first, then the listeners are told, and the
  // runtime entry goes last, so a listener can still find it with FindOwned.
  if (isActiveAndEnabled()) DeleteItemDB(item_id);
  deleteItem.Invoke(item_id);
  const auto entry = std::find_if(playerItems.begin(), playerItems.end(),
                                  [item_id](const OwnedItem& e) { return e && e->Id == item_id; });
  if (entry != playerItems.end()) playerItems.erase(entry);
}

void ItemController::DeleteItemDB(int item_id) {
  const int index = RowIndex(item_id);
  if (index < 0) return;
  // The database comes first: if the delete throws, the row stays in memory too.
  if (DataManager* data = dM.get()) data->DeleteItem(playerItemsDB[static_cast<std::size_t>(index)]);
  playerItemsDB.erase(playerItemsDB.begin() + index);
}

void ItemController::WriteOwner(int index) {
  // The index is used unchecked; callers have made sure it is not -1.
  if (DataManager* data = dM.get()) data->UpdateRecord(playerItemsDB[static_cast<std::size_t>(index)]);
}

void ItemController::RemoveOwner(const std::vector<OwnedItem>& items) {
  // All the items are freed in one transaction, so the database does not keep half of a dead
  // citizen's gear as worn.
  Together(dM.get(), "the items of a dead citizen", [&] {
    for (const OwnedItem& item : items) {
      if (!item) continue;
      const int index = RowIndex(item->Id);
      // The entry and its label are freed before the row is checked, so an item with no row can
      // still be worn by someone else.
      item->Id_Owner = 0;
      View().ItemLabel(item->Id, "");
      if (index < 0) {
        engine::Log::Error("Owned item {} is worn by a citizen but is not among the kingdom's items", item->Id);
        continue;
      }
      playerItemsDB[static_cast<std::size_t>(index)].Id_Owner = 0;
      WriteOwner(index);
    }
  });
}

void ItemController::SaveInventoryStatus() {
  std::vector<int> changed;
  // Relies on the common index of the lists; the double bound keeps it inside the shorter one. A
  // row with owner 12 beside an entry with owner 0 counts as changed.
  for (std::size_t i = 0; i < playerItems.size() && i < playerItemsDB.size(); ++i)
    if (playerItems[i] && playerItems[i]->Id_Owner != playerItemsDB[i].Id_Owner) changed.push_back(static_cast<int>(i));
  if (changed.empty()) return;
  std::vector<SQL::Tablas::PlayerItems> before = playerItemsDB;
  const bool saved = Together(dM.get(), "the owners of the kingdom's items", [&] {
    for (const int i : changed) {
      playerItemsDB[static_cast<std::size_t>(i)].Id_Owner = playerItems[static_cast<std::size_t>(i)]->Id_Owner;
      WriteOwner(i);
    }
  });
  // The old rows come back after a failed save. The difference to the entries is thereby still
  // there, and the next pause tries again.
  if (!saved) playerItemsDB = std::move(before);
}

// ---------------------------------------------------------------------------------------------
// The shop and the sale

std::string ItemController::Text(const std::string& key) {
  TextManager* texts = textManager.get();
  // Without a text manager the key itself is shown, so a message is not lost.
  return texts ? texts->GetTextFromString(key) : key;
}

void ItemController::Advise(const std::string& key) {
  if (Screens* ui = uIC.get()) ui->AdviseToUser(Text(key));
}

int ItemController::KingdomGold() const {
  const KingdomController* kingdom = kingdomControl.get();
  return kingdom ? kingdom->Gold() : 0;
}

void ItemController::BuyItemFromShop(int slot) {
  const ItemShop::Slot bought = ItemShop::Of(slot);
  KingdomController* kingdom = kingdomControl.get();
  if (bought.item == 0 || !kingdom) {
    engine::Log::Error("BuyItemFromShop({}): there is no such shop slot or no kingdom", slot);
    return;
  }
  // Set before the purchase is tried, so it holds the price even when the purchase is refused.
  itemvalue = bought.price;
  // What a failed save must undo is noted here. AddItemDB only appends to the three lists, so
  // cutting them back to these sizes is enough, and the ledger is restored from its copy.
  const KingdomLedger ledgerBefore = kingdom->ledger;
  const std::size_t rows = playerItemsDB.size(), entries = playerItems.size(), fresh = newItems.size();
  // Saved and paid are separate answers: a refused purchase leaves an empty transaction that saves
  // well, yet no item may be announced.
  bool paid = false;
  const bool saved = Together(dM.get(), "buying item " + std::to_string(bought.item), [&] {
    paid = kingdom->PurchaseItem(bought.price);
    if (!paid) return;
    AddItemDB(bought.item);
    kingdom->UpdateKingdomStorage();
  });
  if (!saved) {
    kingdom->ledger = ledgerBefore;
    playerItemsDB.resize(rows);
    playerItems.resize(entries);
    newItems.resize(fresh);
    if (Screens* ui = uIC.get()) ui->ActivateResourcesTexts();
  } else if (paid) {
    // Told only after the transaction has closed, so listeners do not act on an item that is then
    // taken back.
    addNewItem.Invoke(bought.item);
  }
  View().KingdomGoldAmount(KingdomGold());
}

Character* ItemController::Selected() const {
  const CitizenController* citizens = citizControl.get();
  return citizens ? citizens->selectedcitizen.get() : nullptr;
}

void ItemController::SellItem() {
  // This copy of the shared pointer keeps the entry alive to the end of the method, after it has
  // left playerItems and the selection.
  const OwnedItem item = SelectedItem;
  KingdomController* kingdom = kingdomControl.get();
  if (!item || !kingdom) return;
  const ItemData* stats = GetItemStats(item->Id_Item);
  if (!stats) return;
  // SelectEquipment shows the price by the same rule, so the two must change together: a rank 3
  // item brings 30.
  const int price = stats->Rank * 10;
  // Added in a wider type so that a large amount of gold cannot overflow. With 95 gold, storage
  // for 100 and a price of 10, 105 is too much and the sale is refused.
  if (static_cast<long long>(kingdom->Gold()) + price > kingdom->Storage()) {
    Advise("USER_ADVISE_REWARD_STORAGE_LIMITATIONS");
    return;
  }
  const int index = RowIndex(item->Id);
  const KingdomLedger ledgerBefore = kingdom->ledger;
  // The rows first, together: the owner freed, the row gone and the kingdom's gold; only then memory.
  const bool saved = Together(dM.get(), "selling owned item " + std::to_string(item->Id), [&] {
    kingdom->AddKingdomFieldResource(KingdomField::Gold, price);
    if (index >= 0) {
      // Works on a copy of the row, so playerItemsDB is still right if the save fails.
      SQL::Tablas::PlayerItems row = playerItemsDB[static_cast<std::size_t>(index)];
      if (DataManager* data = dM.get()) {
        if (row.Id_Owner != 0) {
          row.Id_Owner = 0;
          data->UpdateRecord(row);
        }
        data->DeleteItem(row);
      }
    }
    kingdom->UpdateKingdomStorage();
  });
  if (!saved) {
    // Only the ledger has changed in memory by now; the item stays owned, worn and selected.
    kingdom->ledger = ledgerBefore;
    if (Screens* ui = uIC.get()) ui->ActivateResourcesTexts();
    return;
  }
  // A worn item has to come off first. For the selected citizen the visible page is updated as
  // well; for another wearer TakeOff does the work behind the page.
  if (item->Id_Owner != 0) {
    CitizenController* citizens = citizControl.get();
    Character* selected = Selected();
    if (selected && selected->Id() == item->Id_Owner) {
      item->Id_Owner = 0;
      View().ItemLabel(item->Id, "");
      // Must come before the item leaves Equipment, because RemoveCombosEffect counts the pieces
      // still worn, this one included.
      if (selected->Equipment.size() >= 2) RemoveCombosEffect(*selected, item->Id_Item);
      unequipItem.Invoke(item->Id);
      View().ResetItemslot(static_cast<int>(stats->Kind));
      std::erase(selected->Equipment, item);
      UpdateComboSlotButtons(true);
    } else if (citizens) {
      if (CitizenStats* wearer = citizens->GetCitizenById(item->Id_Owner)) TakeOff(*wearer, item);
      item->Id_Owner = 0;
    }
  }
  View().ItemButtonGone(item->Id);
  // Uses the index found before the save, so no step in between may add or remove rows. This erase
  // and the one from playerItems below belong together, or the common index is lost.
  if (index >= 0) playerItemsDB.erase(playerItemsDB.begin() + index);
  // Listeners are told while the entry is still in playerItems and can be looked up.
  deleteItem.Invoke(item->Id);
  std::erase(playerItems, item);
  std::erase(newItems, item->Id);
  SelectedItem = nullptr;
  View().ShowItemButton("EquipButton", false);
  View().ShowItemButton("UnequipButton", false);
  View().ShowItemButton("SellButton", false);
  View().KingdomGoldAmount(KingdomGold());
}

// ---------------------------------------------------------------------------------------------
// Wearing

void ItemController::TakeOff(Character& wearer, const OwnedItem& item) {
  CitizenController* citizens = citizControl.get();
  if (!citizens) return;
  const engine::Ref<CitizenStats> remembered = citizens->selectedcitizen;
  // The unequip event and RemoveItemComboBonuses are not told who the wearer is, and the set slots
  // are refreshed for the selected citizen. The wearer is therefore selected for the length of
  // this work.
  citizens->selectedcitizen = dynamic_cast<CitizenStats*>(&wearer);
  try {
    if (wearer.Equipment.size() >= 2) RemoveCombosEffect(wearer, item->Id_Item);
    unequipItem.Invoke(item->Id);
    std::erase(wearer.Equipment, item);
    View().ItemLabel(item->Id, "");
    UpdateComboSlotButtons(true);
  } catch (const std::exception& error) {
    engine::Log::Error("Taking owned item {} off citizen {}: {}", item->Id, wearer.Id(), error.what());
  }
  // Clearing the item's owner is left to the caller.
  citizens->selectedcitizen = remembered;
}

void ItemController::Equip_Item(int item_action) {
  // Action 0 takes the selected item off and 1 puts it on, asking first when it has an owner. Any
  // other action puts it on without asking, which is how a confirmed change goes through.
  const OwnedItem item = SelectedItem;
  Character* citizen = Selected();
  if (!item || !citizen) return;
  const ItemData* stats = GetItemStats(item->Id_Item);
  if (!stats) return;
  const bool wornHere = std::find(citizen->Equipment.begin(), citizen->Equipment.end(), item) != citizen->Equipment.end();
  const int index = RowIndex(item->Id);

  if (item_action == 0) {
    if (!wornHere) return;
    if (index >= 0) {
      // The owner is changed on a copy and saved first; the row in memory follows only after a
      // successful save.
      SQL::Tablas::PlayerItems row = playerItemsDB[static_cast<std::size_t>(index)];
      row.Id_Owner = 0;
      if (!Together(dM.get(), "taking owned item " + std::to_string(item->Id) + " off",
                    [&] { if (DataManager* data = dM.get()) data->UpdateRecord(row); }))
        return;
      playerItemsDB[static_cast<std::size_t>(index)].Id_Owner = 0;
    }
    item->Id_Owner = 0;
    View().ItemLabel(item->Id, "");
    unequipItem.Invoke(item->Id);
    View().ResetItemslot(static_cast<int>(stats->Kind));
    // Counts the worn pieces, so it has to run before the erase below.
    if (citizen->Equipment.size() >= 2) RemoveCombosEffect(*citizen, item->Id_Item);
    std::erase(citizen->Equipment, item);
    UpdateComboSlotButtons(true);
    View().ShowItemButton("EquipButton", true);
    View().ShowItemButton("SellButton", false);
    return;
  }

  if (wornHere) return;
  CitizenController* citizens = citizControl.get();
  CitizenStats* previous = item->Id_Owner != 0 && citizens ? citizens->GetCitizenById(item->Id_Owner) : nullptr;
  // Nothing has changed at this point: the player is asked and the method ends. The change itself
  // takes a second call with another action.
  if (item->Id_Owner != 0 && item_action == 1) {
    View().ConfirmItemChange(previous ? previous->Name() : std::string());
    View().ShowItemButton("UnequipButton", true);
    View().ShowItemButton("SellButton", true);
    return;
  }
  // A citizen wears one item of each kind, so a worn item of the same kind has to make room.
  OwnedItem sameKind;
  for (const auto& worn : citizen->Equipment) {
    const ItemData* wornStats = worn ? GetItemStats(worn->Id_Item) : nullptr;
    if (wornStats && wornStats->Kind == stats->Kind) {
      sameKind = worn;
      break;
    }
  }
  // Every owner row of the change lands together, before anything changes in memory.
  const int sameIndex = sameKind ? RowIndex(sameKind->Id) : -1;
  const bool saved = Together(dM.get(), "putting owned item " + std::to_string(item->Id) + " on", [&] {
    DataManager* data = dM.get();
    if (!data) return;
    if (sameIndex >= 0) {
      SQL::Tablas::PlayerItems row = playerItemsDB[static_cast<std::size_t>(sameIndex)];
      row.Id_Owner = 0;
      data->UpdateRecord(row);
    }
    if (index >= 0) {
      SQL::Tablas::PlayerItems row = playerItemsDB[static_cast<std::size_t>(index)];
      row.Id_Owner = citizen->Id();
      data->UpdateRecord(row);
    }
  });
  // A failed save leaves the gear, the owners and the page as they were.
  if (!saved) return;
  if (sameIndex >= 0) playerItemsDB[static_cast<std::size_t>(sameIndex)].Id_Owner = 0;
  if (index >= 0) playerItemsDB[static_cast<std::size_t>(index)].Id_Owner = citizen->Id();

  if (item->Id_Owner != 0) {
    // The former wearer loses the item and its set bonus before the new one gains them, so it is
    // not worn twice.
    if (previous && previous != citizen) TakeOff(*previous, item);
    item->Id_Owner = 0;
  }
  if (sameKind) {
    View().ItemLabel(sameKind->Id, "");
    unequipItem.Invoke(sameKind->Id);
    // The set bonus of the replaced item goes before the new item is added; otherwise the new
    // piece would be counted in the set being taken apart.
    if (citizen->Equipment.size() >= 2) RemoveCombosEffect(*citizen, sameKind->Id_Item);
    sameKind->Id_Owner = 0;
    std::erase(citizen->Equipment, sameKind);
    UpdateComboSlotButtons(true);
  }
  item->Id_Owner = citizen->Id();
  View().FillGearSlot(static_cast<int>(stats->Kind), item->Id);
  equipItem.Invoke(item->Id, citizen->Id());
  View().ItemLabel(item->Id, "E");
  // The item must be in Equipment before CheckItemCombos runs, which looks it up there and
  // otherwise does nothing.
  citizen->Equipment.push_back(item);
  CheckItemCombos(*citizen, item->Id);
  View().ShowItemButton("UnequipButton", true);
  View().ShowItemButton("SellButton", true);
}

void ItemController::UpdatePlayerItemEquipedRecord(int id_item, int id_owner) {
  const Character* selected = Selected();
  // The owner argument only says whether there is one: any number but 0 stands for the selected
  // citizen, whose own id is stored. Without a selection the item becomes free.
  const int owner = id_owner != 0 && selected ? selected->Id() : 0;
  for (const auto& entry : playerItems)
    if (entry && entry->Id == id_item) entry->Id_Owner = owner;
  const int index = RowIndex(id_item);
  if (index < 0) return;
  // Equipping has written its rows together before it tells of the item: a row is written again only
  // when its owner changes.
  const bool changed = playerItemsDB[static_cast<std::size_t>(index)].Id_Owner != owner;
  playerItemsDB[static_cast<std::size_t>(index)].Id_Owner = owner;
  if (changed) WriteOwner(index);
  const OwnedItem entry = FindOwned(id_item);
  const ItemData* stats = entry ? GetItemStats(entry->Id_Item) : nullptr;
  if (stats) View().FillGearSlot(static_cast<int>(stats->Kind), id_item);
}

void ItemController::CheckItemCombos(Character& owner, int newItemId) {
  CitizenController* citizens = citizControl.get();
  // Gives 0 for an item without a set and for one the catalogue does not know, so both are left
  // out of the counting.
  const auto setOf = [this](const OwnedItem& worn) {
    const ItemData* stats = worn ? GetItemStats(worn->Id_Item) : nullptr;
    return stats ? stats->Item_set_combo : 0;
  };
  const auto note = [&owner](int set) {
    // Each set is noted once, however many pieces call this.
    if (std::find(owner.EquipmentCombos.begin(), owner.EquipmentCombos.end(), set) == owner.EquipmentCombos.end())
      owner.EquipmentCombos.push_back(set);
  };
  // With an owned id only the set of that new item is looked at; with 0 the citizen's whole gear
  // is gone through.
  if (newItemId != 0) {
    const auto found = std::find_if(owner.Equipment.begin(), owner.Equipment.end(),
                                    [newItemId](const OwnedItem& e) { return e && e->Id == newItemId; });
    if (found == owner.Equipment.end()) return;
    const int set = setOf(*found);
    if (set != 0) {
      // Starts at 1 for the new item itself. Two more worn pieces of its set make 3, and the bonus
      // is applied for that count.
      int pieces = 1;
      for (const auto& worn : owner.Equipment)
        if (worn != *found && setOf(worn) == set) {
          ++pieces;
          note(set);
        }
      if (pieces >= 2 && citizens) citizens->ApplyItemComboBonuses(owner, set, pieces, false);
    }
    UpdateComboSlotButtons(false);
    return;
  }
  if (owner.Equipment.size() < 2) return;
  // Each set is counted at its first piece. Worn sets 5, 5, 0, 5 give the single pair 5 with 3
  // pieces: the first item counts the others and notes the set, and the later ones are skipped
  // because it is noted.
  std::vector<std::pair<int, int>> sets;  // set id, pieces
  for (std::size_t i = 0; i < owner.Equipment.size(); ++i) {
    const int set = setOf(owner.Equipment[i]);
    // Sets already noted for the citizen are passed over, so running this again does not apply
    // their bonuses a second time.
    if (set == 0 || std::find(owner.EquipmentCombos.begin(), owner.EquipmentCombos.end(), set) != owner.EquipmentCombos.end())
      continue;
    int pieces = 1;
    for (std::size_t j = i + 1; j < owner.Equipment.size(); ++j)
      if (setOf(owner.Equipment[j]) == set) {
        note(set);
        ++pieces;
      }
    if (pieces >= 2) sets.emplace_back(set, pieces);
  }
  if (!citizens) return;
  // No more than two sets are applied, the number of set slots on the page.
  for (std::size_t k = 0; k < sets.size() && k < 2; ++k)
    citizens->ApplyItemComboBonuses(owner, sets[k].first, sets[k].second, true);
}

// To be called while the item is still in Equipment: the count then includes it and names the
// bonus level the citizen has now. With three pieces worn the bonuses for 3 are removed.
void ItemController::RemoveCombosEffect(Character& owner, int itemID) {
  const ItemData* stats = GetItemStats(itemID);
  if (!stats || stats->Item_set_combo == 0) return;
  int pieces = 0;
  for (const auto& worn : owner.Equipment) {
    const ItemData* wornStats = worn ? GetItemStats(worn->Id_Item) : nullptr;
    if (wornStats && wornStats->Item_set_combo == stats->Item_set_combo) ++pieces;
  }
  if (pieces >= 2)
    if (CitizenController* citizens = citizControl.get())
      citizens->RemoveItemComboBonuses(stats->Item_set_combo, pieces);
}

void ItemController::UpdateComboSlotButtons(bool) {
  Character* citizen = Selected();
  if (!citizen) return;
  // A set needs two pieces, so with fewer no slot can be filled and the noted sets are forgotten.
  if (citizen->Equipment.size() < 2) {
    View().HideComboSlot(1);
    View().HideComboSlot(2);
    citizen->EquipmentCombos.clear();
    return;
  }
  for (std::size_t j = 0; j < citizen->EquipmentCombos.size(); ++j) {
    // The place in the citizen's list picks the slot: the first set takes slot 1, a later one slot
    // 2.
    const int slot = j == 0 ? 1 : 2;
    const int set = citizen->EquipmentCombos[j];
    int pieces = 0, first = 0;
    for (const auto& worn : citizen->Equipment) {
      const ItemData* stats = worn ? GetItemStats(worn->Id_Item) : nullptr;
      if (!stats || stats->Item_set_combo != set) continue;
      // Keeps the catalogue id of the first piece found, whose icon stands for the set.
      if (pieces++ == 0) first = stats->ID;
    }
    if (pieces < 2) {
      View().HideComboSlot(slot);
      citizen->EquipmentCombos.erase(citizen->EquipmentCombos.begin() + (slot == 1 ? 0 : 1));
      // The refresh stops at the first set that fell apart, as the game always did.
      return;
    }
    View().ShowComboSlot(slot, set, pieces, first);
  }
  // Slots with no set left are hidden, so a set shown for another citizen does not stay on the
  // page.
  if (citizen->EquipmentCombos.empty()) {
    View().HideComboSlot(1);
    View().HideComboSlot(2);
  } else if (citizen->EquipmentCombos.size() == 1) {
    View().HideComboSlot(2);
  }
}

std::string ItemController::ComboDescription(int setId, int pieces) {
  const auto found = GameItemCombos.find(setId);
  if (found == GameItemCombos.end()) return {};
  const Item_Set_Combo& set = found->second;
  const std::pair<ItemBonus, int> bonuses[] = {
      {set.MainBonus2, set.MainBonus2Value}, {set.MainBonus3, set.MainBonus3Value}, {set.MainBonus4, set.MainBonus4Value}};
  std::string text = "<color=#b87333>";
  for (int count = 2; count <= pieces && count <= 4; ++count) {
    // Index 0 is the bonus for two pieces. With 3 pieces the loop runs for 2 and 3 and lists the
    // first two bonuses; with more than 4 it still stops at the third, the end of the array.
    const auto& [bonus, value] = bonuses[count - 2];
    if (count > 2) text += "\r\n";
    text += std::to_string(value) + "  " + Text(BonusKey(bonus));
  }
  return text + "</color>";
}

// ---------------------------------------------------------------------------------------------
// A wave's drops

void ItemController::PrepareItemRewardsAndUIAnimation(int waveNum, int scum, int normal, int elite, int wavescore) {
  WaveItemsObtained.clear();
  waveDropTier = WaveItemDrops::Tier(wavescore);
  // The first wave has a fixed reward, catalogue item 19, and makes no draw at all.
  const WaveItemDrops::Counts counts =
      waveNum == 1 ? WaveItemDrops::Counts{} : WaveItemDrops::Draw(scum, normal, elite, waveDropTier, dropDraw);
  if (waveNum == 1) WaveItemsObtained.push_back(19);
  const auto pick = [this](const std::vector<int>& list, int count, const char* rank) {
    for (int i = 0; i < count; ++i) {
      if (list.empty()) {
        engine::Log::Error("A wave dropped a {} item, but the catalogue holds none; the drop is skipped", rank);
        continue;
      }
      // The clamp keeps a replaced draw inside the list: with 5 items a 7 gives index 4. The same
      // item can be picked more than once, and each pick becomes an owned item of its own.
      const int at = std::clamp(listDraw(static_cast<int>(list.size())), 0, static_cast<int>(list.size()) - 1);
      WaveItemsObtained.push_back(list[static_cast<std::size_t>(at)]);
    }
  };
  pick(RegularItems, counts.regular, "regular");
  pick(RareItems, counts.rare, "rare");
  pick(EpicItems, counts.epic, "epic");

  // The same way back as in BuyItemFromShop: the additions are appended, so the old sizes undo
  // them.
  const std::size_t rows = playerItemsDB.size(), entries = playerItems.size(), fresh = newItems.size();
  if (!WaveItemsObtained.empty()) {
    // All the drops of a wave are saved in one transaction, so the player gets the whole reward or
    // none of it.
    const bool saved = Together(dM.get(), "the items of wave " + std::to_string(waveNum), [&] {
      for (const int id : WaveItemsObtained) AddItemDB(id);
    });
    if (!saved) {
      playerItemsDB.resize(rows);
      playerItems.resize(entries);
      newItems.resize(fresh);
      // Emptied so that the result panel announces no items the player did not get.
      WaveItemsObtained.clear();
    } else {
      for (const int id : WaveItemsObtained) addNewItem.Invoke(id);
    }
  }
  View().WaveDrops(static_cast<int>(WaveItemsObtained.size()), waveDropTier);
}

// The list is only read here and lasts until the next wave is prepared, so the icons can be shown
// again.
void ItemController::ShowItemsObtained() {
  for (const int id : WaveItemsObtained) View().ShowWaveItem(id);
}

void ItemController::ClearWaveItemImages() { View().ClearWaveItemImages(); }

void ItemController::AdviseItem(int itemId) {
  const ItemData* stats = GetItemStats(itemId);
  Screens* ui = uIC.get();
  if (!stats || !ui) return;
  // The description comes before the name in the message.
  ui->AdviseToUser(GetItemText(stats->Id_Description) + " " + GetItemText(stats->Id_Name));
}

// ---------------------------------------------------------------------------------------------
// The inventory page

void ItemController::InventoryOpen() {
  // The flag stops a second run while one is still making buttons; opening the page twice quickly
  // would otherwise make them twice.
  if (!newItems.empty() && !addingButtons_) StartCoroutine(AddNewItemButtons());
  const Character* citizen = Selected();
  // With no citizen selected the list is empty, which clears all four gear slots.
  const std::vector<OwnedItem> worn = citizen ? citizen->Equipment : std::vector<OwnedItem>{};
  LoadCurrentEquipedItems(worn);
  loadEquipedItems.Invoke(worn);
  if (Screens* ui = uIC.get()) ui->UpdateInvontoryBonusTextsImages();
}

engine::Routine ItemController::AddNewItemButtons() {
  // Set before the first pause, so that an InventoryOpen in a later frame already sees it. One
  // button is made per frame to spread the cost.
  addingButtons_ = true;
  View().ActivateStorages(true);
  co_await engine::NextFrame{};
  // Owned ids, looked up as each button is made: an item sold meanwhile is skipped.
  for (std::size_t i = 0; i < newItems.size(); ++i) {
    if (FindOwned(newItems[i])) View().MakeItemButton(newItems[i]);
    co_await engine::NextFrame{};
  }
  View().ActivateStorages(false);
  newItems.clear();
  addingButtons_ = false;
  // Ordered only now, when the new buttons exist in their storages.
  View().OrderItemButtons(SortInventory());
}

std::vector<int> ItemController::SortInventory() {
  std::vector<int> order;
  for (const auto& entry : playerItems)
    if (entry) order.push_back(entry->Id);
  // Reads the catalogue directly, so an unknown item is not logged at each comparison. It gets
  // rank 0 and is not moved, which leaves it between ranks 3 and 4.
  const auto rankOf = [this](int ownedId) {
    const OwnedItem entry = FindOwned(ownedId);
    const auto found = entry ? GameItems.find(entry->Id_Item) : GameItems.end();
    return found == GameItems.end() ? 0 : found->second.Rank;
  };
  const auto toFront = [&order](int id) {
    std::erase(order, id);
    order.insert(order.begin(), id);
  };
  const auto toEnd = [&order](int id) {
    std::erase(order, id);
    order.push_back(id);
  };
  // The loops walk this copy, because the order itself changes under them.
  std::vector<int> owned = order;
  // Moving to the front from the highest rank down leaves rank 1 first. Ids 10, 11, 12, 13 with
  // ranks 3, 1, 4, 2 end as 11, 13, 10, 12. Within ranks 1 to 3 the later item comes first; rank 4
  // keeps its order.
  for (const int id : owned) {
    if (rankOf(id) == 3) toFront(id);
    if (rankOf(id) == 4) toEnd(id);
  }
  for (const int id : owned)
    if (rankOf(id) == 2) toFront(id);
  for (const int id : owned)
    if (rankOf(id) == 1) toFront(id);
  return order;
}

void ItemController::CloseInventory() {
  if (!SelectedItem) return;
  // The tint is removed while the selection still tells which button had it.
  View().TintItemButton(SelectedItem->Id, false);
  SelectedItem = nullptr;
}

void ItemController::ResetTexts() { View().ItemTexts("", ""); }

void ItemController::SelectEquipment(int id_item) {
  // Choosing the selected item again skips the tint and the texts but still refreshes the buttons,
  // as it may have been put on or taken off since.
  if (!SelectedItem || SelectedItem->Id != id_item) {
    const int index = RowIndex(id_item);
    // The index comes from the rows and is used on the entries, so it is checked against both
    // before the old selection is touched.
    if (index < 0 || static_cast<std::size_t>(index) >= playerItems.size()) return;
    if (SelectedItem) View().TintItemButton(SelectedItem->Id, false);
    SelectedItem = playerItems[static_cast<std::size_t>(index)];
    View().TintItemButton(SelectedItem->Id, true);
    if (const ItemData* stats = GetItemStats(SelectedItem->Id_Item)) ShowItemDescription(stats->Id_Name, stats->Id_Description);
  }
  const Character* citizen = Selected();
  const bool worn = citizen && std::find(citizen->Equipment.begin(), citizen->Equipment.end(), SelectedItem) !=
                                   citizen->Equipment.end();
  View().ShowItemButton("EquipButton", !worn);
  View().ShowItemButton("UnequipButton", worn);
  View().ShowItemButton("SellButton", true);
  if (const ItemData* stats = GetItemStats(SelectedItem->Id_Item)) View().SellPrice(stats->Rank * 10);
}

void ItemController::LoadCurrentEquipedItems(const std::vector<OwnedItem>& items) {
  bool filled[4] = {false, false, false, false};
  for (const auto& item : items) {
    const ItemData* stats = item ? GetItemStats(item->Id_Item) : nullptr;
    if (!stats) continue;
    const int kind = static_cast<int>(stats->Kind);
    if (kind >= 0 && kind < 4) filled[kind] = true;
    View().FillGearSlot(kind, item->Id);
  }
  // Slots that got no item are emptied, or the gear of the citizen shown before would remain in
  // them.
  for (int kind = 0; kind < 4; ++kind)
    if (!filled[kind]) View().ResetItemslot(kind);
  UpdateComboSlotButtons(false);
}

void ItemController::ShowItemDescription(int id_name, int id_Description) {
  View().ItemTexts(GetItemText(id_name), GetItemText(id_Description));
}

void ItemController::ShowComboDescription(int id_name, const std::string& Description) {
  std::string text;
  // The description arrives as finished text, so its line-break marks are turned here; the name
  // passes through GetItemText, which turns its own.
  for (const char c : Description) {
    if (c == '$')
      text += "\r\n";
    else
      text += c;
  }
  View().ItemTexts(GetItemText(id_name), text);
}
