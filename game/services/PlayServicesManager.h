#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/RecentList.h"
#include "game/services/Achivements.h"
#include "game/services/LeaderboardNames.h"

// The games service: sign-in, achievements and leaderboards. It signs the player in when the title scene
// starts (and at the sign-in button), evaluates each achievement check the game asks for on the kingdom
// as it is and unlocks the achievement whose condition holds, and passes the kingdom's scores on. Every
// request is ignored while the player is not signed in; nothing in the game waits for the service.
class PlayServicesManager : public engine::Component {
 public:
  void Start() override;
  // The hub's check in a game scene.
  void CheckGPGSConnection();
  // The sign-in button: signs in when not signed in.
  void GooglePlayLogin();
  // The lower row's buttons: the service's achievements and leaderboards screens, while signed in.
  void ShowAchivements();
  void ShowLeaderboards();

  bool IsSignedIn() const { return signedIn; }
  void CheckAchivement(Achivements check);
  void SubmitScore(LeaderboardNames board, std::int64_t score);

  // The achievement a check unlocks; empty for one that unlocks none.
  static std::string AchievementName(Achivements check);
  static std::string LeaderboardName(LeaderboardNames board);
  // Whether the check's condition holds on the scene's kingdom now.
  static bool ConditionHolds(Achivements check);

  int connectionChecks = 0;
  bool signedIn = false;
  // The requests as they came (checks asked for, scores submitted), the latest few hundred.
  engine::RecentList<Achivements> achievementChecks;
  engine::RecentList<std::pair<LeaderboardNames, std::int64_t>> submittedScores;
};
