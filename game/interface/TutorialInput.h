#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/WaitForSeconds.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GameController;
class UIController;

// One step of a new game's tutorial. The eleven steps are siblings under the tutorial's root, in step
// order, one shown at a time: a step starts when its object is shown, watches the game until the player
// has done its task, then shows the next sibling and hides itself. The last step's button ends the
// tutorial: the HUD comes back, the kingdom is no longer new and the root is destroyed.
class TutorialInput : public engine::Component {
 public:
  // The step, 1 to 11.
  int camTutorialNum = 0;
  // The step's objects (hints, pointers, the HUD nodes it highlights), by index.
  std::vector<engine::Ref<engine::GameObject>> tutorialList;
  // For the entries of tutorialList that are HUD nodes (the layout cannot reach them): the node's name
  // under the interface canvas, or "Parent#i" for child i of the node Parent; empty where the list's own
  // entry stands.
  std::vector<std::string> hudObjects;

  // Step 1: a touch began, and where.
  bool initialTouchPositions = false;
  engine::Vector2 initialPos1;
  // Step 2: the first finger's start and current position, the turn's angles and their values when the
  // finger went down.
  engine::Vector3 FirstPoint, SecondPoint;
  float xAngle = 0.0f, yAngle = 0.0f, xAngleTemp = 0.0f, yAngleTemp = 0.0f;
  // Step 3: armed once every finger was lifted; the two fingers and their distance when the second went down.
  bool touchforZoom = false;
  engine::Vector2 initialPos3, initialPos3_2;
  float initialDistance = 0.0f;
  // Step 10: the player pressed Next. Step 8: the player tapped the building's gathering button.
  bool nextTutorialStep = false;
  bool resourcesCollected = false;

  static constexpr engine::WaitForSeconds WaitForOneSecond{1.0};
  static constexpr engine::WaitForSeconds WaitForHalfSecond{0.5};
  static constexpr engine::WaitForSeconds WaitForaThirdofSecond{0.3};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Step 10's Next button.
  void NextTutorialStepActivated();
  // Step 8's listener on the building's gathering button.
  void TutorialResourceCollect();
  // Step 11's button: the tutorial ends.
  void EndTutorial();

  // The starts of the steps (1 to 3 watch the touches each frame, 4 to 10 run a routine, 11 only shows
  // its objects).
  void InputTutorial1();
  void InputTutorial2();
  void InputTutorial3();
  void InputTutorial4();
  void InputTutorial5();
  void InputTutorial6();
  void InputTutorial7();
  void InputTutorial8();
  void InputTutorial9();
  void InputTutorial10();
  void InputTutorial11();
  // The step's end: the next step shown (after the last: the tutorial over), this one hidden.
  engine::Routine DisableTutorial();

  // Entry `i` of the step's list, the HUD's node for a HUD entry; nullptr when there is none.
  engine::GameObject* Item(int i) const;

  // The main buttons that stand outside the HUD's main button section (recruit, goals, the daily reward
  // and construction) taking taps or not: the first step puts them out of use with the section, and they
  // come back when the build step shows the section, at the tutorial's end or on its skip.
  static void SetOutsideMainButtonsUsable(bool usable);

 private:
  void Resolve();
  void Show(int i, bool shown) const;
  bool Shown(int i) const;
  void BottomButton(int i, bool shown) const;
  void EndStep();
  void Pan();
  void Turn();
  void Zoom();
  engine::Routine Build();
  engine::Routine FirstOrder();
  engine::Routine Combat();
  engine::Routine Recruit();
  engine::Routine Collect();
  engine::Routine Equip();
  engine::Routine BottomBar();
  void SetLabel(int i, const std::string& key) const;

  GameController* hub = nullptr;
  std::vector<engine::Ref<engine::GameObject>> resolved;
  bool ending = false;
  bool turnEnding = false;
  // Step 8's listener, taken off the button when the step ends.
  engine::Ref<engine::Button> collectButton;
  engine::EventToken collectToken = 0;
};
