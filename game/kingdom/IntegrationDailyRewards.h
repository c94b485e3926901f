#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/kingdom/DailyRewardTable.h"

namespace engine {
class RewardCalendar;
}

// Pays the days of the reward calendar on its object. Claims are taken only once the kingdom is loaded,
// and the kingdom is saved right after each grant, since the calendar keeps the claim at once.
class IntegrationDailyRewards : public engine::Component {
 public:
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Grants the table's row of day 1 to 28; other days grant nothing.
  void OnClaimPrizeDailyRewards(int day);

  // Pays one grant of the table (resources through the kingdom, items, free mounts) and saves the kingdom.
  static void Pay(const DailyRewardTable::Grant& grant);
  // Lets `calendar` take claims only while a loaded kingdom can be paid.
  static void GateOnKingdom(engine::RewardCalendar& calendar);

 private:
  void Unsubscribe();

  engine::Ref<engine::RewardCalendar> calendar;
  engine::EventToken token = 0;
};
