#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/citizens/AllCitizenCommands.h"
#include "game/kingdom/KingdomField.h"

class BuildingController;
class BuildingStats;
class CitizenController;
class CitizenStats;
class DataManager;
class GameController;

// The castle menu's standing commands and its two one-shot focus orders. A command is the data manager's
// entry and the slot's row; the wave start, the loading and the hit handling read them. The focus orders
// fill the free worker slots of the buildings of a resource, or of the combat-training buildings, with
// jobless citizens, the last of the roster first.
class StandingCommands {
 public:
  void TakeHub(const GameController& hub, CitizenController& roster);

  // The command's entry set and its row written. A command the data manager does not list is logged and
  // its row written all the same; a refused write is logged.
  void SetCombatCommand(AllCitizenCommands command, int value);
  // The value the data manager holds for the command (its row looked up by id); `fallback` without one.
  int CommandValue(AllCitizenCommands command, int fallback) const;

  // Refused under attack (told, nothing stored); else stored, then the combat-training buildings' free
  // slots filled with jobless citizens of level 1 or more.
  void SetTrainingFocusCommand(int value);
  // Refused under attack; else the free slots of every building producing the resource (2 wood, 3 stone,
  // 4 faith, 5 gold, any other food) filled with jobless citizens whose related skill is above 0.
  void ResourceFocusCommand(int res);
  static KingdomField FocusResource(int res);
  // The skill a focus on `resource` weighs: for gold mining (suggestedSkill 1) or trade, for food fishing
  // (1) or farming, gathering for wood, mining for stone, leadership for faith; 0 for anything else.
  static int GetCitizenResourceRelatedSkill(KingdomField resource, int suggestedSkill, const CitizenStats& citizen);
  // The suggestedSkill for a building: 1 for a gold building that also yields stone and for the dock.
  static int SuggestedSkill(KingdomField resource, const BuildingStats& building);

 private:
  template <class Qualifies>
  void FillFreeSlots(BuildingStats& building, Qualifies&& qualifies);
  bool RefusedUnderAttack() const;

  CitizenController* roster_ = nullptr;
  engine::Ref<DataManager> dM;
  engine::Ref<BuildingController> buildingControl;
};
