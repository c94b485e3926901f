#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/interface/panels/CitizenGrid.h"
#include "game/interface/panels/PanelHub.h"

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine
class CitizenStats;

// The graveyard: the dead as small panels; a press offers to raise the citizen (a skeleton at half its
// level, 2.5 gold and faith a level) or revive it (nine tenths of its level, 5 of each a level). Bound
// by name to Graveyard.json.
class GraveyardPanel {
 public:
  explicit GraveyardPanel(const PanelHub& hub) : hub_(hub) {}

  void Bind(engine::GameObject* root, std::string_view layout);

  // The dead listed at once (criterion 3; any other lists nobody).
  void FillDeadCitizensGrid(int searchCriteria);
  void AssignDeadPannel(CitizenStats& citizen);
  void ClearGraveyardGrid();
  void UpdateDeadMenuResourcesTexts();

  engine::Ref<engine::TextGraphic> DeadCitizenName, RaiseCitizenLevelAmount, RaiseCitizenCostAmount,
      RaiseCitizenCostAmount2, ReviveCitizenLevelAmount, ReviveCitizenCostAmount1, ReviveCitizenCostAmount2,
      DeadMenuKingdomGold, DeadMenuKingdomFaith;
  engine::Ref<engine::GameObject> RaiseCitizenButtonObject, ReviveCitizenButtonObject;
  CitizenGrid grid;

 private:
  CitizenStats* Dead(int id) const;
  void Pressed(int id, engine::GameObject* panel);
  void Revive(bool fullRevive, int id, engine::GameObject* panel);
  void EmptyOffer();

  const PanelHub& hub_;
};
