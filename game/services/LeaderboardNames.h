#pragma once

// The four leaderboards the kingdom's save submits to.
enum class LeaderboardNames : int {
  Mightyarmy = 0,     // soldier count
  Filthyritch = 1,    // gold
  Monsterhunter = 2,  // defeated enemies
  Storeitall = 3,     // food + wood + stone + iron
};
