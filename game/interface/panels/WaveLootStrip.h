#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class ItemController;

// The items a wave left, on its result screen: their number, a chest by the wave's drop tier and one icon
// per item in a strip (the icons come back to their pool when the screen closes). Bound by name to the
// HUD's nodes under `WaveResultParent`; the item controller shows its drops through the inventory's view,
// which hands them here.
class WaveLootStrip {
 public:
  // The number of items (the loot's figure on the result screen).
  engine::Ref<engine::TextGraphic> TotalItemsObtained;
  // The chest beside it, its picture by tier.
  engine::Ref<engine::Image> EquipmentChestAnimator;
  // The icons' pool: its children are the icons, made from its "ItemImage" child; its third parent is
  // the strip shown or hidden with the drops.
  engine::Ref<engine::GameObject> obtainedItemsImages, itemImageTemplate;
  // The icon taken from the pool last.
  engine::Ref<engine::GameObject> tempObtainedItem;

  // The chest of a drop tier: 1 regular, 2 rare, 3 and 4 epic.
  static const char* ChestSprite(int tier);

  void Bind(engine::GameObject* root, std::string_view layout, ItemController* items);
  // The count shown; with none the chest and the strip are hidden, else both shown, the chest by tier.
  void WaveDrops(int count, int tier);
  // One item's icon from the pool, framed by its rank; a tap on it tells its description and name.
  void ShowWaveItem(int itemId);
  // Every icon back to the pool.
  void ClearWaveItemImages();
  // The icons shown now.
  int shownIcons() const;
  int missing() const { return missing_; }

 private:
  engine::GameObject* strip() const;
  engine::Ref<ItemController> items_;
  int missing_ = 0;
};
