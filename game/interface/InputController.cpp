/*
 * Turns a single touch into orders for the kingdom and keeps the gate between the map and the
 * menus. While menusActive is set, TheRaycastFunction hands the frame to MenuOpenFrame. Otherwise
 * the start of a touch casts a ray and keeps the result in hit, its held frames add to
 * fingerPressedTimer, and its end acts on that hit by tag, press length, waiting spell and
 * citizenOrders. ActivateMenu sets menusActive, pauses or resumes the world and hides or restores
 * the HUD. The controllers come from the hub in TakeHub, and a missing one only skips its part.
 */
#include "game/interface/InputController.h"

#include <fmt/core.h>

#include "engine/core/Application.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchCamera.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/SpellController.h"
#include "game/foundation/GameController.h"
#include "game/interface/CameraController.h"
#include "game/interface/MenuClosing.h"
#include "game/interface/EnviromentController.h"
#include "game/interface/MoveRandomDirection.h"
#include "game/interface/Outliner.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/ResourcesGatheringUIManager.h"
#include "game/interface/SunMoon.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/Chest.h"
#include "game/combat/Cannon.h"
#include "game/kingdom/GameOptions.h"

THORNVALE_COMPONENT(InputController, menusActive, citizenOrders, interfaceCamera);
THORNVALE_CALLS(InputController, ChangeCitizenOrdersState, CancelCitizenCntrol);

namespace {

// The roster's orders, called by their names once the roster has them; recorded until then.
template <class Roster>
void PlayerControlCitizenOf(Roster& roster, engine::RecentList<std::string>& calls) {
  // The roster is a template parameter so that this test is settled at compile time: a roster
  // without the member takes the recording branch instead of failing to compile.
  if constexpr (requires { roster.PlayerControlCitizen(); })
    roster.PlayerControlCitizen();
  else
    calls.emplace_back("CitizenController.PlayerControlCitizen()");
}
template <class Roster>
void MoveCitizentoDestinationOf(Roster& roster, const engine::Vector3& point, engine::RecentList<std::string>& calls) {
  if constexpr (requires { roster.MoveCitizentoDestination(point); })
    roster.MoveCitizentoDestination(point);
  else
    calls.push_back(fmt::format("CitizenController.MoveCitizentoDestination({}, {}, {})", point.x, point.y, point.z));
}
template <class Roster>
void CitizenGoToWorkOf(Roster& roster, CitizenStats* citizen, BuildingStats& building,
                       engine::RecentList<std::string>& calls) {
  if constexpr (requires { roster.CitizenGoToWork(citizen, building.gameObject()); })
    roster.CitizenGoToWork(citizen, building.gameObject());
  else
    calls.push_back(fmt::format("CitizenController.CitizenGoToWork({})", building.id));
}

// An empty hit counts as deactivated too, so a touch that began over the interface or met nothing
// ends without an order.
bool Deactivated(const engine::RaycastHit& hit) {
  const engine::Collider* collider = hit.collider.get();
  return !collider || !collider->isActiveAndEnabled();
}

}  // namespace

void InputController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

// Copies what the hub holds at this moment; a controller set on the hub later is not seen until
// this runs again.
void InputController::TakeHub(const GameController& hub) {
  uIC = hub.uIC;
  citizControl = hub.citizControl;
  buildingControl = hub.buildingControl;
  camControl = hub.camControl;
  spellController = hub.spellController;
}

bool InputController::OnRightStrip(const engine::Touch& touch) {
  const float width = static_cast<float>(engine::Screen::width());
  // The strip is the right fifteenth of the screen: on a width of 1500 it is x above 1400.
  return touch.position.x > width - width / 15.0f;
}

bool InputController::OverInterface(const engine::Touch& touch) const {
  return engine::EventSystem::IsPointerOverGameObject(touch.fingerId);
}

