/*
 * Opens, fills and closes the shop menu. Everything here is static and looks its nodes up again at
 * each call, so no state is kept between calls. OpenShopMenu takes the menu gate, shows the menu
 * and asks the UIController to dress the goods; CloseShop resets the grids, gives the gate back
 * and hides the menu. DressGoods writes the gold first, then the item cards, then the mount cards.
 */
#include "game/interface/panels/ShopMenu.h"

#include <cctype>

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/combat/ItemController.h"
#include "game/combat/ItemShop.h"
#include "game/combat/MountController.h"
#include "game/combat/MountTable.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/PanelShow.h"

namespace {

InputController* Gate() {
  const GameController* hub = GameController::OfScene();
  return hub ? hub->inputControl.get() : nullptr;
}

// A card's label of that name.
engine::TextGraphic* Label(engine::GameObject* card, const char* name) {
  engine::GameObject* node = PanelShow::Find(card, name);
  return node ? node->GetComponent<engine::TextGraphic>() : nullptr;
}

}  // namespace

engine::GameObject* ShopMenu::Find(engine::GameObject* canvas) {
  return canvas ? engine::UiPath::Find(canvas, "ShopMenu") : nullptr;
}

// The goods hang below what the menu's UiLayout placed, not below the menu object itself, so the
// paths in `grids` start from here.
engine::GameObject* ShopMenu::Panel(engine::GameObject* menu) {
  engine::UiLayout* layout = menu ? menu->GetComponent<engine::UiLayout>() : nullptr;
  return layout ? layout->placed() : nullptr;
}

void ShopMenu::CheckToOpenShopMenu(UIController& ui) { OpenShopMenu(ui); }

void ShopMenu::OpenShopMenu(UIController& ui) {
  ui.RecordHudCall("OpenShopMenu()");
  const GameController* hub = GameController::OfScene();
  if (EventManager* bus = hub ? hub->eventManager.get() : nullptr) bus->DelayedEvent("FullScreenMenu");
  // Paired with the false in CloseShop; a new way of closing the shop has to release the gate as
  // well.
  if (InputController* gate = Gate()) gate->ActivateMenu(true);
  PanelShow::Set(Find(ui.gameObject()), true);
  ui.DressShopGoods();
  engine::GameObject* hud = ui.HudLayout ? ui.HudLayout->placed() : nullptr;
  PanelShow::Set(PanelShow::Find(hud, "LoweMenuButtonsContainer"), false);
}

void ShopMenu::CloseShop(UIController& ui) {
  engine::GameObject* menu = Find(ui.gameObject());
  for (const char* grid : grids) ForceGridSize(engine::UiPath::Find(Panel(menu), grid));
  if (InputController* gate = Gate()) gate->ActivateMenu(false);
  PanelShow::Set(menu, false);
}

void ShopMenu::ForceGridSize(engine::GameObject* grid) {
  auto* cells = grid ? grid->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (!cells) return;
  cells->cellSize = {400.0f, 100.0f};
  cells->Arrange();
}

std::string ShopMenu::MountNameKey(int row) {
  std::string key = "MOUNT_" + std::string(MountTable::Name(MountTable::KindOfRow(row)));
  // The prefix goes through the loop too, which leaves it unchanged: a kind named "Horse" gives
  // "MOUNT_HORSE".
  for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return key;
}

// Without `items` the item cards keep what they show, while the gold and the mounts' names are
// still written.
void ShopMenu::DressGoods(engine::GameObject* panel, ItemController* items, const MountController* mounts,
                          TextManager* texts, int gold) {
  if (!panel) return;
  PanelShow::Write(Label(panel, "KingdomGoldAmount"), std::to_string(gold));
  for (int slot = 1; slot <= ItemShop::SlotCount; ++slot) {
    engine::GameObject* card = PanelShow::Find(panel, itemPrefix + std::to_string(slot));
    // Item slots count from 1 and mount slots from 0, so the two loops have different bounds: the
    // first cards are "ShopItem1" and "ShopMount0".
    const ItemShop::Slot good = ItemShop::Of(slot);
    if (!card || !items) continue;
    const auto found = items->GameItems.find(good.item);
    if (found == items->GameItems.end()) continue;
    const ItemController::ItemData& stats = found->second;
    InventoryPanel::Dress(card, good.item, InventoryPanel::RankColor(stats.Rank, InventoryPanel::SpriteRank1),
                          items);
    // The name comes from the catalogue entry, the price from the shop slot.
    PanelShow::Write(Label(card, "Caption"), items->GetItemText(stats.Id_Name));
    PanelShow::Write(Label(card, "Price"), fmt::format("{} gold", good.price));
  }
  for (int slot = 0; slot < MountTable::ShopSlots; ++slot) {
    engine::GameObject* card = PanelShow::Find(panel, mountPrefix + std::to_string(slot));
    // A shop slot is not a table row. The slot only picks the card; name and price are both read
    // by the row it maps to.
    const auto row = MountTable::RowOfShopSlot(slot);
    if (!card || !row) continue;
    PanelShow::Write(Label(card, "Caption"), PanelShow::TextOf(texts, MountNameKey(*row)));
    // The row may lie past the end of the mounts held, for instance while there are none; the card
    // then gets its name and keeps its old price text.
    if (mounts && static_cast<std::size_t>(*row) < mounts->Db_mounts().size())
      PanelShow::Write(Label(card, "Price"),
                       fmt::format("{} gold", mounts->Db_mounts()[static_cast<std::size_t>(*row)].Cost));
  }
}
