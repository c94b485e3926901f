#include "game/combat/ItemController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Ref.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/EventManager.h"

THORNVALE_COMPONENT(ItemController);

std::function<void(const std::vector<SQL::Tablas::ItemDB>&)> ItemController::loadDBItems;

namespace {
// The controller the loader was last set to.
const ItemController* loaderOwner = nullptr;
}  // namespace

void ItemController::AddItem(int id) {
  SQL::Tablas::PlayerItems item;
  item.Id_Item = id;
  playerItems.push_back(item);
}

void ItemController::ShowItemsObtained() { ++itemsObtainedShown; }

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
    if (i % 10 == 0) co_await engine::NextFrame{};
  }
  LoadItemCombos();
}

void ItemController::LoadItemCombos() { EventManager::TriggerEvent("FinishedLoadingGearItems"); }

void ItemController::PrepareItemRewardsAndUIAnimation(int waveNum, int score) {
  dropCalls.push_back("PrepareItemRewardsAndUIAnimation(" + std::to_string(waveNum) + ", " + std::to_string(score) + ")");
}
