#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/combat/InventoryView.h"

namespace engine {
class GameObject;
class TextGraphic;
}
class ItemController;
class WaveLootStrip;

// The inventory page of the citizen's sheet: the four storages of item buttons (by kind, one tab each),
// the selected citizen's four gear slots and two set slots, the item's name and description, the equip,
// unequip and sell buttons and the question before taking an item from its wearer. Bound by name to the
// "Inventory" node of CitizenPanel.json; what it shows is the item controller's.
class InventoryPanel : public InventoryView {
 public:
  // The frame colours of ranks 1 to 4, and of an empty gear slot.
  static constexpr engine::Color SpriteRank1{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr engine::Color SpriteRank2{0.25f, 0.56f, 1.0f, 1.0f};
  static constexpr engine::Color SpriteRank3{0.63f, 0.25f, 0.88f, 1.0f};
  static constexpr engine::Color SpriteRank4{1.0f, 0.6f, 0.12f, 1.0f};
  static constexpr engine::Color defaultSlotColor{0.196f, 0.196f, 0.196f, 0.47f};
  static engine::Color RankColor(int rank, engine::Color otherwise);
  // A button's or slot's frame (child 0) coloured, and its icon (child 1) shown once the item's icon is
  // there (the load carries the node that asked for it).
  static void Dress(engine::GameObject* node, int itemId, engine::Color frame, ItemController* items);

  // Binds the page to the nodes under the sheet's `root`, wires its buttons and shows itself through
  // `items` from now on.
  void Bind(engine::GameObject* root, std::string_view layout, ItemController* items);
  // The sheet's button opens the page; the sheet's close closes it.
  void OpenInventory();
  void CloseInventory();
  // One tab's storage shown, the others hidden (0 weapons .. 3 accessories).
  void ShowStorage(int kind);
  // The nodes of the page that were not found in its layout.
  int missing() const { return missing_; }

  void ItemLabel(int ownedId, const std::string& label) override;
  void MakeItemButton(int ownedId) override;
  void ActivateStorages(bool all) override;
  void OrderItemButtons(const std::vector<int>& ownedIds) override;
  void TintItemButton(int ownedId, bool selected) override;
  void ItemTexts(const std::string& name, const std::string& description) override;
  void SellPrice(int price) override;
  void ItemButtonGone(int ownedId) override;
  void ResetItemslot(int kind) override;
  void FillGearSlot(int kind, int ownedId) override;
  void ShowItemButton(const std::string& name, bool shown) override;
  void ConfirmItemChange(const std::string& previousOwner) override;
  void HideComboSlot(int slot) override;
  void ShowComboSlot(int slot, int setId, int pieces, int firstItemId) override;
  // The item controller has one view: a wave's drops go on to the result screen's strip.
  void WaveDrops(int count, int tier) override;
  void ShowWaveItem(int itemId) override;
  void ClearWaveItemImages() override;
  WaveLootStrip* loot = nullptr;
  // The shop's gold, which the item controller's purchases and sales refresh.
  void KingdomGoldAmount(int gold) override;
  engine::Ref<engine::TextGraphic> shopGold;

  engine::Ref<engine::GameObject> Inventory, ItemChangeConfirmationPannel, ItemPreviousOwnerText, ItemNameText,
      ItemDescriptionText, EquipButton, UnequipButton, SellButton, ComboSlot1, ComboSlot2, ComboSprite1, ComboSprite2;
  // By item kind: the storages, their button templates, the gear slots.
  engine::Ref<engine::GameObject> storages[4], templates[4], slots[4];

 private:
  // The button of an owned item (none before it is made).
  engine::GameObject* ButtonOf(int ownedId) const;

  engine::Ref<ItemController> items_;
  std::map<int, engine::Ref<engine::GameObject>> buttons_;
  int missing_ = 0;
};
