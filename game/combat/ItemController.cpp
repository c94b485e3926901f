#include "game/combat/ItemController.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "game/citizens/CitizenController.h"
#include "game/data/DataManager.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(ItemController);

std::function<void(const std::vector<SQL::Tablas::ItemDB>&)> ItemController::loadDBItems;
engine::Event<int, int> ItemController::equipItem{"ItemController.equipItem"};
engine::Event<int> ItemController::unequipItem{"ItemController.unequipItem"};

namespace {
// The controller the loader was last set to.
const ItemController* loaderOwner = nullptr;
}  // namespace

void ItemController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void ItemController::TakeHub(const GameController& hub) {
  if (DataManager* data = hub.dM.get())
    data->loading.Register("items", this, [data] {
      if (!loadDBItems) throw std::bad_function_call();
      loadDBItems(data->itemsDB);
    });
  dM = hub.dM;
  uIC = hub.hudScreens();
  citizControl = hub.citizControl;
}

void ItemController::AddItem(int id) {
  SQL::Tablas::PlayerItems row;
  row.Id_Item = id;
  playerItemsDB.push_back(row);
  playerItems.push_back({row.Id, row.Id_Item, row.Id_Owner});
}

void ItemController::ShowItemsObtained() { ++itemsObtainedShown; }

const ItemController::ItemData* ItemController::GetItemStats(int id) const {
  const auto found = GameItems.find(id);
  if (found != GameItems.end()) return &found->second;
  engine::Log::Error("The item catalogue holds no item {}", id);
  return nullptr;
}

void ItemController::RemoveOwner(const std::vector<PlayerItemRuntime>& items) {
  for (const PlayerItemRuntime& item : items) {
    const auto row = std::find_if(playerItemsDB.begin(), playerItemsDB.end(),
                                  [&item](const auto& r) { return r.Id == item.Id; });
    if (row == playerItemsDB.end()) {
      engine::Log::Error("Owned item {} is worn by a citizen but is not among the kingdom's items", item.Id);
      continue;
    }
    row->Id_Owner = 0;
    const auto index = static_cast<std::size_t>(row - playerItemsDB.begin());
    if (index < playerItems.size()) playerItems[index].Id_Owner = 0;
    if (DataManager* data = dM.get()) data->UpdateRecord(*row);
  }
}

void ItemController::OnEnable() {
  engine::Ref<ItemController> self(this);
  loaderOwner = this;
  loadDBItems = [self](const std::vector<SQL::Tablas::ItemDB>& items) {
    if (ItemController* controller = self.get()) controller->LoadItems(items);
  };
}

void ItemController::OnDestroy() {
  // A later scene's loading must not reach a controller that is gone: it finds the loader empty, unless
  // its own item controller has set it since.
  if (loaderOwner != this) return;
  loaderOwner = nullptr;
  loadDBItems = nullptr;
}

void ItemController::LoadItems(const std::vector<SQL::Tablas::ItemDB>& items) { StartCoroutine(LoadingItems(items)); }

engine::Routine ItemController::LoadingItems(std::vector<SQL::Tablas::ItemDB> items) {
  co_await DelayController::WaitOneSecond;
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
                        row.Id_Description};
    // A second row of an id is broken game data; the first is kept and the loading goes on, so that the
    // rest of the saved game still loads.
    if (!GameItems.emplace(row.Id, item).second)
      engine::Log::Error("The item catalogue holds item {} twice; the first is kept", row.Id);
    if (i % 10 == 0) co_await engine::NextFrame{};
  }
  LoadItemCombos();
  co_await engine::NextFrame{};
  if (const DataManager* data = dM.get()) LoadDBPlayerItems(*data->itemlist);
}

void ItemController::LoadItemCombos() { EventManager::TriggerEvent("FinishedLoadingGearItems"); }

void ItemController::LoadDBPlayerItems(const std::vector<SQL::Tablas::PlayerItems>& rows) {
  playerItemsDB.clear();
  playerItems.clear();
  const int n = static_cast<int>(rows.size());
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
    playerItemsDB.push_back(row);
    playerItems.push_back({row.Id, row.Id_Item, row.Id_Owner});
  }
  if (CitizenController* citizens = citizControl.get()) citizens->InitializeCitizenItems(playerItems);
}

void ItemController::PrepareItemRewardsAndUIAnimation(int waveNum, int score) {
  dropCalls.push_back("PrepareItemRewardsAndUIAnimation(" + std::to_string(waveNum) + ", " + std::to_string(score) + ")");
}
