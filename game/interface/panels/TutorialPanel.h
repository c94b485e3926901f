#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
class UIController;

// The tutorial's own buttons and the HUD's side of it: the skip button and its confirmation, the last
// step's button that marks the kingdom as no longer new, the hand-over among the first three steps, and
// the skip itself, which stops the steps, gives the player the whole HUD back and removes the tutorial.
class TutorialPanel {
 public:
  // Wires the buttons under the tutorial's root (the parent of the hub's Tutorial_1).
  void Bind(UIController& ui);
  // 1 hides Tutorial_1 and shows Tutorial_2, 2 hides Tutorial_2 and shows Tutorial_3, 3 hides the root.
  void TutorialEnd(int tutorialnum);
  // Aborts the tutorial wherever it is; once the root is gone it does nothing.
  void SkipTutorial();
  // The skip's confirmation opened or closed through the menu gate.
  void SkipConfirmation(bool open);
  // The kingdom is no longer a new game, saved at once.
  void MarkKingdomContinued();

 private:
  engine::GameObject* Root() const;
  UIController* ui_ = nullptr;
  engine::Ref<engine::GameObject> confirmation;
  bool confirmationOpen = false;
};
