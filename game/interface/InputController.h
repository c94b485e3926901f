#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RecentList.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/foundation/Screens.h"

namespace engine {
struct Touch;
}
class BuildingController;
class BuildingStats;
class CameraController;
class Character;
class CitizenController;
class GameController;
class Outliner;
class SpellController;
class UIController;

// The player's finger on the map, and the menu gate. Once a frame a single touch is judged by what lay
// under it when it went down and by how long it was held: its release selects a building or a citizen,
// sends the selected citizen to work or somewhere, sets its combat target, opens a chest. Every menu
// that opens or closes goes through ActivateMenu, which pauses or resumes the world and hides or
// restores the HUD.
class InputController : public engine::Component, public Screens {
 public:
  // A menu is open; written only by ActivateMenu (one flag: the last call wins).
  bool menusActive = false;
  // Order mode: the selected citizen takes orders from taps.
  bool citizenOrders = false;
  // The building last touched.
  engine::Ref<BuildingStats> interactionBuilding;
  // What lay under the finger when the current touch began on the map; cleared at every touch start.
  engine::RaycastHit hit;
  engine::Vector3 impact;
  // Seconds the current touch has been held.
  float fingerPressedTimer = 0.0f;
  // The current touch belongs to the interface.
  bool touchOverUI = false;
  // The character last tapped.
  engine::Ref<Character> c;
  bool minimapstateBeforeActiveMenus = false;
  // The buttons of other canvases drawn over a full-screen menu (the construction button, the goals and
  // the daily rewards' buttons on the right): those shown when the gate closed, hidden until it opens.
  std::vector<engine::Ref<engine::GameObject>> hiddenUnderMenus;
  // The interface camera's object, shown while a menu is open.
  engine::Ref<engine::GameObject> interfaceCamera;
  // The calls of parts still to come, in order ("SpellController.PlaceSpell", "Cannon.SetTarget", ...).
  engine::RecentList<std::string> calls;

  void Update() override { TheRaycastFunction(); }
  void TheRaycastFunction();
  // true when a menu opens, false when it closes.
  void ActivateMenu(bool state) override;
  bool MenusActive() const override { return menusActive; }
  bool GetMenusState() const { return menusActive; }
  void CitizenComand(bool state) { citizenOrders = state; }
  void ChangeCitizenOrdersState() { citizenOrders = !citizenOrders; }
  bool GetCitizenComand() const { return citizenOrders; }
  bool CitizenOrders() const override { return citizenOrders; }
  void SetCitizenOrders(bool state) override { citizenOrders = state; }
  // The selected citizen let go: no selection, no marker, order mode off.
  void CancelCitizenCntrol();
  // The buttons of other canvases drawn over a full-screen menu hidden as the gate closes.
  void HideOverMenus();

  void Awake() override;
  void TakeHub(const GameController& hub);

 private:
  static bool OnRightStrip(const engine::Touch& touch);
  bool OverInterface(const engine::Touch& touch) const;
  void MenuOpenFrame();
  void TouchBegan(const engine::Touch& touch);
  void TouchEnded(const engine::Touch& touch);
  // The selection steps of a building chosen on the map.
  void SelectBuilding(BuildingStats& building, engine::GameObject* hitObject);
  void RefreshBarIfBuildingShown();
  void Record(std::string call) { calls.push_back(std::move(call)); }

  engine::Ref<UIController> uIC;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<CameraController> camControl;
  engine::Ref<SpellController> spellController;
};
