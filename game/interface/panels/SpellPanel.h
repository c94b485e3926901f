#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"

class SpellController;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The spell menu beside the map: its first page the list of spells, one button each with its cost and
// tip, and the close button; its second the confirmation panel with the launch and cancel buttons and the
// advice to tap the map. It is no full-screen menu: the map stays in play while it shows.
class SpellPanel {
 public:
  engine::Ref<engine::GameObject> SpellsMenu, SpellList, SpellConfirmationPanel, spellLaunchAdviseText;
  engine::Ref<engine::Button> SpellLaunchButton;

  // Binds the nodes and wires the buttons: the HUD's spells button, the 41 spell buttons (by the spells'
  // names), close, launch and cancel.
  void Bind(engine::GameObject* root, std::string_view layout, engine::Ref<SpellController> spells);

  // The menu on its first page.
  void Open();
  void SpellSelectedSuccess();
  void SpellLocationSelected();
  // While a spell waits for its tap the confirmation is given up; with true the menu closes too, back
  // on its first page for the next time.
  void SpellSelectedFailed(bool allmenusDisabled);
  // The menu (the confirmation panel's parent) shows.
  bool MenuShown() const;

  // The spell book the buttons reach.
  engine::Ref<SpellController> spells;

 private:
  void FirstPage();
};
