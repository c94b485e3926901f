#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/kingdom/IntegrationDailyRewards.h"

namespace engine {
class TimedRewards;
}

// Pays the entries of the timed-reward timer on its object while it is enabled, as the timer's payer: like
// the calendar's, once the kingdom is loaded, and kept only once saved.
class IntegrationTimedRewards : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Grants the timed row of entry 0 to 27 and saves the kingdom; other entries grant nothing. False when
  // the grant could not be saved (it is then undone).
  bool OnClaimPrizeTimedRewards(int index);

 private:
  IntegrationDailyRewards::Payee payee;
  engine::Ref<engine::TimedRewards> timer;
};