void InputController::TheRaycastFunction() {
  if (menusActive) {
    MenuOpenFrame();
    return;
  }
  // The building catalogue and a placement hold no menu: the back key closes them as their buttons do.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) MenuClosing::CloseConstruction();
  // Only a lone finger gives orders; with none or several down, the hit and the timer stay as they
  // are.
  if (engine::Input::touchCount() != 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      touchOverUI = OverInterface(touch) || OnRightStrip(touch);
      // Cleared before the interface check, so a touch that begins over the interface cannot act
      // on the previous touch's hit when it ends.
      hit = {};
      if (!touchOverUI) TouchBegan(touch);
      return;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      // The beginning frame adds nothing, so a tap that ends on the very next frame has a length
      // of 0.
      fingerPressedTimer += engine::Time::deltaTime();
      touchOverUI = OverInterface(touch) || OnRightStrip(touch);
      return;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      touchOverUI = false;
      TouchEnded(touch);
      // Reset only after TouchEnded, which reads the timer to tell a tap from a hold.
      fingerPressedTimer = 0.0f;
      return;
  }
}

namespace {
// While the cannon is armed, a finger on the ground right of the screen's left seventh moves its target.
void AimCannon(engine::Camera* camera) {
  // The cannon is looked for on the camera's own object. Aiming runs only from MenuOpenFrame, so
  // it works while the map's other touches are shut out.
  Cannon* cannon = camera ? camera->GetComponent<Cannon>() : nullptr;
  if (!cannon || !cannon->fireMode || engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // Lifting the finger keeps the target where the last held frame put it.
  if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) return;
  // The left seventh holds the cannon view's buttons: a press there never aims.
  if (touch.position.x <= static_cast<float>(engine::Screen::width()) / 7.0f) return;
  engine::RaycastHit ground;
  const engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
  // Triggers are ignored so they cannot stop the ray above the ground. The first solid collider
  // must itself be the floor: a finger on a building leaves the target unchanged.
  if (!engine::Physics::Raycast(ray, ground, engine::Physics::kInfinity, engine::Physics::DefaultRaycastLayers(),
                               engine::QueryTriggerInteraction::Ignore) ||
      !ground.collider->gameObject()->CompareTag("Floor"))
    return;
  cannon->SetTarget(ground.point);
  if (engine::GameObject* marker = cannon->targetParticles.get()) {
    // The marker floats 2 units above the ground, while the cannon aims at the ground point
    // itself.
    marker->transform()->SetPosition(ground.point + engine::Vector3{0, 2, 0});
    marker->SetActive(true);
  }
}
}  // namespace

void InputController::MenuOpenFrame() {
  // Set on every menu frame, because the touch phases that otherwise update the flag are not read
  // while a menu is open.
  touchOverUI = true;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (uIC) uIC->CloseMenus();
    return;
  }
  AimCannon(camControl ? camControl->cam.get() : nullptr);
}


void InputController::TouchBegan(const engine::Touch& touch) {
  engine::Camera* camera = camControl ? camControl->cam.get() : nullptr;
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f});
  if (!engine::Physics::Raycast(ray, hit)) {
    hit = {};
    return;
  }
  engine::GameObject* object = hit.collider->gameObject();
  // Only buildings react when the finger goes down; everything else waits for TouchEnded, which
  // uses the hit kept here.
  if (!object->CompareTag("Building")) return;
  // While a spell waits for its place a building under the finger is only ground for it.
  if (spellController && spellController->WaitSpellConfirmation()) return;
  auto* building = object->GetComponentInParent<BuildingStats>();
  if (!building) return;
  interactionBuilding = building;
  // With citizen orders on, an ordinary building waits for the end of the touch, whose length
  // chooses between work and selection. A decoration is treated as ground and draws the citizen at
  // once.
  if (!citizenOrders) {
    SelectBuilding(*building, object);
  } else if (building->isDecoration) {
    impact = {hit.point.x, 0.0f, hit.point.z};
    engine::NavMeshHit navhit;
    // The sample only tests that navigable ground lies within 15 units of the point; its result is
    // not used further.
    if (citizControl && engine::NavMesh::SamplePosition(impact, navhit, 15.0f, 1)) {
      PlayerControlCitizenOf(*citizControl, calls);
      // The unsampled point, as the game has always sent it.
      MoveCitizentoDestinationOf(*citizControl, impact, calls);
    }
  }
}

