#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CitizenController;

// The component on every placed building: its identity, its game-data values and its worker slots.
// For now it carries what the kingdom reads of a building (its income estimate and its expenses); the
// staffing and the production loop come with the buildings' own code.
class BuildingStats : public engine::Component {
 public:
  // The ten worker slots (citizen ids, 0 = empty), in step with worker1 to worker10.
  std::vector<int> workers;
  // Set for buildings without an entrance: nobody works or lives there.
  bool isDecoration = false;
  int id = 0;
  // Kind id, 2 to 152.
  int buldingKind = 0;
  // Name key, "BUILDING_" followed by the type.
  std::string _name;
  int housing = 0;
  int storage = 0;
  // Rates per worker and period; a negative rate is an upkeep.
  int food = 0;
  int wood = 0;
  int stone = 0;
  int iron = 0;
  int gold = 0;
  int faith = 0;
  // Construction: the seconds a build takes, the ticks left of it, and whether it is still going on.
  float constructionTime = 0.0f;
  int buildTimeLeft = 0;
  bool underConstruction = false;
  int worker1 = 0, worker2 = 0, worker3 = 0, worker4 = 0, worker5 = 0;
  int worker6 = 0, worker7 = 0, worker8 = 0, worker9 = 0, worker10 = 0;

  // Adds this building's housing and its per-cycle output of food, wood, stone, iron, gold and faith
  // to entries 0 to 6 of `income` (seven entries the caller sums over all buildings) and returns it.
  std::vector<int>& TellMeIncome(std::vector<int>& income) const;

  // The expense figures: `waste` when the building's rate of that resource is 0 or more, else 0.
  int FoodWaste(int waste) const;
  int WoodWaste(int waste) const;
  int StoneWaste(int waste) const;
  int IronWaste(int waste) const;
  int GoldWaste(int waste) const;

  // Takes the scene's citizen roster, whose workers the income estimate reads.
  void Awake() override;

 private:
  engine::Ref<CitizenController> citizControl;
};
