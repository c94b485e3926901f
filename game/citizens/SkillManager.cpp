/*
 * Raises citizens' levels by time spent employed. Awake takes the controllers from the scene's hub
 * and Start launches StartUp, which waits for a filled roster and hands over to HasBeenWorking,
 * whose periodic Check adds the time. What a new level brings is left to CitizenLevelUp.
 */
#include "game/citizens/SkillManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/WaitForSeconds.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenLevelUp.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/services/PlayServicesManager.h"

THORNVALE_COMPONENT(SkillManager, Skill_Check_Time, Skill_Learning_Base_Time);

void SkillManager::Awake() {
  if (const GameController* hub = GameController::OfScene()) {
    buildingControl = hub->buildingControl;
    badgesController = hub->badgesController;
    playServices = hub->playServices;
  }
}

void SkillManager::Start() { StartCoroutine("StartUp", StartUp()); }

engine::Routine SkillManager::StartUp() {
  // A cap set before this point is replaced.
  levelCap = 150;
  co_await engine::WaitForSeconds{3.0};
  cz = GetComponent<CitizenController>();
  while (!cz || cz->citizenList.empty()) co_await engine::WaitForSeconds{1.0};
  StartCoroutine("HasBeenWorking", HasBeenWorking());
}

engine::Routine SkillManager::HasBeenWorking() {
  while (cz && !cz->citizenList.empty()) {
    co_await engine::WaitForSeconds{Skill_Check_Time};
    Check();
  }
}

void SkillManager::Check() {
  CitizenController* roster = cz.get();
  if (!roster) return;
  for (std::size_t i = 0; i < roster->citizenList.size(); ++i) {
    CitizenStats* citizen = roster->citizenList[i].get();
    if (!citizen || citizen->WorkBuilding() == 0) continue;
    citizen->SetWorkedtime(citizen->Workedtime() + Skill_Check_Time);
    // The comparison is strict: with the default times a level-0 citizen is not ready at 60
    // seconds but at the second check, with 120. Level 30 needs more than 120, so it waits for the
    // third.
    if (Learned(citizen->Workedtime(), citizen->Level())) {
      CitizenLevelUP(*citizen);
      // Any surplus over the needed time is dropped, not carried over.
      citizen->SetWorkedtime(0.0f);
    }
  }
}

void SkillManager::CitizenLevelUP(CitizenStats& citizen) {
  const BuildingController* buildings = buildingControl.get();
  const BuildingStats* work = buildings ? buildings->TryGetBuildingById(citizen.WorkBuilding()) : nullptr;
  CitizenLevelUp::Apply(citizen, levelCap, work, badgesController.get(), playServices.get());
}
