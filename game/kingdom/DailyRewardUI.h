#pragma once

#include <string>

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
  // Colours as "#rrggbb": of an available or claimed day, and of the others.
  std::string colorClaim = "#ffd700";
  std::string colorUnclaimed = "#ffffff";
  int day = 0;
  engine::CalendarReward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
  // The background's colour now (the image has none of its own yet).
  std::string backgroundColor;

  // "DAY n", the entry's amount (and the day's reward name) and picture.
  void Initialize(int cellDay, const engine::CalendarReward& entry, TextManager* texts);
  // Takes the state and shows it.
  void Refresh(DailyRewardState newState);
};
