#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/CalendarReward.h"
#include "game/kingdom/DailyRewardState.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class TextManager;

// One day's cell of the reward calendar's window.
class DailyRewardUI : public engine::Component {
 public:
  bool showRewardName = false;
  engine::Ref<engine::Text> textDay, textReward;
  engine::Ref<engine::Image> imageRewardBackground, imageReward;
  // The background's colour for an available or claimed day, and for the others (the background's own
  // colour, taken when the cell is initialised).
  engine::Color colorClaim{1.0f, 0.84f, 0.0f};
  engine::Color colorUnclaimed;
  int day = 0;
  engine::CalendarReward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  // "DAY n", the entry's amount (and the day's reward name) and picture.
  void Initialize(int cellDay, const engine::CalendarReward& entry, TextManager* texts);
  // Takes the state and shows it.
  void Refresh(DailyRewardState newState);
};
