#pragma once

#include "game/interface/panels/ServiceRows.h"

class TextManager;
namespace engine {
class GamesService;
}

// The games service's achievements screen (Achievements.json): a row per achievement, in the order of
// the checks that unlock them, each with its `Title`, its `Description` (what unlocks it; keys
// ACHIEVEMENT_ and the name upper-cased, _TEXT after it) and whether it is `Unlocked`, as the service
// keeps them.
class AchievementsPanel : public ServiceRows {
 public:
  AchievementsPanel() : ServiceRows("AchievementsPanel", "AchievementRows", "AchievementRow", "CloseAchievementsPanel") {}
  // Writes every row from the service, in the language of `texts`.
  void Fill(engine::GamesService& service, TextManager* texts);
};
