#pragma once

#include <string>
#include <vector>

// What the item controller shows the player: the inventory's buttons and slots, the shop's gold and the
// wave-result panel's drops. The inventory panel (interface/) implements it and sets itself on the item
// controller while it lives; with no panel (tests of the rules, benchmarks) nothing is shown.
class InventoryView {
 public:
  virtual ~InventoryView() = default;

  // An owned item's button label: "E" while worn, "" when free.
  virtual void ItemLabel(int /*ownedId*/, const std::string& /*label*/) {}
  // An owned item's button made in its kind's storage (frame by rank, icon, label "E" when worn).
  virtual void MakeItemButton(int /*ownedId*/) {}
  // The four storages active while buttons are made; afterwards only the weapon storage.
  virtual void ActivateStorages(bool /*all*/) {}
  // The buttons' order in their storages.
  virtual void OrderItemButtons(const std::vector<int>& /*ownedIds*/) {}
  // An owned item's button tinted as selected, or white again.
  virtual void TintItemButton(int /*ownedId*/, bool /*selected*/) {}
  // The page's name and description texts.
  virtual void ItemTexts(const std::string& /*name*/, const std::string& /*description*/) {}
  // The sell button's price.
  virtual void SellPrice(int /*price*/) {}
  // The button of a sold item goes back to its pool.
  virtual void ItemButtonGone(int /*ownedId*/) {}
  // A gear slot (by item kind) emptied, or filled with an owned item.
  virtual void ResetItemslot(int /*kind*/) {}
  virtual void FillGearSlot(int /*kind*/, int /*ownedId*/) {}
  // "EquipButton", "UnequipButton" or "SellButton" shown or hidden.
  virtual void ShowItemButton(const std::string& /*name*/, bool /*shown*/) {}
  // The confirmation of taking an item from its wearer, with the wearer's name.
  virtual void ConfirmItemChange(const std::string& /*previousOwner*/) {}
  // A set slot (1 or 2) hidden, or shown for a set at a count of pieces with the first piece's icon.
  virtual void HideComboSlot(int /*slot*/) {}
  virtual void ShowComboSlot(int /*slot*/, int /*setId*/, int /*pieces*/, int /*firstItemId*/) {}
  // The shop's gold text.
  virtual void KingdomGoldAmount(int /*gold*/) {}
  // The result panel's drops: their count and chest (tier 1 to 4; none when `count` is 0).
  virtual void WaveDrops(int /*count*/, int /*tier*/) {}
  // One drop's icon in the strip; the strip emptied.
  virtual void ShowWaveItem(int /*itemId*/) {}
  virtual void ClearWaveItemImages() {}
};

// The view of a controller without a panel.
class NullInventoryView : public InventoryView {};
