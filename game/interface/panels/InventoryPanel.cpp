/*
 * Draws the inventory and passes its presses to the item controller, which decides what happens
 * and calls back into this panel. Bind stores the nodes, wires the buttons and registers the panel
 * as the controller's view, so it must run before the other calls. Owned items get buttons cloned
 * from a template in one of four storages, found again by owned id through buttons_, while worn
 * items appear in four gear slots. Both are dressed by the same code, and their icons arrive
 * through callbacks.
 */
#include "game/interface/panels/InventoryPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/combat/ItemController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/panels/WaveLootStrip.h"

namespace {

// These four arrays share one index, the item kind: 0 weapon, 1 armor, 2 headgear, 3 accessory.
// storages, slots and templates follow the same order, so a change to one must be made in the
// others.
constexpr const char* kStorages[] = {"WeaponStorage", "ArmorStorage", "HeadgearStorage", "AccessoryStorage"};
constexpr const char* kTabs[] = {"WeaponTab", "ArmorTab", "HeadgearTab", "AccessoryTab"};
constexpr const char* kSlots[] = {"WeaponSlot", "ArmorSlot", "HeadSlot", "AccessorySlot"};
constexpr const char* kEmptySlots[] = {"Items/WeaponSlot", "Items/ArmorSlot", "Items/HeadSlot", "Items/AccessorySlot"};
constexpr engine::Color kSelectedTint{0.0f, 0.7f, 1.0f, 1.0f};

// Null for a missing node or too few children, so lookups can be chained. The index must not be
// negative, as only the upper end is checked.
engine::GameObject* Child(engine::GameObject* node, int index) {
  if (!node || node->transform()->childCount() <= index) return nullptr;
  return node->transform()->GetChild(index)->gameObject();
}

engine::Image* ImageOf(engine::GameObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

engine::TextGraphic* TextOf(engine::GameObject* node) {
  return node ? node->GetComponentInChildren<engine::TextGraphic>(true) : nullptr;
}

// Replaces the listeners instead of adding to them, which matters because item buttons and slots
// are reused for other items. An empty function leaves the node without a reaction.
void OnClick(engine::GameObject* node, std::function<void()> click) {
  engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (click) button->onClick.AddListener(std::move(click));
}

}  // namespace

// Ranks 1 to 4 have their own colours; other values take the caller's colour, such as the default
// slot colour for gear.
engine::Color InventoryPanel::RankColor(int rank, engine::Color otherwise) {
  switch (rank) {
    case 1: return SpriteRank1;
    case 2: return SpriteRank2;
    case 3: return SpriteRank3;
    case 4: return SpriteRank4;
    default: return otherwise;
  }
}

void InventoryPanel::Bind(engine::GameObject* root, std::string_view layout, ItemController* items) {
  items_ = items;
  PanelBinder nodes(root, "InventoryPanel", layout);
  nodes.Node(Inventory, "Inventory");
  nodes.Node(ItemChangeConfirmationPannel, "ItemChangeConfirmationPannel");
  nodes.Node(ItemPreviousOwnerText, "ItemPreviousOwnerText");
  nodes.Node(ItemNameText, "ItemNameText");
  nodes.Node(ItemDescriptionText, "ItemDescriptionText");
  nodes.Node(EquipButton, "EquipButton");
  nodes.Node(UnequipButton, "UnequipButton");
  nodes.Node(SellButton, "SellButton");
  nodes.Node(ComboSlot1, "ComboSlot1");
  nodes.Node(ComboSlot2, "ComboSlot2");
  nodes.Node(ComboSprite1, "ComboSprite1");
  nodes.Node(ComboSprite2, "ComboSprite2");
  for (int kind = 0; kind < 4; ++kind) {
    nodes.Node(storages[kind], kStorages[kind]);
    nodes.Node(slots[kind], kSlots[kind]);
    // Searched inside its own storage, because the name "ItemButton" is the same for all four
    // kinds.
    if (engine::GameObject* storage = storages[kind].get()) templates[kind] = PanelBinder::FindByName(storage, "ItemButton");
    nodes.Click(kTabs[kind], [this, kind] { ShowStorage(kind); });
  }
  nodes.Click("OpenInventory", [this] { OpenInventory(); });
  nodes.Click("CitizenInfoClose", [this] { CloseInventory(); });
  // The lambdas hold the controller through a Ref and test it at each press, rather than keeping
  // the raw pointer.
  const engine::Ref<ItemController> controller(items);
  // The argument tells the controller which request this is: 1 from the equip button, 0 from
  // unequip, 2 once the player has confirmed a change of owner.
  nodes.Click("EquipButton", [controller] {
    if (ItemController* c = controller.get()) c->Equip_Item(1);
  });
  nodes.Click("UnequipButton", [controller] {
    if (ItemController* c = controller.get()) c->Equip_Item(0);
  });
  nodes.Click("SellButton", [controller] {
    if (ItemController* c = controller.get()) c->SellItem();
  });
  nodes.Click("ConfirmItemChange", [this, controller] {
    // Hidden before the call, so that a confirmation requested during Equip_Item would stay on
    // screen.
    PanelShow::Set(ItemChangeConfirmationPannel.get(), false);
    if (ItemController* c = controller.get()) c->Equip_Item(2);
  });
  nodes.Click("CancelItemChange", [this] { PanelShow::Set(ItemChangeConfirmationPannel.get(), false); });
  missing_ = nodes.missing();
  // Registered last, when the nodes that the controller's calls rely on have been bound. The
  // controller and the listeners refer to this object, so it must stay at its address.
  if (items) items->view = this;
}

void InventoryPanel::OpenInventory() {
  PanelShow::Set(Inventory.get(), true);
  ShowStorage(0);
  ShowItemButton("EquipButton", false);
  ShowItemButton("UnequipButton", false);
  ShowItemButton("SellButton", false);
  ItemTexts("", "");
  // Comes after the reset of buttons and texts; otherwise the reset would wipe whatever the
  // controller shows on opening.
  if (ItemController* items = items_.get()) items->InventoryOpen();
}

void InventoryPanel::CloseInventory() {
  if (ItemController* items = items_.get()) {
    items->CloseInventory();
    items->ResetTexts();
  }
  PanelShow::Set(ItemChangeConfirmationPannel.get(), false);
  PanelShow::Set(Inventory.get(), false);
}

// A kind outside 0 to 3 leaves the four storages hidden.
void InventoryPanel::ShowStorage(int kind) {
  for (int k = 0; k < 4; ++k) PanelShow::Set(storages[k].get(), k == kind);
}

engine::GameObject* InventoryPanel::ButtonOf(int ownedId) const {
  const auto found = buttons_.find(ownedId);
  return found == buttons_.end() ? nullptr : found->second.get();
}

// Relies on the child order shared by item buttons and gear slots: child 0 is the border, child 1
// the icon. Without a controller only the border is set. The icon is switched on in the callback,
// once its sprite is known, which also brings back an icon hidden by ResetItemslot.
void InventoryPanel::Dress(engine::GameObject* node, int itemId, engine::Color frame, ItemController* items) {
  if (!node) return;
  if (engine::Image* border = ImageOf(Child(node, 0))) {
    border->overrideSprite = "Items/SpriteRank";
    border->color = frame;
  }
  engine::GameObject* icon = Child(node, 1);
  if (!icon || !items) return;
  // The icon's load carries the button or slot that asked for it.
  const engine::Ref<engine::GameObject> target(icon);
  items->ItemIcon(itemId, [target](const std::string& sprite) {
    engine::GameObject* shown = target.get();
    if (!shown) return;
    if (engine::Image* image = ImageOf(shown)) image->overrideSprite = sprite;
    shown->SetActive(true);
  });
}

// Goes from owned id to entry to item data, and stops quietly if a link is missing or the kind has
// no storage or template. The button is then registered both in buttons_ and in the owned entry,
// so panel and controller can each reach it.
void InventoryPanel::MakeItemButton(int ownedId) {
  ItemController* items = items_.get();
  const ItemController::OwnedItem entry = items ? items->FindOwned(ownedId) : nullptr;
  const ItemController::ItemData* stats = entry ? items->GetItemStats(entry->Id_Item) : nullptr;
  if (!stats) return;
  const int kind = static_cast<int>(stats->Kind);
  if (kind < 0 || kind > 3 || !storages[kind] || !templates[kind]) return;
  engine::Transform* cells = storages[kind]->transform();
  // A button given back (a sold item's) is taken again before a new one is made.
  engine::GameObject* button = nullptr;
  for (int i = 0; i < cells->childCount() && !button; ++i) {
    engine::GameObject* cell = cells->GetChild(i)->gameObject();
    // An inactive cell is one released by ItemButtonGone. The template is excluded, since using it
    // up would leave nothing to clone.
    if (cell != templates[kind].get() && !cell->activeSelf()) button = cell;
  }
  if (!button) {
    button = engine::Object::Instantiate(templates[kind].get(), cells);
  }
  // Named after the owned item, so that each button can be told apart ("Item4").
  button->SetName("Item" + std::to_string(ownedId));
  button->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  buttons_[ownedId] = button;
  entry->ItemInventoryButton = button;
  // Child 2 carries the mark "E" while the item has an owner; an owner id of 0 means nobody.
  // Writing the empty text matters for a reused button, which may still show the old mark.
  PanelShow::Write(TextOf(Child(button, 2)), entry->Id_Owner != 0 ? "E" : "");
  // Removes the selection tint that a reused button may have kept.
  if (engine::Image* face = ImageOf(button)) face->color = engine::Color::white();
  const engine::Ref<ItemController> controller(items);
  OnClick(button, [controller, ownedId] {
    if (ItemController* c = controller.get()) c->SelectEquipment(ownedId);
  });
  Dress(button, stats->ID, RankColor(stats->Rank, ImageOf(Child(button, 0)) ? ImageOf(Child(button, 0))->color : engine::Color::white()),
        items);
  button->SetActive(true);
  // Arranged last, with the button already active and in its storage.
  if (auto* grid = storages[kind]->GetComponent<engine::GridLayoutGroup>()) grid->Arrange();
}

// With all false only the weapon storage, kind 0, stays active; with true the four are active
// together, unlike in ShowStorage.
void InventoryPanel::ActivateStorages(bool all) {
  for (int k = 0; k < 4; ++k) PanelShow::Set(storages[k].get(), all || k == 0);
}

void InventoryPanel::OrderItemButtons(const std::vector<int>& ownedIds) {
  // Each storage's buttons take the order of the list; the template stays first.
  int next[4] = {1, 1, 1, 1};
  for (const int id : ownedIds) {
    engine::GameObject* button = ButtonOf(id);
    // An id without a placed button is skipped and uses up no position.
    if (!button || !button->transform()->parent()) continue;
    for (int k = 0; k < 4; ++k)
      if (storages[k] && button->transform()->parent() == storages[k]->transform()) {
        button->transform()->SetSiblingIndex(next[k]++);
        break;
      }
  }
  for (int k = 0; k < 4; ++k)
    if (storages[k])
      if (auto* grid = storages[k]->GetComponent<engine::GridLayoutGroup>()) grid->Arrange();
}

// Writes to the same child 2 text that MakeItemButton fills with "E", so the label replaces that
// mark.
void InventoryPanel::ItemLabel(int ownedId, const std::string& label) {
  PanelShow::Write(TextOf(Child(ButtonOf(ownedId), 2)), label);
}

// Tints the button's own image; the rank colour sits on the border child and is unaffected.
void InventoryPanel::TintItemButton(int ownedId, bool selected) {
  if (engine::Image* face = ImageOf(ButtonOf(ownedId))) face->color = selected ? kSelectedTint : engine::Color::white();
}

void InventoryPanel::ItemTexts(const std::string& name, const std::string& description) {
  PanelShow::Write(TextOf(ItemNameText.get()), name);
  PanelShow::Write(TextOf(ItemDescriptionText.get()), description);
}

void InventoryPanel::SellPrice(int price) { PanelShow::Write(TextOf(Child(SellButton.get(), 0)), std::to_string(price)); }

// The object is kept and only deactivated, which is the sign by which MakeItemButton finds it for
// reuse. The map entry must go too, or the old id would later reach a button that shows another
// item.
void InventoryPanel::ItemButtonGone(int ownedId) {
  if (engine::GameObject* button = ButtonOf(ownedId)) button->SetActive(false);
  buttons_.erase(ownedId);
}

// Undoes FillGearSlot: the border shows the kind's empty picture in the default colour, the press
// does nothing and the icon is hidden.
void InventoryPanel::ResetItemslot(int kind) {
  if (kind < 0 || kind > 3) return;
  engine::GameObject* slot = slots[kind].get();
  if (!slot) return;
  if (engine::Image* frame = ImageOf(Child(slot, 0))) {
    frame->overrideSprite = kEmptySlots[kind];
    frame->color = defaultSlotColor;
  }
  OnClick(slot, nullptr);
  PanelShow::Set(Child(slot, 1), false);
}

void InventoryPanel::FillGearSlot(int kind, int ownedId) {
  ItemController* items = items_.get();
  const ItemController::OwnedItem entry = items ? items->FindOwned(ownedId) : nullptr;
  const ItemController::ItemData* stats = entry ? items->GetItemStats(entry->Id_Item) : nullptr;
  if (!stats || kind < 0 || kind > 3 || !slots[kind]) return;
  engine::GameObject* slot = slots[kind].get();
  OnClick(slot, nullptr);
  Dress(slot, stats->ID, RankColor(stats->Rank, defaultSlotColor), items);
  const engine::Ref<ItemController> controller(items);
  // Copied out as numbers so that the listener does not depend on the item data pointer at the
  // time of the press.
  const int nameId = stats->Id_Name, descriptionId = stats->Id_Description;
  OnClick(slot, [controller, ownedId, nameId, descriptionId] {
    if (ItemController* c = controller.get()) {
      // A slot press shows the description itself before selecting, whereas a storage button only
      // selects.
      c->ShowItemDescription(nameId, descriptionId);
      c->SelectEquipment(ownedId);
    }
  });
}

// Names other than these three are ignored.
void InventoryPanel::ShowItemButton(const std::string& name, bool shown) {
  if (name == "EquipButton") PanelShow::Set(EquipButton.get(), shown);
  if (name == "UnequipButton") PanelShow::Set(UnequipButton.get(), shown);
  if (name == "SellButton") PanelShow::Set(SellButton.get(), shown);
}

// Only asks the question. The answer comes through the listeners set in Bind: confirming sends
// Equip_Item(2), cancelling just hides the panel.
void InventoryPanel::ConfirmItemChange(const std::string& previousOwner) {
  PanelShow::Write(TextOf(ItemPreviousOwnerText.get()), previousOwner);
  PanelShow::Set(ItemChangeConfirmationPannel.get(), true);
}

// Slot 1 is the first; any other number means the second, here and in ShowComboSlot.
void InventoryPanel::HideComboSlot(int slot) { PanelShow::Set((slot == 1 ? ComboSlot1 : ComboSlot2).get(), false); }

void InventoryPanel::ShowComboSlot(int slot, int setId, int pieces, int firstItemId) {
  engine::GameObject* node = (slot == 1 ? ComboSlot1 : ComboSlot2).get();
  engine::GameObject* sprite = (slot == 1 ? ComboSprite1 : ComboSprite2).get();
  ItemController* items = items_.get();
  if (!node || !items) return;
  const engine::Ref<ItemController> controller(items);
  // The set is looked up at the press, and an unknown set id then shows nothing. The piece count
  // is the one given when the slot was shown, so a changed count needs another call.
  OnClick(node, [controller, setId, pieces] {
    ItemController* c = controller.get();
    if (!c) return;
    const auto set = c->GameItemCombos.find(setId);
    if (set != c->GameItemCombos.end()) c->ShowComboDescription(set->second.Id_Combo_Name, c->ComboDescription(setId, pieces));
  });
  // The icon goes to the separate sprite node, not to the slot that takes the press. A missing
  // sprite node costs only the picture.
  const engine::Ref<engine::GameObject> target(sprite);
  items->ItemIcon(firstItemId, [target](const std::string& icon) {
    if (engine::Image* image = ImageOf(target.get())) image->overrideSprite = icon;
  });
  PanelShow::Set(node, true);
}

// The three wave calls go straight to the loot strip and do nothing without one. Bind does not set
// loot.
void InventoryPanel::WaveDrops(int count, int tier) {
  if (loot) loot->WaveDrops(count, tier);
}
void InventoryPanel::ShowWaveItem(int itemId) {
  if (loot) loot->ShowWaveItem(itemId);
}
void InventoryPanel::ClearWaveItemImages() {
  if (loot) loot->ClearWaveItemImages();
}

// Writes the full number, without the abbreviation the graveyard uses for its gold.
void InventoryPanel::KingdomGoldAmount(int gold) { PanelShow::Write(shopGold.get(), std::to_string(gold)); }