// Runs when the finger goes down without citizen orders, and from TouchEnded after a hold. One
// long press can therefore call it twice for the same building, so its steps must bear repeating.
// Selecting a building also ends the control of a citizen.
void InputController::SelectBuilding(BuildingStats& building, engine::GameObject* hitObject) {
  if (buildingControl) buildingControl->SetSelectedBuilding(&building);
  // A decoration is selected and outlined, but no stats are loaded for it.
  if (uIC && !building.isDecoration) uIC->LoadBuildingStats(building);
  if (buildingControl)
    if (auto* outliner = buildingControl->GetComponentInChildren<Outliner>(true))
      outliner->OutlineBuilding(hitObject);
  if (uIC) uIC->BuildingSelected();
  Record("CitizenController.HideSelectionParticles()");
  if (camControl) camControl->followingCitizen = false;
  citizenOrders = false;
  if (citizControl && citizControl->selectedcitizen) {
    // The flag is dropped while the citizen can still be reached; the next line lets go of the
    // reference.
    citizControl->selectedcitizen->playerControl = false;
    citizControl->selectedcitizen.reset();
  }
}

void InputController::RefreshBarIfBuildingShown() {
  if (uIC && uIC->DisplayBuildingResources) uIC->ActivateResourcesTexts();
}

// The first matching case wins: building, citizen under a waiting spell, other character, chest,
// UFO, and last the ground cases, which also take any other object.
void InputController::TouchEnded(const engine::Touch& touch) {
  if (OverInterface(touch) || OnRightStrip(touch)) return;
  // The hit is looked at again: an object destroyed or switched off meanwhile counts as nothing.
  if (Deactivated(hit)) return;
  // The end of the touch decides whether it counts, but the object acted on is the one that was
  // under its beginning.
  engine::GameObject* object = hit.collider->gameObject();
  SpellController* spells = spellController.get();
  const bool spellWaits = spells && spells->WaitSpellConfirmation();
  CitizenStats* selected = citizControl ? citizControl->selectedcitizen.get() : nullptr;

  // While a spell waits, a building falls through to the ground cases at the end.
  if (object->CompareTag("Building") && !spellWaits) {
    auto* building = object->GetComponentInParent<BuildingStats>();
    if (!building) return;
    interactionBuilding = building;
    // With orders on, a press of 0.2 s on a building sends the citizen to work, while one of 0.4 s
    // selects the building and ends the orders. Without orders a short tap needs nothing here,
    // since TouchBegan does the selecting.
    if (fingerPressedTimer >= 0.3f) {
      SelectBuilding(*building, object);
    } else if (citizenOrders && !building->underConstruction && building->entrance && !building->isDecoration) {
      if (citizControl) CitizenGoToWorkOf(*citizControl, selected, *building, calls);
      if (buildingControl)
        if (auto* outliner = buildingControl->GetComponentInChildren<Outliner>(true))
          outliner->CitizenInBuilding(object);
      if (citizControl) citizControl->HideTargetMarker();
    }
    return;
  }
  // Must stand before the next case, or a waiting spell would select the citizen instead of being
  // placed on them.
  if (object->CompareTag("Citizen") && spellWaits) {
    spells->PlaceSpell({}, object);
    return;
  }
  if (object->CompareTag("Citizen")) {
    auto* character = object->GetComponentInParent<Character>();
    if (!character) return;
    RefreshBarIfBuildingShown();
    if (!character->isEnemy) {
      // This only switches orders on: tapping a friendly character who cannot be controlled does
      // not clear the flag here.
      if (character->Controlable()) citizenOrders = true;
      // A character who is not a citizen casts to null, which is the same call CancelCitizenCntrol
      // makes to deselect.
      if (citizControl) citizControl->SelectCitizen(dynamic_cast<CitizenStats*>(character));
      c = character;
      if (uIC) {
        uIC->LoadCitizenStats(*character);
        uIC->CitizenSelected();
      }
      if (camControl) camControl->followingCitizen = false;
    } else if (citizenOrders && selected && selected->combatAttitude) {
      selected->combat_target = character;
      if (citizControl) citizControl->TargetMarkerFollow(*character);
      if (citizControl) PlayerControlCitizenOf(*citizControl, calls);
      // Stands after the PlayerControlCitizen order, so the flag ends false whatever that order
      // did to it.
      selected->playerControl = false;
    }
    return;
  }
  if (object->CompareTag("Chest")) {
    if (auto* chest = object->GetComponentInParent<Chest>()) chest->OpenChest();
    return;
  }
  if (object->CompareTag("UFO")) {
    // The UFO's faith flies from where it was tapped to the faith counter.
    const GameController* hub = GameController::OfScene();
    ResourcesGatheringUIManager* gatherer = hub ? hub->resourceGatherer.get() : nullptr;
    engine::Transform* ufo = object->transform();
    // Without a gatherer or a button only the flight of faith is skipped; the UFO still leaves.
    if (engine::Transform* button = gatherer ? gatherer->AddGatheringButton(ufo, -1, "faith", 150) : nullptr) {
      const engine::Camera* camera = camControl ? camControl->cam.get() : nullptr;
      if (auto* rect = button->gameObject()->GetComponent<engine::RectTransform>(); rect && camera)
        rect->SetPosition(camera->WorldToScreenPoint(ufo->position()));
    }
    if (auto* mover = object->GetComponentInParent<MoveRandomDirection>()) mover->MoveOutOfScreen();
    // With its collider off, the departing UFO cannot be tapped again for a second gathering
    // button.
    hit.collider->SetEnabled(false);
    return;
  }
  // A press of 0.15 s or more is no walk order, so a slow drag over the map does not send the
  // citizen off.
  if (citizenOrders && fingerPressedTimer < 0.15f) {
    if (selected && citizControl) {
      PlayerControlCitizenOf(*citizControl, calls);
      MoveCitizentoDestinationOf(*citizControl, hit.point, calls);
    }
  } else if (spellWaits) {
    // The walk order is tested first, so with citizen orders on a waiting spell is placed only by
    // a press of at least 0.15 s.
    spells->PlaceSpell(hit.point, object);
  } else if (buildingControl && buildingControl->SelectedBuilding() && !citizenOrders &&
             fingerPressedTimer < 0.15f) {
    RefreshBarIfBuildingShown();
    if (uIC) uIC->HideCitizenBuildingButtons();
    if (auto* outliner = buildingControl->GetComponentInChildren<Outliner>(true)) outliner->HideOutline();
    buildingControl->SetSelectedBuilding(nullptr);
  } else if (uIC && uIC->SpellMenuShown()) {
    // A tap on the map while the spell menu shows and no spell waits closes the menu.
    uIC->SpellSelectedFailed(true);
  }
}

