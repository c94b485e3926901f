/*
 * Shows what a wave dropped: a count, a chest picture by tier and a strip of item icons. WaveDrops
 * sets the count, the chest and the strip's visibility; ShowWaveItem then adds one icon per call.
 * Icons are pooled, an inactive child of the pool being a free one, so ClearWaveItemImages only
 * hides them and the next wave uses them again.
 */
#include "game/interface/panels/WaveLootStrip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/combat/ItemController.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"

// A tier outside 2 to 4, such as 0 or 5, also gets the regular chest.
const char* WaveLootStrip::ChestSprite(int tier) {
  switch (tier) {
    case 2: return "Items/RareItemChest";
    case 3:
    case 4: return "Items/EpicItemChest";
    default: return "Items/RegularItemChest";
  }
}

void WaveLootStrip::Bind(engine::GameObject* root, std::string_view layout, ItemController* items) {
  if (!root) return;
  items_ = items;
  PanelBinder nodes(root, "WaveLootStrip", layout);
  // The loot's figure on the result screen is the count of items.
  nodes.Node(TotalItemsObtained, "WaveLootAmount");
  nodes.Node(EquipmentChestAnimator, "EquipmentChestAnimator");
  nodes.Node(obtainedItemsImages, "obtainedItemsImages");
  if (engine::GameObject* pool = obtainedItemsImages.get()) itemImageTemplate = PanelBinder::FindByName(pool, "ItemImage");
  // The template counts as missing only when the pool was found; without the pool there was
  // nowhere to look for it.
  missing_ = nodes.missing() + (obtainedItemsImages && !itemImageTemplate ? 1 : 0);
}

// Three levels above the pool: the parent of its grandparent.
engine::GameObject* WaveLootStrip::strip() const {
  engine::GameObject* pool = obtainedItemsImages.get();
  return pool ? PanelShow::Parent(PanelShow::Grandparent(pool)) : nullptr;
}

// The count is taken as given, not from the icons. A count of 0 is still written, but the chest
// keeps its last picture because it is hidden.
void WaveLootStrip::WaveDrops(int count, int tier) {
  PanelShow::Write(TotalItemsObtained.get(), std::to_string(count));
  engine::Image* chest = EquipmentChestAnimator.get();
  PanelShow::Set(chest ? chest->gameObject() : nullptr, count > 0);
  PanelShow::Set(strip(), count > 0);
  if (chest && count > 0) chest->overrideSprite = ChestSprite(tier);
}

void WaveLootStrip::ShowWaveItem(int itemId) {
  engine::GameObject* pool = obtainedItemsImages.get();
  ItemController* items = items_.get();
  const ItemController::ItemData* stats = items ? items->GetItemStats(itemId) : nullptr;
  // An item without stats gets no icon, so the strip can hold fewer icons than the count says.
  if (!pool || !itemImageTemplate || !stats) return;
  // An icon given back is taken again before a new one is made.
  engine::GameObject* icon = nullptr;
  engine::Transform* cells = pool->transform();
  for (int i = 0; i < cells->childCount() && !icon; ++i) {
    engine::GameObject* cell = cells->GetChild(i)->gameObject();
    // The template is passed over even when inactive, since dressing it as an item would spoil
    // every later copy.
    if (cell != itemImageTemplate.get() && !cell->activeSelf()) icon = cell;
  }
  if (!icon) icon = engine::Object::Instantiate(itemImageTemplate.get(), cells);
  icon->SetName("ItemImage" + std::to_string(itemId));
  icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  // Keeps the icons in the order of the calls. With the template T and free icons A and B, the
  // first call turns T A B into T B A, the second into T A B: the first item comes before the
  // second.
  icon->transform()->SetAsLastSibling();
  tempObtainedItem = icon;
  InventoryPanel::Dress(icon, itemId, InventoryPanel::RankColor(stats->Rank, engine::Color::white()), items);
  if (engine::Button* button = icon->GetComponent<engine::Button>()) {
    // A reused icon still has the listener of its former item; without this a tap would describe
    // both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([controller = engine::Ref<ItemController>(items), itemId] {
      if (ItemController* c = controller.get()) c->AdviseItem(itemId);
    });
  }
  // Shown only once it is dressed and wired; being active is also what marks the icon as taken for
  // the next search.
  icon->SetActive(true);
  if (auto* grid = pool->GetComponent<engine::GridLayoutGroup>()) grid->Arrange();
}

void WaveLootStrip::ClearWaveItemImages() {
  engine::GameObject* pool = obtainedItemsImages.get();
  if (!pool) return;
  // This hides the template as well, which does no harm: ShowWaveItem skips it in its search and
  // turns each copy on itself.
  for (int i = 0; i < pool->transform()->childCount(); ++i) pool->transform()->GetChild(i)->gameObject()->SetActive(false);
  tempObtainedItem.reset();
}

// Counts every active child, so the template is included whenever it is active.
int WaveLootStrip::shownIcons() const {
  engine::GameObject* pool = obtainedItemsImages.get();
  int shown = 0;
  if (pool)
    for (int i = 0; i < pool->transform()->childCount(); ++i) shown += pool->transform()->GetChild(i)->gameObject()->activeSelf();
  return shown;
}
