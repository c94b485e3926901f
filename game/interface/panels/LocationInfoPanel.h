#pragma once

#include <string_view>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/citizens/CitizenKind.h"
#include "game/interface/panels/CitizenGrid.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class Dropdown;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine
class CitizenStats;

// The citizen finder: the living (never the King) as small panels in a grid, by the dropdown's
// criterion (0 all and 1 soldiers, one panel each 0.1 s; 2 the unemployed at once). A panel's press
// shows the find section, whose buttons move the camera to the citizen or open its sheet. Bound by
// name to Finder.json.
class LocationInfoPanel {
 public:
  explicit LocationInfoPanel(const PanelHub& hub) : hub_(hub) {}

  void Bind(engine::GameObject* root, std::string_view layout);

  // Starts a new fill (ending the one under way).
  void FillCitizenLocationGrid(int searchCriteria);
  engine::Routine LocationGridShow(int searchCriteria);
  void AssignFindPannel(CitizenStats& citizen);
  void ClearLocationGrid();
  // The camera to the citizen; the open info panel goes after a while of real time, and the map takes
  // touches again 0.1 s later.
  void CameraTravelCitizenPosition(int id);

  // The kinds criterion 1 lists; empty: every kind.
  std::vector<CitizenKind> acceptedKinds;
  engine::Ref<engine::TextGraphic> KingName;
  engine::Ref<engine::GameObject> FindCitizenButtonObject, CitizenMenuLocationOpen, FindCitizenButton;
  engine::Ref<engine::Dropdown> CitizenFinderDropdown;
  CitizenGrid grid;
  // The panel's state icons: at work, fighting, at ease.
  const char* workingSprite = "UI/Hammer_Icon";
  const char* fightingSprite = "UI/Fighting_Icon";
  const char* easeSprite = "UI/Flower_Icon";

 private:
  bool Accepted(const CitizenStats& citizen) const;
  void Pressed(int id, engine::GameObject* panel);
  CitizenStats* Living(int id) const;

  const PanelHub& hub_;
};
