/*
 * Fills one calendar cell with its day, amount and picture, then recolours its background as the
 * day's state changes. Initialize has to run before the first Refresh, because it records the
 * background's original colour, which Refresh later overwrites.
 */
#include "game/kingdom/DailyRewardUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(DailyRewardUI, showRewardName, textDay, textReward, imageRewardBackground, imageReward,
                    colorClaim);

void DailyRewardUI::Initialize(int cellDay, const engine::CalendarReward& entry, TextManager* texts) {
  day = cellDay;
  reward = entry;
  const auto text = [texts](const std::string& key) { return texts ? texts->GetTextFromString(key) : key; };
  if (textDay) textDay->SetText(text("DAY") + " " + std::to_string(day));
  // An amount below 1 leaves the label's text untouched. Day 2 with 50 shows "50", followed by the
  // text of DAILY_REWARD_NAME_2 if names are on.
  if (textReward && reward.reward >= 1) {
    std::string shown = std::to_string(reward.reward);
    if (showRewardName) shown += " " + text("DAILY_REWARD_NAME_" + std::to_string(day));
    textReward->SetText(shown);
  }
  if (imageReward) imageReward->sprite = reward.sprite;
  if (imageRewardBackground) colorUnclaimed = imageRewardBackground->color;
}

void DailyRewardUI::Refresh(DailyRewardState newState) {
  state = newState;
  if (imageRewardBackground)
    imageRewardBackground->color =
        state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim;
}
