#include "game/services/PlayServicesManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

void PlayServicesManager::CheckGPGSConnection() {
  ++connectionChecks;
  engine::Log::Info("Games service: connection check (not signed in)");
}

void PlayServicesManager::CheckAchivement(Achivements check) { achievementChecks.push_back(check); }

void PlayServicesManager::SubmitScore(LeaderboardNames board, std::int64_t score) {
  submittedScores.emplace_back(board, score);
}

THORNVALE_COMPONENT(PlayServicesManager, signedIn);
