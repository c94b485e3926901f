#include "game/interface/MenuClosing.h"

#include <initializer_list>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPath.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"

namespace {

engine::GameObject* Child(const engine::GameObject* node, int index) {
  if (!node || index < 0 || index >= node->transform()->childCount()) return nullptr;
  return node->transform()->GetChild(index)->gameObject();
}

// The descendants at these paths below `root` shown or hidden; a path the menu lacks is skipped.
void SetAll(engine::GameObject* root, std::initializer_list<const char*> paths, bool shown) {
  for (const char* path : paths) PanelShow::Set(engine::UiPath::Find(root, path), shown);
}

}  // namespace

engine::GameObject* MenuClosing::Canvas() {
  const GameController* hub = GameController::OfScene();
  return hub ? Child(hub->gameObject(), 0) : nullptr;
}

int MenuClosing::OpenMenu(const engine::GameObject* canvas) {
  if (!canvas) return -1;
  const int count = canvas->transform()->childCount();
  for (int i = firstMenu; i < count; ++i)
    if (Child(canvas, i)->activeSelf()) return i;
  return -1;
}

void MenuClosing::Close(engine::GameObject* menu) {
  menu->SetActive(false);
  const GameController* hub = GameController::OfScene();
  if (InputController* gate = hub ? hub->inputControl.get() : nullptr) gate->ActivateMenu(false);
}

void MenuClosing::ResetCatalogue(engine::GameObject* menu) {
  engine::GameObject* catalogue = Child(menu, 0);
  PanelShow::Set(Child(catalogue, 0), true);
  PanelShow::Set(Child(catalogue, 1), false);
  PanelShow::Set(Child(catalogue, 2), false);
  if (engine::GameObject* decorations = Child(catalogue, 3)) {
    SetAll(decorations, {"Roads & Signs"}, true);
    SetAll(decorations, {"Containers", "Walls & Fences", "Tents_tables", "Water & Fire", "Other"}, false);
    decorations->SetActive(false);
  }
}

bool MenuClosing::CloseConstruction() {
  engine::GameObject* construction = engine::GameObject::Find("ConstructionCanvas");
  for (const auto& [panel, close] : {std::pair{"constructionConfirmationPanel", "Cancel"},
                                     std::pair{"constructionSelectionBackground", "CloseSelection"}}) {
    engine::GameObject* menu = PanelShow::Find(construction, panel);
    if (!menu || !menu->activeInHierarchy()) continue;
    engine::GameObject* button = PanelShow::Find(menu, close);
    if (auto* tap = button ? button->GetComponent<engine::Button>() : nullptr) tap->Click();
    return true;
  }
  return false;
}

bool MenuClosing::CloseTop(engine::GameObject* canvas) {
  const int index = OpenMenu(canvas);
  // Placement and the catalogue (on the construction canvas) come before every menu above them.
  if ((index < 0 || index > 13) && CloseConstruction()) return true;
  if (index < 0) return false;
  engine::GameObject* menu = Child(canvas, index);
  const GameController* hub = GameController::OfScene();
  switch (index) {
    case 10:
      // Placement ends (its preview rig under the camera hidden).
      if (BuildingController* buildings = hub ? hub->buildingControl.get() : nullptr)
        buildings->ExitBuildingPlacementMode();
      PanelShow::Set(Child(Child(hub ? hub->CameraContainer.get() : nullptr, 0), 0), false);
      break;
    case 11:
      SetAll(menu, {"Background/Rewards", "Background/AddWarning"}, false);
      break;
    case 12:
      PanelShow::Set(Child(canvas, 2), true);
      break;
    case 13:
      ResetCatalogue(menu);
      break;
    case 14: {
      // A menu that must not be dismissed until its close button shows; then back is a tap on that
      // button, whose own work decides what closes and whether the gate opens.
      engine::GameObject* close = engine::UiPath::Find(menu, "CloseButton");
      auto* button = close && close->activeInHierarchy() ? close->GetComponent<engine::Button>() : nullptr;
      if (button) button->Click();
      return true;
    }
    case 15:
      // The building's sheet with the stable's confirmations.
      ui_.CloseBuildingInfo();
      break;
    case 16:
      ui_.CloseCitizenInfo();
      break;
    case 18:
      // The shop goes as a plain menu: its grids are reset only by its own close button.
      break;
    case 19:
      ui_.RecordHudCall("ActivateRewardAvailableNotice()");
      ui_.ActivateRewardAvailableNotice();
      break;
    case 21:
      // The time away granted without the video's bonus.
      if (KingdomController* kingdom = hub ? hub->kingdomControl.get() : nullptr;
          kingdom && kingdom->offlineGrantPending())
        kingdom->GetOfflineAcumulatedResources(false);
      break;
    case 22:
      ui_.CloseGraveyard();
      break;
    case 23:
      ui_.CloseLocationInfo();
      break;
    case 24:
      // The guide first when it is open (the options stay), else the options with the gate.
      ui_.CloseOptionsMenu();
      return true;
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
      return true;
    default:
      if (menu == ui_.recruitmentPanel.RecruitmentPanelRoot.get()) ui_.recruitmentPanel.CloseRecruitment();
      break;
  }
  // A close of its own may have closed the menu and released the gate already.
  if (menu->activeSelf()) Close(menu);
  return true;
}
