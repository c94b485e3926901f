#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class UIController;

// The back key over the full-screen menus: the interface canvas's children from index 10 on, each
// active exactly while its menu is open. The lowest open one closes, each index its own way, and
// "closing" is the menu hidden, then the menu gate released.
class MenuClosing {
 public:
  static constexpr int firstMenu = 10;

  explicit MenuClosing(UIController& ui) : ui_(ui) {}

  // The interface canvas: child 0 of the hub's object (nullptr without a hub or children).
  static engine::GameObject* Canvas();
  // The index of the lowest open menu of `canvas`, or -1 when none is open (or it has no menus).
  static int OpenMenu(const engine::GameObject* canvas);
  // Closes the lowest open menu by its index's rule; false when no menu was open.
  bool CloseTop(engine::GameObject* canvas);
  // Placement's confirmation or the building catalogue, on the construction canvas, closed as their own
  // Cancel and close buttons close them; false when neither is open.
  static bool CloseConstruction();

 private:
  // Hides the menu and releases the menu gate.
  void Close(engine::GameObject* menu);
  // The building catalogue back at its first tab and its decorations' roads.
  static void ResetCatalogue(engine::GameObject* menu);

  UIController& ui_;
};
