/*
 * Ties the timed-reward timer to the kingdom, with entries looked up through
 * DailyRewardTable::Timed and paid by the Payee shared with the daily calendar. Awake must fill
 * the payee before OnEnable hands it to the timer's gate. The payer is set at each enable and
 * cleared at each disable.
 */
#include "game/kingdom/IntegrationTimedRewards.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/TimedRewards.h"
#include "game/kingdom/DailyRewardTable.h"
#include "game/kingdom/IntegrationDailyRewards.h"

THORNVALE_COMPONENT(IntegrationTimedRewards);

void IntegrationTimedRewards::Awake() { payee = IntegrationDailyRewards::Payee::OfScene(); }

void IntegrationTimedRewards::OnEnable() {
  timer = GetComponent<engine::TimedRewards>();
  if (!timer) {
    engine::Log::Error("timed rewards: there is no timer on {}", name());
    return;
  }
  payee.Gate(*timer);
  timer->payer = [this](int index) { return OnClaimPrizeTimedRewards(index); };
}

void IntegrationTimedRewards::OnDisable() {
  if (timer) timer->payer = nullptr;
}

bool IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  if (const auto grant = DailyRewardTable::Timed(index)) return payee.Pay(*grant);
  engine::Log::Warning("timed rewards: entry {} has no reward", index);
  return true;
}
