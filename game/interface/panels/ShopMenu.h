#pragma once

#include <array>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

class ItemController;
class MountController;
class TextManager;
class UIController;

// The shop: the interface canvas's full-screen menu "ShopMenu", its goods in two scrolling grids (the
// resources on the left, the items and mounts on the right). It opens from its button in the lower row
// through the menu gate, hiding the lower row, and raises "FullScreenMenu" half a second later for the
// camera; its close button resets both grids and releases the gate. The back key hides it as a plain
// menu (see MenuClosing), leaving its grids as they are.
class ShopMenu {
 public:
  // The goods of the market on the left, "ShopResource1" to "ShopResource13" (the market's codes).
  static constexpr int goods = 13;
  // The grids, below the shop's placed panel.
  static constexpr std::array<const char*, 2> grids = {
      "Backgrounds/LeftCategories/ResourcesCategory/Viewport/Content",
      "Backgrounds/RightCategories/Items_Mounts Category/Viewport/Content"};

  // The goods of the right-hand grid: "ShopItem1" to "ShopItem40" (the item controller's shop slots), then
  // "ShopMount0" to "ShopMount16" (the stable's).
  static constexpr const char* itemPrefix = "ShopItem";
  static constexpr const char* mountPrefix = "ShopMount";

  // The shop's menu object among the children of `canvas`, or nullptr.
  static engine::GameObject* Find(engine::GameObject* canvas);
  // Its placed panel (the layout's root), or nullptr.
  static engine::GameObject* Panel(engine::GameObject* menu);
  static void CheckToOpenShopMenu(UIController& ui);
  static void OpenShopMenu(UIController& ui);
  static void CloseShop(UIController& ui);
  // The right-hand grid's cards filled as the shop opens: each item's frame by rank, icon and name in the
  // player's language, each mount kind's name and price, and the kingdom's gold. A card whose item the
  // catalogue does not hold yet (the loading chain still runs) is left as it is.
  static void DressGoods(engine::GameObject* panel, ItemController* items, const MountController* mounts,
                         TextManager* texts, int gold);
  // The text key of a mount kind's name ("MOUNT_HORSE").
  static std::string MountNameKey(int row);
  // The grid's cells back at 400 x 100, laid out at once.
  static void ForceGridSize(engine::GameObject* grid);
};
