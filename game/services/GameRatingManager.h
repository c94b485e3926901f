#pragma once

#include "engine/core/Component.h"

// Counts the game's openings for the rating prompt: at its start "gameOpenCounter" goes up by one
// (from 0 when absent) and the prompt is told the count. The prompt here is the log: it says how many
// openings it was told; the title menu's own reminder decides what the player sees.
class GameRatingManager : public engine::Component {
 public:
  void Start() override;

  // The count the prompt was last told.
  int openings = 0;
};
