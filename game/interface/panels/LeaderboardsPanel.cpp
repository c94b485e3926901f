/*
 * Fills the leaderboards screen by walking the board enum and writing each board's translated
 * title and best score into the row of its name.
 */
#include "game/interface/panels/LeaderboardsPanel.h"

#include <string>

#include "engine/platform/GamesService.h"
#include "game/interface/panels/PanelShow.h"
#include "game/services/LeaderboardNames.h"
#include "game/services/PlayServicesManager.h"

void LeaderboardsPanel::Fill(engine::GamesService& service, TextManager* texts) {
  // The bound relies on Storeitall being the last board.
  for (int board = 0; board <= static_cast<int>(LeaderboardNames::Storeitall); ++board) {
    const std::string name = PlayServicesManager::LeaderboardName(static_cast<LeaderboardNames>(board));
    engine::GameObject* row = Row(name);
    Write(row, "Title", PanelShow::TextOf(texts, Key("LEADERBOARD_", name)));
    Write(row, "Score", std::to_string(service.Best(name)));
  }
}
