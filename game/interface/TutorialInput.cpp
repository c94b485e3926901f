/*
 * Runs one step of the tutorial per object, with camTutorialNum choosing which of eleven. OnEnable
 * finds the step's HUD items and calls its InputTutorial method; steps 1 to 3 are then watched in
 * Update, steps 4 to 10 run as coroutines that poll the game, and step 11 waits for EndTutorial.
 * They all finish through EndStep, whose DisableTutorial activates the next sibling object and
 * switches this one off, so the order of the siblings is the order of the steps. Items are
 * addressed by index, so the lists must match the numbers used in each step.
 */
#include "game/interface/TutorialInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/foundation/GameController.h"
#include "game/interface/Outliner.h"
#include "game/interface/UIController.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/SingleObjective.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(TutorialInput, camTutorialNum, tutorialList, hudObjects);
THORNVALE_CALLS(TutorialInput, NextTutorialStepActivated, TutorialResourceCollect, EndTutorial);

namespace {

// An angle brought into 0..360 by one step.
float Wrap(float angle) {
  // One correction is enough for angles less than a full turn outside the range: -10 becomes 350,
  // while 730 would become 370.
  if (angle < 0.0f) return angle + 360.0f;
  if (angle > 360.0f) return angle - 360.0f;
  return angle;
}

float Distance(const engine::Vector2& a, const engine::Vector2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The main buttons placed outside the main button section: the canvas they sit on, the panel (empty for
// the canvas itself) and the button's name.
struct OutsideButton {
  const char* canvas;
  const char* panel;
  const char* button;
};
constexpr OutsideButton outsideMainButtons[] = {
    {"MainCanvas", "", "RecruitmentButton"},
    {"MainCanvas", "", "ObjectivesButton"},
    {"MainCanvas", "DailyRewardsWindow", "Notification"},
    {"ConstructionCanvas", "", "ConstructionButton"},
};

}  // namespace

// Step 1 makes these buttons unusable, and step 4 and the tutorial's end make them usable again.
// They stay visible throughout; a button that can't be found is passed over.
void TutorialInput::SetOutsideMainButtonsUsable(bool usable) {
  const GameController* hub = GameController::OfScene();
  for (const OutsideButton& place : outsideMainButtons) {
    engine::GameObject* canvas = nullptr;
    if (std::string_view(place.canvas) == "MainCanvas")
      canvas = hub && hub->MainCanvas ? hub->MainCanvas->gameObject() : nullptr;
    else
      canvas = engine::GameObject::Find(place.canvas);
    // An empty panel name means that the button is looked for from the canvas itself.
    engine::GameObject* panel = *place.panel ? PanelShow::Find(canvas, place.panel) : canvas;
    engine::GameObject* node = PanelShow::Find(panel, place.button);
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->interactable = usable;
  }
}

// Gives null for an index outside the list as well as for an item that is gone, so callers have
// one case to test.
engine::GameObject* TutorialInput::Item(int i) const {
  if (i < 0 || i >= static_cast<int>(resolved.size())) return nullptr;
  return resolved[static_cast<std::size_t>(i)].get();
}

// Builds the working list from tutorialList and fills its empty slots by name from hudObjects. An
// object already set keeps its slot, and the list grows when there are more names than objects. It
// needs hub, so OnEnable sets that first.
void TutorialInput::Resolve() {
  resolved.assign(tutorialList.begin(), tutorialList.end());
  if (resolved.size() < hudObjects.size()) resolved.resize(hudObjects.size());
  engine::GameObject* canvas = hub && hub->MainCanvas ? hub->MainCanvas->gameObject() : nullptr;
  for (std::size_t i = 0; i < hudObjects.size(); ++i) {
    const std::string& name = hudObjects[i];
    if (name.empty() || resolved[i]) continue;
    engine::GameObject* node = nullptr;
    // A name such as "Row#2" means the third child of "Row", as children count from 0. With no
    // digits after the sign the number reads as 0, the first child.
    if (const auto hash = name.find('#'); hash != std::string::npos) {
      engine::GameObject* parent = PanelShow::Find(canvas, std::string_view(name).substr(0, hash));
      const int child = std::atoi(name.c_str() + hash + 1);
      if (parent && child >= 0 && child < parent->transform()->childCount())
        node = parent->transform()->GetChild(child)->gameObject();
    } else {
      node = PanelShow::Find(canvas, name);
    }
    if (!node) engine::Log::Info("tutorial step {}: the HUD has no '{}'", camTutorialNum, name);
    resolved[i] = node;
  }
}

void TutorialInput::Show(int i, bool shown) const { PanelShow::Set(Item(i), shown); }

bool TutorialInput::Shown(int i) const {
  // An item counts as shown when its parents are active too, so a panel opening or closing around
  // it changes the answer.
  const engine::GameObject* item = Item(i);
  return item && item->activeInHierarchy();
}

// The index is the button's place among the section's children, so reordering them changes which
// buttons the steps hide. It must not be negative; one past the end is ignored.
void TutorialInput::BottomButton(int i, bool shown) const {
  UIController* ui = hub ? hub->uIC.get() : nullptr;
  engine::GameObject* section = ui ? ui->MainButtonSection.get() : nullptr;
  if (!section || i >= section->transform()->childCount()) return;
  section->transform()->GetChild(i)->gameObject()->SetActive(shown);
}

void TutorialInput::SetLabel(int i, const std::string& key) const {
  engine::GameObject* item = Item(i);
  if (!item) return;
  engine::RichText* label = item->GetComponentInChildren<engine::RichText>(true);
  if (!label) return;
  TextManager* texts = hub ? hub->textManager.get() : nullptr;
  // Without a text manager the key itself is shown.
  label->SetText(texts ? texts->GetTextFromString(key) : key);
}

void TutorialInput::OnEnable() {
  hub = GameController::OfScene();
  Resolve();
  // The flags are cleared on each activation, so a step object that is switched on again can run
  // and end again.
  ending = turnEnding = false;
  UIController* ui = hub ? hub->uIC.get() : nullptr;
  if (ui) ui->TutorialActive = true;
  // The first step starts with a bare HUD; step 4 brings the sections back.
  if (camTutorialNum == 1 && ui) {
    PanelShow::Set(ui->ResourcesSection.get(), false);
    PanelShow::Set(ui->MainButtonSection.get(), false);
    PanelShow::Set(ui->MiniMapIconsBackground.get(), false);
    SetOutsideMainButtonsUsable(false);
  }
  switch (camTutorialNum) {
    case 1: InputTutorial1(); break;
    case 2: InputTutorial2(); break;
    case 3: InputTutorial3(); break;
    case 4: InputTutorial4(); break;
    case 5: InputTutorial5(); break;
    case 6: InputTutorial6(); break;
    case 7: InputTutorial7(); break;
    case 8: InputTutorial8(); break;
    case 9: InputTutorial9(); break;
    case 10: InputTutorial10(); break;
    case 11: InputTutorial11(); break;
    default: engine::Log::Error("tutorial step object '{}' has no step number 1 to 11", name());
  }
}

void TutorialInput::OnDisable() {
  // The listener sits on a building's button, which outlasts this step, so it's taken off here.
  // The handle is empty when no listener was added or the button is gone.
  if (engine::Button* button = collectButton.get()) button->onClick.RemoveListener(collectToken);
  collectButton.reset();
  collectToken = 0;
}

void TutorialInput::Update() {
  // Once the step is ending, gestures no longer count while DisableTutorial waits.
  if (ending) return;
  switch (camTutorialNum) {
    case 1: Pan(); break;
    case 2: Turn(); break;
    case 3: Zoom(); break;
    default: break;
  }
}

void TutorialInput::EndStep() {
  // Several paths can reach this in one step, such as a gesture held over many frames. The flag
  // lets the first through, so the next step is activated once.
  if (ending) return;
  ending = true;
  StartCoroutine(DisableTutorial());
}

// ---- Steps 1 to 3: the camera's gestures, watched each frame.

void TutorialInput::InputTutorial1() { initialTouchPositions = false; }

void TutorialInput::Pan() {
  // A menu's close (the welcome panel's, say) gives the HUD back as the menu found it; the step hides
  // again what it hid, the minimap's background too.
  if (UIController* ui = hub ? hub->uIC.get() : nullptr; ui && ui->ResourcesSection && ui->ResourcesSection->activeSelf()) {
    PanelShow::Set(ui->MainButtonSection.get(), false);
    PanelShow::Set(ui->ResourcesSection.get(), false);
    PanelShow::Set(ui->MiniMapIconsBackground.get(), false);
  }
  // Exactly one finger counts; a second one suspends the check.
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    initialPos1 = touch.position;
    initialTouchPositions = true;
  } else if (touch.phase == engine::TouchPhase::Moved && initialTouchPositions) {
    // The drag is measured sideways, in either direction, from where the finger came down: on a
    // screen 1080 wide it must exceed 270. The flag keeps a finger that was already down from
    // being measured against an old start.
    if (std::fabs(initialPos1.x - touch.position.x) > static_cast<float>(engine::Screen::width() / 4)) EndStep();
  }
}

void TutorialInput::InputTutorial2() { xAngle = yAngle = xAngleTemp = yAngleTemp = 0.0f; }

void TutorialInput::Turn() {
  // The turn needs two fingers down, but the first finger alone is measured.
  if (engine::Input::touchCount() != 2 || turnEnding) return;
  const engine::Touch first = engine::Input::GetTouch(0);
  if (first.phase == engine::TouchPhase::Began) {
    FirstPoint = engine::Vector3(first.position.x, first.position.y, 0.0f);
    // The angles reached so far become the base of the new drag, so separate drags add up.
    xAngleTemp = xAngle;
    yAngleTemp = yAngle;
  } else if (first.phase == engine::TouchPhase::Moved) {
    SecondPoint = engine::Vector3(first.position.x, first.position.y, 0.0f);
    const float height = static_cast<float>(engine::Screen::height());
    const float width = static_cast<float>(engine::Screen::width());
    // A drag over the whole height counts as 90 degrees and one over the whole width as 180. On a
    // height of 1080, dragging down by 400 adds about 33 degrees, enough to pass the 30 needed.
    yAngle = Wrap(yAngleTemp - (SecondPoint.y - FirstPoint.y) * 90.0f / height);
    // Between 90 and 270 degrees the view would be upside down, so the sideways direction is
    // reversed.
    const float s = (yAngle > 90.0f && yAngle < 270.0f) ? -1.0f : 1.0f;
    xAngle = Wrap(xAngleTemp + s * (SecondPoint.x - FirstPoint.x) * 180.0f / width);
  }
  if (xAngle > 30.0f || yAngle > 30.0f) {
    // Set before the two-second delay starts, so later frames can't start a second one.
    turnEnding = true;
    // The object is passed as a parameter, not captured: the coroutine keeps its own copy of a
    // parameter, while the temporary lambda is gone after this statement.
    StartCoroutine([](TutorialInput* self) -> engine::Routine {
      co_await engine::WaitForSeconds{2.0};
      self->EndStep();
    }(this));
  }
}

void TutorialInput::InputTutorial3() {
  touchforZoom = false;
  initialDistance = 0.0f;
}

void TutorialInput::Zoom() {
  const int touches = engine::Input::touchCount();
  if (touches == 0) {
    // All fingers must lift once before a pinch counts, so those still down from the turn of step
    // 2 don't finish this step.
    touchforZoom = true;
    return;
  }
  if (!touchforZoom || touches != 2) return;
  const engine::Touch a = engine::Input::GetTouch(0);
  const engine::Touch b = engine::Input::GetTouch(1);
  // The pinch is measured from the moment the second finger lands.
  if (b.phase == engine::TouchPhase::Began) {
    initialPos3 = a.position;
    initialPos3_2 = b.position;
    initialDistance = Distance(a.position, b.position);
    return;
  }
  if (initialDistance <= 0.0f) return;
  const float distance = Distance(a.position, b.position);
  // The limits are relative to the start: from 300 apart, the fingers must come closer than 100 or
  // spread beyond 360.
  if (distance < initialDistance / 3.0f || distance > initialDistance * 1.2f) EndStep();
}

// ---- Steps 4 to 10: each a routine polling the game.

void TutorialInput::InputTutorial4() {
  if (UIController* ui = hub ? hub->uIC.get() : nullptr) {
    PanelShow::Set(ui->ResourcesSection.get(), true);
    // The buttons not yet taught are hidden before their section is shown again.
    for (int i : {0, 2, 5, 7}) BottomButton(i, false);
    PanelShow::Set(ui->MainButtonSection.get(), true);
  }
  SetOutsideMainButtonsUsable(true);
  StartCoroutine(Build());
}

// Goes through three waits: a first building, the claimed reward of the first objective, and a
// second building. Each wait ends on the state of the game, so something done early passes at
// once.
engine::Routine TutorialInput::Build() {
  for (int i : {4, 5, 6}) Show(i, false);
  co_await engine::NextFrame{};
  // The controller is looked up anew at each poll, and a missing one counts as no buildings, so
  // the step keeps waiting.
  const auto buildings = [this] {
    BuildingController* b = hub ? hub->buildingControl.get() : nullptr;
    return b ? b->bStatsList.size() : std::size_t{0};
  };
  while (buildings() < 1) co_await WaitForHalfSecond;
  Show(0, false);
  Show(1, true);
  const auto claimed = [this] {
    GameRequirementController* r = hub ? hub->Requirements.get() : nullptr;
    // The first objective in the list is the one that counts, so the order of the objectives
    // matters here.
    const SingleObjective* first = r && !r->objectives.empty() ? r->objectives.front().get() : nullptr;
    return first && first->ClaimedReward;
  };
  while (!claimed()) co_await WaitForHalfSecond;
  Show(1, false);
  Show(2, true);
  Show(3, false);
  while (buildings() < 2) co_await WaitForHalfSecond;
  for (int i : {3, 4, 5, 6}) Show(i, true);
  EndStep();
}

void TutorialInput::InputTutorial5() {
  for (int i : {0, 1, 2, 5, 7}) BottomButton(i, false);
  StartCoroutine(FirstOrder());
}

// Waits until item 3 comes into view, then until some citizen is working, and selects that citizen
// for the player.
engine::Routine TutorialInput::FirstOrder() {
  co_await engine::NextFrame{};
  while (!Shown(3)) co_await WaitForaThirdofSecond;
  Show(0, false);
  Show(1, true);
  Show(2, true);
  co_await engine::NextFrame{};
  for (;;) {
    CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
    CitizenStats* worker = nullptr;
    // The first working citizen in list order is taken. Empty entries are skipped, and the whole
    // list is searched again every half second.
    if (roster)
      for (const auto& c : roster->citizenList)
        if (c && c->Working()) {
          worker = c.get();
          break;
        }
    if (worker) {
      roster->SelectCitizen(worker);
      break;
    }
    co_await WaitForHalfSecond;
  }
  Show(1, false);
  Show(2, false);
  co_await WaitForOneSecond;
  EndStep();
}

void TutorialInput::InputTutorial6() {
  for (int i : {0, 2, 3}) Show(i, true);
  StartCoroutine(Combat());
}

// Leads from the panels that the player opens, through choosing a fighter, to a wave of enemies
// that the step itself launches, and ends five seconds after the attack is found to be over.
engine::Routine TutorialInput::Combat() {
  co_await engine::NextFrame{};
  while (!Shown(1)) co_await WaitForaThirdofSecond;
  Show(2, false);
  Show(3, false);
  Show(8, true);
  while (!Shown(9)) co_await WaitForaThirdofSecond;
  co_await WaitForHalfSecond;
  Show(8, false);
  Show(4, true);
  Show(5, true);
  for (;;) {
    CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
    const CitizenStats* selected = roster ? roster->selectedcitizen.get() : nullptr;
    // Goes on once a citizen is selected, unless item 6 is in view and that citizen's
    // combatAttitude is off. With item 6 hidden, any selected citizen will do.
    if (selected && !(!selected->combatAttitude && Shown(6))) break;
    // Item 4 follows the selection: it hides again when the player deselects the citizen.
    Show(4, selected != nullptr);
    co_await WaitForaThirdofSecond;
  }
  Show(4, false);
  Show(5, false);
  co_await WaitForaThirdofSecond;
  if (EnemyController* enemies = hub ? hub->enemyControl.get() : nullptr) enemies->LoadEnemyWave();
  // The wait comes before the first look at kingdomUnderAttack, as a flag that is still down would
  // end the loop at once. A missing enemy controller ends it too.
  co_await engine::WaitForSeconds{4.0};
  for (;;) {
    const EnemyController* enemies = hub ? hub->enemyControl.get() : nullptr;
    if (!enemies || !enemies->kingdomUnderAttack) break;
    co_await WaitForOneSecond;
  }
  co_await engine::WaitForSeconds{5.0};
  EndStep();
}

void TutorialInput::InputTutorial7() {
  for (int i : {0, 1, 2}) Show(i, true);
  // The buttons, outline, particles and target marker left from earlier selections are cleared
  // away before the recruiting begins.
  if (UIController* ui = hub ? hub->uIC.get() : nullptr) ui->HideCitizenBuildingButtons();
  if (BuildingController* b = hub ? hub->buildingControl.get() : nullptr)
    if (Outliner* outliner = b->GetComponentInChildren<Outliner>(true)) outliner->HideOutline();
  if (CitizenController* roster = hub ? hub->citizControl.get() : nullptr) {
    PanelShow::Set(roster->SelectionParticles.get(), false);
    roster->HideTargetMarker();
  }
  StartCoroutine(Recruit());
}

engine::Routine TutorialInput::Recruit() {
  const auto roster = [this] {
    CitizenController* c = hub ? hub->citizControl.get() : nullptr;
    return c ? c->citizenList.size() : std::size_t{0};
  };
  // The number of citizens is taken when the step starts, so the step works with a kingdom of any
  // size; it ends at the first poll that finds a different number.
  const std::size_t before = roster();
  while (roster() == before) co_await WaitForOneSecond;
  Show(2, false);
  EndStep();
}

void TutorialInput::InputTutorial8() {
  Show(0, true);
  // Cleared before the routine starts, because its loop runs until this flag is set.
  resourcesCollected = false;
  StartCoroutine(Collect());
}

engine::Routine TutorialInput::Collect() {
  // The step works with the second building in the list and looks it up at each use, as the list
  // may change between polls.
  const auto second = [this]() -> BuildingStats* {
    BuildingController* b = hub ? hub->buildingControl.get() : nullptr;
    return b && b->bStatsList.size() >= 2 ? b->bStatsList[1].get() : nullptr;
  };
  // A kingdom whose second building went meanwhile waits for another one.
  while (!second()) co_await WaitForOneSecond;
  // Collected by itself, the production shows no button to tap: nothing to teach.
  if (engine::PlayerPrefs::GetInt("AutoResGather", 0) != 0) {
    EndStep();
    co_return;
  }
  BuildingStats* building = second();
  // The building is given one food and made to accumulate right away, so the step doesn't depend
  // on how far its production has come.
  building->ledger.overTime[BuildingLedger::Food] += 1.0f;
  building->AcumulateResources();
  co_await engine::NextFrame{};
  // The listener goes on the button once the building shows it (it may be off screen at first); it is
  // held by a checked handle, so a tap after this step does nothing.
  const auto listen = [this](BuildingStats* b) {
    // A button that already has the listener is kept. If it goes away the handle empties, and the
    // next poll can attach to the button of whichever building is second by then.
    if (collectButton || !b) return;
    VisibleHelpFor3DUILink* link = b->BuildingResourceGatheringLocationController.get();
    engine::Transform* shown = link ? link->GatheringButton.get() : nullptr;
    engine::Button* button = shown ? shown->gameObject()->GetComponentInChildren<engine::Button>(true) : nullptr;
    if (!button) return;
    collectButton = button;
    // The token is kept so that OnDisable can remove exactly this listener.
    collectToken = button->onClick.AddListener([self = engine::Ref<TutorialInput>(this)] {
      if (TutorialInput* step = self.get()) step->TutorialResourceCollect();
    });
  };
  listen(building);
  co_await engine::NextFrame{};
  while (!resourcesCollected) {
    co_await WaitForOneSecond;
    // Tries again every second until the building has a button to attach to.
    listen(second());
  }
  EndStep();
}

void TutorialInput::InputTutorial9() {
  Show(0, true);
  Show(2, true);
  StartCoroutine(Equip());
}

// First waits for the player to own an item, then for the first item in the list to have an owner.
engine::Routine TutorialInput::Equip() {
  const auto items = [this]() -> ItemController* { return hub ? hub->itemController.get() : nullptr; };
  while (!items() || items()->playerItems.empty()) co_await WaitForHalfSecond;
  for (;;) {
    ItemController* owned = items();
    // An Id_Owner of 0 means that no citizen holds the item yet.
    if (owned && !owned->playerItems.empty() && owned->playerItems.front()->Id_Owner != 0) break;
    CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
    // Item 1 is shown while a citizen is selected, so it comes and goes with the selection.
    Show(1, roster && roster->selectedcitizen);
    co_await engine::WaitForSeconds{0.2};
  }
  EndStep();
}

void TutorialInput::InputTutorial10() {
  Show(0, true);
  Show(1, true);
  SetLabel(0, "TUTORIAL_BOTTOMBAR_0");
  // The lower row opens for the step, its toggle held while the step points at its buttons.
  Show(3, true);
  if (engine::GameObject* row = Item(3)) {
    // The row keeps its look but ignores taps, so the player can't close it during the step;
    // BottomBar undoes both settings at its end.
    if (auto* button = row->GetComponent<engine::Button>()) button->SetEnabled(false);
    if (auto* image = row->GetComponent<engine::Image>()) image->raycastTarget = false;
  }
  nextTutorialStep = false;
  StartCoroutine(BottomBar());
}

// Each press of the next button reveals one more item from number 4 on, changes the text and moves
// the pointer. With items 0 to 10 that makes seven presses, and an eighth ends the step.
engine::Routine TutorialInput::BottomBar() {
  int e = 4;
  co_await engine::NextFrame{};
  for (int i = 4; i <= 10; ++i) Show(i, false);
  const int count = static_cast<int>(resolved.size());
  engine::GameObject* pointer = Item(1);
  while (e < count) {
    while (!nextTutorialStep) co_await WaitForaThirdofSecond;
    // Cleared as soon as it is used, so one press moves one item on. A press during the short wait
    // below is kept for the next round.
    nextTutorialStep = false;
    Show(e, true);
    // The text follows the item's index: the first press shows item 4 with the key
    // TUTORIAL_BOTTOMBAR_4.
    SetLabel(0, "TUTORIAL_BOTTOMBAR_" + std::to_string(e));
    co_await WaitForaThirdofSecond;
    engine::GameObject* target = Item(e);
    engine::GameObject* anchor = Item(4);
    if (pointer && target) {
      // The pointer joins the parent of item 4, so it is placed among the buttons it points at.
      if (anchor && anchor->transform()->parent()) pointer->transform()->SetParent(anchor->transform()->parent());
      if (auto* rect = pointer->GetComponent<engine::RectTransform>()) {
        // The position is saved before the anchors change and set again after, so the new anchors
        // don't shift the pointer. It then takes the target's x and keeps its own height.
        const engine::Vector3 at = rect->position();
        rect->anchorMin = rect->anchorMax = engine::Vector2(0.0f, 0.0f);
        rect->SetPosition(at);
        const engine::RectTransform* to = target->GetComponent<engine::RectTransform>();
        const float x = to ? to->position().x : at.x;
        rect->SetPosition(engine::Vector3(x, at.y, at.z));
      }
    }
    ++e;
  }
  // The pointer returns to this object before the step ends, so it is hidden along with it.
  if (pointer) pointer->transform()->SetParent(transform());
  while (!nextTutorialStep) co_await WaitForaThirdofSecond;
  nextTutorialStep = false;
  if (engine::GameObject* row = Item(3)) {
    if (auto* button = row->GetComponent<engine::Button>()) button->SetEnabled(true);
    if (auto* image = row->GetComponent<engine::Image>()) image->raycastTarget = true;
  }
  EndStep();
}

// There is nothing to poll here: the step stays until EndTutorial is called.
void TutorialInput::InputTutorial11() {
  Show(0, true);
  Show(1, true);
}

// ---- The buttons and the step's end.

void TutorialInput::NextTutorialStepActivated() { nextTutorialStep = true; }

void TutorialInput::TutorialResourceCollect() {
  // The tap counts in step 8 alone, and while this object is active.
  if (camTutorialNum == 8 && isActiveAndEnabled()) resourcesCollected = true;
}

void TutorialInput::EndTutorial() { EndStep(); }

engine::Routine TutorialInput::DisableTutorial() {
  // Step 5 hands over on the next frame, as its routine has already waited a second; the other
  // steps pause for a second here.
  if (camTutorialNum == 5)
    co_await engine::NextFrame{};
  else
    co_await WaitForOneSecond;
  UIController* ui = hub ? hub->uIC.get() : nullptr;
  if (camTutorialNum >= 11) {
    // These are all the buttons that steps 4 and 5 hid.
    for (int i : {0, 1, 2, 5, 7}) BottomButton(i, true);
    SetOutsideMainButtonsUsable(true);
    if (ui) {
      PanelShow::Set(ui->ResourcesSection.get(), true);
      PanelShow::Set(ui->MainButtonSection.get(), true);
      ui->TutorialActive = false;
      ui->DestroyTutorial();
    } else {
      // Without the interface controller, the parent that holds all the steps is destroyed
      // directly, or this object if it has no parent.
      engine::Transform* root = transform()->parent();
      engine::Object::Destroy(root ? root->gameObject() : gameObject());
    }
  } else if (engine::Transform* parent = transform()->parent()) {
    const int next = transform()->GetSiblingIndex() + 1;
    // Activating the sibling runs its OnEnable, which starts the next step. After the last sibling
    // nothing follows.
    if (next < parent->childCount()) parent->GetChild(next)->gameObject()->SetActive(true);
  }
  // Comes last, once the next step is active; switching this object off runs OnDisable, which
  // drops any listener still attached.
  gameObject()->SetActive(false);
}
