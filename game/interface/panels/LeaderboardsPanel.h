#pragma once

#include "game/interface/panels/ServiceRows.h"

class TextManager;
namespace engine {
class GamesService;
}

// The games service's leaderboards screen (Leaderboards.json): a row per board (`Mightyarmy`,
// `Filthyritch`, `Monsterhunter`, `Storeitall`), each with its `Title` (LEADERBOARD_ and the name
// upper-cased) and the player's best `Score` in plain decimal.
class LeaderboardsPanel : public ServiceRows {
 public:
  LeaderboardsPanel() : ServiceRows("LeaderboardsPanel", "LeaderboardRows", "LeaderboardRow", "CloseLeaderboardsPanel") {}
  void Fill(engine::GamesService& service, TextManager* texts);
};
