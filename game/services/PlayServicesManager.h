#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RecentList.h"
#include "game/services/Achivements.h"
#include "game/services/LeaderboardNames.h"

// The games service: sign-in, achievements and leaderboards. Until the service itself is wired, it
// answers the hub's connection check and keeps the latest few hundred requests it is given, so the game
// can be checked against what it asked for.
class PlayServicesManager : public engine::Component {
 public:
  // Called by the hub right after it finds this component; the hub relies on nothing it returns.
  void CheckGPGSConnection();

  // Whether the player is signed in to the games service.
  bool IsSignedIn() const { return signedIn; }
  // Asks the service to evaluate an achievement check (kept in achievementChecks).
  void CheckAchivement(Achivements check);
  // Submits a score to a leaderboard, without waiting for an answer (kept in submittedScores).
  void SubmitScore(LeaderboardNames board, std::int64_t score);

  int connectionChecks = 0;
  bool signedIn = false;
  engine::RecentList<Achivements> achievementChecks;
  engine::RecentList<std::pair<LeaderboardNames, std::int64_t>> submittedScores;
};
