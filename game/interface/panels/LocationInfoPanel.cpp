/*
 * Lists citizens in a grid and leads from a chosen one to the camera or its sheet.
 * FillCitizenLocationGrid empties the grid and starts LocationGridShow as a coroutine on the UI
 * controller, which adds the panels. A panel's press arrives in Pressed, which fills the find
 * section and points its two buttons at that citizen. Panels and buttons carry the citizen's id,
 * not a pointer, and Living looks it up again at each press, because the citizen may have died
 * since.
 */
#include "game/interface/panels/LocationInfoPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/DelayController.h"
#include "game/interface/CameraController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/PanelShow.h"

namespace {
constexpr const char* fillRoutine = "LocationGridShow";
constexpr CitizenKind soldierKinds[] = {CitizenKind::Captain,    CitizenKind::Soldier,  CitizenKind::Ranger,
                                        CitizenKind::PrisionGuard, CitizenKind::Soldier2, CitizenKind::Soldier3,
                                        CitizenKind::OrcSoldier, CitizenKind::Knight,   CitizenKind::Paladin,
                                        CitizenKind::Gladiator};
}  // namespace

void LocationInfoPanel::Bind(engine::GameObject* root, std::string_view layout) {
  PanelBinder nodes(root, "LocationInfoPanel", layout);
  nodes.Node(KingName, "KingName");
  nodes.Node(FindCitizenButtonObject, "FindPanel");
  nodes.Node(CitizenMenuLocationOpen, "CitizenMenuLocationOpen");
  nodes.Node(FindCitizenButton, "FindCitizenButton");
  nodes.Node(CitizenFinderDropdown, "CitizenFinderDropdown");
  grid.Bind(nodes.Find("citizenLocationGrid"), nodes.Find("CitizenLocationPanel"));
}

CitizenStats* LocationInfoPanel::Living(int id) const {
  if (!hub_.citizens) return nullptr;
  for (const auto& c : hub_.citizens->citizenList)
    if (c && c->Id() == id) return c.get();
  return nullptr;
}

bool LocationInfoPanel::Accepted(const CitizenStats& citizen) const {
  // An empty list lets every citizen through, even one whose kind name is unknown; with a list
  // set, an unknown kind is refused.
  if (acceptedKinds.empty()) return true;
  const std::optional<CitizenKind> kind = CitizenKindFromName(citizen.Kind());
  return kind && std::find(acceptedKinds.begin(), acceptedKinds.end(), *kind) != acceptedKinds.end();
}

void LocationInfoPanel::FillCitizenLocationGrid(int searchCriteria) {
  UIController* ui = hub_.ui.get();
  if (!ui || !hub_.citizens) return;
  const auto& living = hub_.citizens->citizenList;
  // The first entry is the King: his name goes to its own label, and the fills below start at
  // position 1.
  if (!living.empty() && living.front()) PanelShow::Write(KingName.get(), living.front()->Name());
  acceptedKinds.clear();
  ClearLocationGrid();
  if (searchCriteria == 1) acceptedKinds.assign(std::begin(soldierKinds), std::end(soldierKinds));
  // The fill under way must end before the new one starts, or both would add panels to the same
  // grid. The new one starts only while the UI's object is active in the scene, as it runs there.
  ui->StopCoroutine(fillRoutine);
  if (ui->gameObject()->activeInHierarchy()) ui->StartCoroutine(fillRoutine, LocationGridShow(searchCriteria));
}

engine::Routine LocationInfoPanel::LocationGridShow(int searchCriteria) {
  co_await engine::NextFrame{};
  if (!hub_.citizens) co_return;
  const auto& living = hub_.citizens->citizenList;
  if (searchCriteria == 0 || searchCriteria == 1) {
    // The list is read again at every step: citizens die and are recruited while the grid fills.
    for (std::size_t position = 1; position < hub_.citizens->citizenList.size(); ++position) {
      if (CitizenStats* c = living[position].get(); c && Accepted(*c)) AssignFindPannel(*c);
      // The wait follows every position, accepted or not: with soldiers at positions 5 and 9, the
      // second panel comes four waits, about 0.4 s, after the first.
      co_await DelayController::WaitPoint1s;
    }
  } else if (searchCriteria == 2) {
    // Nothing is awaited in this loop, so the list cannot change under it and all panels come in
    // one step. A WorkBuilding of 0 means no workplace.
    for (std::size_t position = 1; position < living.size(); ++position)
      if (CitizenStats* c = living[position].get(); c && c->WorkBuilding() == 0) AssignFindPannel(*c);
  }
}

