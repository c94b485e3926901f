#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/tables/Playercitizens.h"

class EnemyController;

// The citizens' manager: roster, offers, pools and behaviour budget.
// For now it holds what the kingdom reads of the roster and records what the kingdom asks of it; the rest
// comes with the citizens' code.
class CitizenController : public engine::Component {
 public:
  // The slot's citizen rows. The manager starts with an empty list; the data manager replaces it with
  // the list it read, so both hold the same list.
  std::shared_ptr<std::vector<SQL::Tablas::Playercitizens>> citizenData =
      std::make_shared<std::vector<SQL::Tablas::Playercitizens>>();
  // Set by the data manager when it hands the rows over (and again when the citizens are spawned).
  bool citizenDataLoaded = false;
  // The living citizens, in roster order; the King is element 0.
  std::vector<engine::Ref<CitizenStats>> citizenList;
  // The dead citizens.
  std::vector<engine::Ref<CitizenStats>> deadCitizenList;
  // The kingdom's citizens standing outside any building; enemies choose their targets from it.
  std::vector<engine::Ref<Character>> citizensOutside;
  // Seconds a starving citizen waits between two losses.
  float starvingInterval = 10.0f;

  void Awake() override;
  // A wave is on the map.
  bool KingdomUnderAttack() const;
  // The citizen is in the living list.
  bool IsLiving(const CitizenStats* citizen) const;
  // A living citizen's death: it leaves the living list and the citizens outside for the dead list.
  void CitizenDie(CitizenStats* citizen);
  // Seconds between two meals.
  float eatInterval = 60.0f;

  float EatInterval() const { return eatInterval; }
  void SetEatInterval(float seconds) { eatInterval = seconds; }

  // Living citizens of a kind (a kind's name).
  int GetCitizenAmountByKind(const std::string& kind) const;

  // Until the citizens' code is built these are recorded, in order, in `calls`
  // ("AddSpecificCitizen(Farmer, 1)", "KillSpecificKindCitizen(Farmer)", "ManageHappiness(5, false)",
  // "CitizenImproveSkillOffline(600)").
  void AddSpecificCitizen(const std::string& kind, int rank);
  void KillSpecificKindCitizen(const std::string& kind);
  void ManageHappiness(int amount, bool updateDB);
  void CitizenImproveSkillOffline(int minutes);
  std::vector<std::string> calls;

 private:
  engine::Ref<EnemyController> enemyControl;
};
