#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BadgesController;
class BuildingController;
class CitizenController;
class CitizenStats;
class PlayServicesManager;

// Levels from work, on the roster's object: every check period each citizen with a workplace (inside it
// or not) adds the period to its worked time, and once that passes the time its level asks for it
// levels up (to 150) and starts again from 0. Worked time is not saved.
class SkillManager : public engine::Component {
 public:
  engine::Ref<CitizenController> cz;
  // Seconds between checks, also the seconds each check adds.
  float Skill_Check_Time = 60.0f;
  // Worked seconds a level-0 citizen needs; each level asks 2 more.
  float Skill_Learning_Base_Time = 60.0f;
  int LevelCap() const { return levelCap; }
  void SetLevelCap(int value) { levelCap = value; }

  void Awake() override;
  void Start() override;
  // 3 s after the start, then every second until the roster has citizens; then the levelling starts.
  engine::Routine StartUp();
  // While the roster has citizens: a check every period. It ends for good when the roster is empty.
  engine::Routine HasBeenWorking();
  // One check of every citizen.
  void Check();
  void CitizenLevelUP(CitizenStats& citizen);
  // Whether `workedSeconds` pass the time a citizen of `level` needs.
  bool Learned(float workedSeconds, int level) const { return workedSeconds > Skill_Learning_Base_Time + 2.0f * level; }

 private:
  int levelCap = 150;
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<BadgesController> badgesController;
  engine::Ref<PlayServicesManager> playServices;
};
