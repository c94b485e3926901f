#include "game/kingdom/BuildingStats.h"

#include "engine/core/ComponentRegistry.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"

void BuildingStats::Awake() {
  if (GameController* hub = GameController::OfScene()) citizControl = hub->citizControl;
}

std::vector<int>& BuildingStats::TellMeIncome(std::vector<int>& income) const {
  if (income.size() < 7) income.resize(7, 0);
  income[0] += housing;

  const CitizenController* citizens = citizControl.get();
  if (citizens) {
    for (const int worker : workers) {
      if (worker == 0) continue;
      for (const auto& citizen : citizens->citizenList) {
        if (!citizen || citizen->id != worker) continue;
        // Single precision and one truncation per term, as the income texts show it.
        const float h = static_cast<float>(citizen->happiness) / 100.0f;
        const auto share = [h](int skill, float weight, int rate) {
          return static_cast<int>(static_cast<float>(skill) / 100.0f * weight * static_cast<float>(rate) * h);
        };
        income[1] += share(citizen->farming, 1.0f, food);
        income[2] += share(citizen->gathering, 1.0f, wood);
        income[3] += share(citizen->mining, 1.0f, stone);
        income[4] += share(citizen->mining, 0.5f, iron);
        income[5] += static_cast<int>(static_cast<float>(citizen->mining) / 100.0f / 3.0f *
                                      static_cast<float>(gold) * h);
        income[6] += share(citizen->leadership, 1.0f, faith);
      }
    }
  }

  // A staffed building always shows at least one of what it makes (or costs).
  if (!workers.empty() && worker1 != 0) {
    if (food > 0 && income[1] == 0) income[1] = 1;
    if (food < 0 && income[1] == 0) income[1] = -1;
    if (wood > 0 && income[2] == 0) income[2] = 1;
    if (stone > 0 && income[3] == 0) income[3] = 1;
    if (iron > 0 && income[4] == 0) income[4] = 1;
    if (gold > 0 && income[5] == 0) income[5] = 1;
    if (gold < 0 && income[5] == 0) income[5] = -1;
    if (faith > 0 && income[6] == 0) income[6] = 1;
  }
  return income;
}

int BuildingStats::FoodWaste(int waste) const { return food >= 0 ? waste : 0; }
int BuildingStats::WoodWaste(int waste) const { return wood >= 0 ? waste : 0; }
int BuildingStats::StoneWaste(int waste) const { return stone >= 0 ? waste : 0; }
int BuildingStats::IronWaste(int waste) const { return iron >= 0 ? waste : 0; }
int BuildingStats::GoldWaste(int waste) const { return gold >= 0 ? waste : 0; }

THORNVALE_COMPONENT(BuildingStats, isDecoration, id, buldingKind, _name, housing, storage, food, wood, stone,
                    iron, gold, faith, worker1, worker2, worker3, worker4, worker5, worker6, worker7, worker8,
                    worker9, worker10);