void LocationInfoPanel::AssignFindPannel(CitizenStats& citizen) {
  grid.Add(citizen, [this](int id, engine::GameObject* panel) { Pressed(id, panel); });
}

void LocationInfoPanel::Pressed(int id, engine::GameObject* panel) {
  CitizenStats* c = Living(id);
  if (!c) {
    // Gone since the grid was filled: its panel goes and nothing else happens.
    PanelShow::Set(panel, false);
    return;
  }
  UIController* ui = hub_.ui.get();
  engine::GameObject* find = FindCitizenButtonObject.get();
  PanelShow::Set(find, true);
  if (find) {
    engine::Transform* parts = find->transform();
    if (parts->childCount() > 1)
      PanelShow::Write(parts->GetChild(1)->gameObject()->GetComponent<engine::TextGraphic>(), c->Name());
    // The name is the second child and the state icon the last. Work wins over fighting, and the
    // fighting icon needs both Fighting and combatAttitude; otherwise the citizen is shown at
    // ease.
    if (parts->childCount() > 0)
      if (auto* state = parts->GetChild(parts->childCount() - 1)->gameObject()->GetComponent<engine::Image>())
        state->sprite = c->Working() ? workingSprite : (c->Fighting && c->combatAttitude) ? fightingSprite : easeSprite;
  }
  if (auto* travel = FindCitizenButton ? FindCitizenButton->GetComponent<engine::Button>() : nullptr) {
    // The same two buttons serve every citizen, so the listeners of the one chosen before must go,
    // or a press would act for both.
    travel->onClick.RemoveAllListeners();
    travel->onClick.AddListener([this, id] { CameraTravelCitizenPosition(id); });
  }
  if (auto* open = CitizenMenuLocationOpen ? CitizenMenuLocationOpen->GetComponent<engine::Button>() : nullptr) {
    open->onClick.RemoveAllListeners();
    open->onClick.AddListener([this, ui, id] {
      CitizenStats* citizen = Living(id);
      if (!citizen || !ui) return;
      ui->LoadCitizenStats(*citizen);
      // Living found the citizen through hub_.citizens, so that is not null here. The selection is
      // set before CitizenSelected is called.
      hub_.citizens->selectedcitizen = citizen;
      PanelShow::Set(ui->CitizenInfo.get(), true);
      PanelShow::Set(ui->CitizenLocationScreen.get(), false);
      ui->CitizenSelected();
    });
  }
}

void LocationInfoPanel::ClearLocationGrid() { grid.Clear(); }

void LocationInfoPanel::CameraTravelCitizenPosition(int id) {
  UIController* ui = hub_.ui.get();
  if (!ui) return;
  if (CameraController* camera = hub_.camera.get()) camera->GotoCitizenLocation(id);
  // An open sheet goes first and stays for 1 s; only without it is the finder closed, after 0.1 s,
  // with its find section and grid cleared at once.
  if (ui->CitizenInfo && ui->CitizenInfo->activeSelf()) {
    ui->DisableAfter(ui->CitizenInfo.get(), 1.0f);
  } else if (ui->LocationInfo && ui->LocationInfo->activeSelf()) {
    ui->DisableAfter(ui->LocationInfo.get(), 0.1f);
    PanelShow::Set(FindCitizenButtonObject.get(), false);
    ClearLocationGrid();
  }
  // Started whichever panel was open, and also when none was.
  ui->StartCoroutine("EnableMapFunctionality");
}
