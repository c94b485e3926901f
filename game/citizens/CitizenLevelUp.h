#pragma once

class BadgesController;
class BuildingStats;
class CitizenStats;
class PlayServicesManager;

// One level gained by work, below a cap (150 in play, 120 for the time away): the level, the skill the
// workplace teaches, a hit point and the maximum while the hit points are below the cap, then the class
// and resource badges.
class CitizenLevelUp {
 public:
  // `work` is the citizen's workplace as the registry finds it by id (none when it was removed: no skill
  // then). False, and nothing changed, at or above the cap.
  static bool Apply(CitizenStats& citizen, int cap, const BuildingStats* work, BadgesController* badges,
                    PlayServicesManager* services);
  // The workplace's lesson to one citizen (the first row that matches: food at a dock fishing, other food
  // farming, wood gathering, stone or iron mining, gold by the building's name, faith leadership).
  static void TeachWorkplaceSkill(CitizenStats& citizen, const BuildingStats& work);
};
