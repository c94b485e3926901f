/*
 * Adds one to the stored opening count at each start and saves at once, so 4 becomes 5 even if the
 * session ends abruptly.
 */
#include "game/services/GameRatingManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

THORNVALE_COMPONENT(GameRatingManager);

void GameRatingManager::Start() {
  using engine::PlayerPrefs;
  openings = PlayerPrefs::GetInt("gameOpenCounter", 0) + 1;
  PlayerPrefs::SetInt("gameOpenCounter", openings);
  PlayerPrefs::Save();
  engine::Log::Info("rating prompt: {} openings counted", openings);
}