void InputController::CancelCitizenCntrol() {
  Record("CitizenController.HideSelectionParticles()");
  if (citizControl) citizControl->SelectCitizen(nullptr);
  if (uIC) uIC->HideCitizenBuildingButtons();
  if (citizControl) citizControl->HideTargetMarker();
  // Left on, the flag would lead short ground taps into the walk case, which does nothing without
  // a selected citizen.
  citizenOrders = false;
}

void InputController::HideOverMenus() {
  hiddenUnderMenus.clear();
  const auto hide = [this](engine::GameObject* node) {
    // Only nodes that were showing are hidden and recorded, so closing the menu does not reveal
    // one that was hidden before.
    if (!node || !node->activeSelf()) return;
    node->SetActive(false);
    hiddenUnderMenus.emplace_back(node);
  };
  if (engine::GameObject* construction = engine::GameObject::Find("ConstructionCanvas"))
    hide(PanelShow::Find(construction, "ConstructionButton"));
  // The goals' button stays over its own list, which it closes.
  if (engine::GameObject* goals = engine::GameObject::Find("ObjectivesButton")) {
    const engine::GameObject* list = PanelShow::Find(PanelShow::Parent(goals), "ObjectivesList");
    if (!list || !list->activeSelf()) hide(goals);
  }
  if (engine::GameObject* daily = engine::GameObject::Find("DailyRewardsWindow"))
    hide(PanelShow::Find(daily, "Notification"));
}

