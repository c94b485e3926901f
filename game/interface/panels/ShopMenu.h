#pragma once

#include <array>

namespace engine {
class GameObject;
}  // namespace engine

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

  // The shop's menu object among the children of `canvas`, or nullptr.
  static engine::GameObject* Find(engine::GameObject* canvas);
  // Its placed panel (the layout's root), or nullptr.
  static engine::GameObject* Panel(engine::GameObject* menu);
  static void CheckToOpenShopMenu(UIController& ui);
  static void OpenShopMenu(UIController& ui);
  static void CloseShop(UIController& ui);
  // The grid's cells back at 400 x 100, laid out at once.
  static void ForceGridSize(engine::GameObject* grid);
};