// Openings are not counted: a single call with false closes the gate, however many calls with true
// came before it.
void InputController::ActivateMenu(bool state) {
  // 1-3. Tooltips away, the units paused or resumed, the flag.
  if (uIC) uIC->DisableTooltip();
  if (citizControl) citizControl->AIState(!state);
  // A menu opened over an open one (the welcome panel again once the citizens are in) finds the minimap
  // hidden by the first: what the first saw is what the close gives back.
  const bool reopened = state && menusActive;
  // Must follow the line above, which compares the new state with the old one.
  menusActive = state;
  // 4-5. The day cycle and the weather.
  const GameController* hub = GameController::OfScene();
  if (hub && hub->gameOptions && hub->gameOptions->DayNight && hub->Day) hub->Day->pausedCicle = state;
  if (hub && hub->enviromentController) hub->enviromentController->PauseEnviromentState(state);
  // 6.
  engine::Application::SetTargetFrameRate(30);
  UIController* ui = uIC.get();
  const auto show = [](const engine::Ref<engine::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
  };
  if (state) {
    // 7. Opening.
    if (ui) {
      const engine::GameObject* background = ui->MiniMapIconsBackground.get();
      // The minimap is the background's second child, so the count is checked before GetChild(1).
      const bool minimapShown = background && background->transform()->childCount() > 1 &&
                                background->transform()->GetChild(1)->gameObject()->activeSelf();
      if (!reopened) minimapstateBeforeActiveMenus = minimapShown;
      if (minimapShown) ui->HideMinimap(true);
      show(ui->MainButtonSection, false);
      show(ui->ResourcesSection, false);
      show(ui->MiniIconsBackground, false);
      show(ui->ConsumablesPanel, false);
    }
    // A second run under an open menu would empty the list and find the nodes already hidden, so
    // the close could not bring them back.
    if (!reopened) HideOverMenus();
    if (camControl && camControl->followingCitizen) camControl->FollowCitizenStateChange();
    show(interfaceCamera, true);
  } else {
    // 8. Closing.
    const bool buildingSelected = buildingControl && buildingControl->SelectedBuilding();
    const CitizenStats* selected = citizControl ? citizControl->selectedcitizen.get() : nullptr;
    if (ui) {
      // A building still selected keeps its own display: the resource texts and the buttons are
      // reset only when there is none.
      if (!buildingSelected) ui->ActivateResourcesTexts();
      if (minimapstateBeforeActiveMenus) ui->HideMinimap(false);
      show(ui->MainButtonSection, true);
      show(ui->ResourcesSection, true);
      // With no citizen selected, or one at work, the skill icons stay away. Otherwise they return
      // only if the citizen's open button is showing.
      if (!selected || selected->Working()) {
        if (!buildingSelected) ui->HideCitizenBuildingButtons();
        show(ui->miniSkillIconsContainer, false);
        show(ui->MiniIconsBackground, false);
      } else if (ui->ButtonOpenCitizen && ui->ButtonOpenCitizen->activeSelf()) {
        show(ui->miniSkillIconsContainer, true);
        show(ui->MiniIconsBackground, true);
        show(ui->ConsumablesPanel, true);
        if (selected->ActualMount) show(ui->ButtonCitizenMount, true);
      }
    }
    // What the gate hid comes back; what another hand hid meanwhile stays as it is.
    for (const auto& node : hiddenUnderMenus) show(node, true);
    // Emptied so that a second close does not show nodes that something else has hidden since.
    hiddenUnderMenus.clear();
    // The opening branch does not switch this camera off; the close turns it on in any case, so a
    // menu that disabled it is covered.
    if (camControl && camControl->cam) camControl->cam->SetEnabled(true);
    show(interfaceCamera, false);
  }
  // 9. The player's hands on the map only while no menu is open.
  if (camControl)
    if (engine::TouchCamera* touch = camControl->touchCamera()) touch->SetEnabled(!state);
}
