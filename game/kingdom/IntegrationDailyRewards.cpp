#include "game/kingdom/IntegrationDailyRewards.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/DailyRewards.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(IntegrationDailyRewards);

void IntegrationDailyRewards::Start() {
  calendar = GetComponent<engine::DailyRewards>();
  if (!calendar) {
    engine::Log::Error("daily rewards: there is no calendar on {}", name());
    return;
  }
  GateOnKingdom(*calendar);
  token = calendar->onClaimPrize.Subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnApplicationQuit() { Unsubscribe(); }
void IntegrationDailyRewards::OnDestroy() { Unsubscribe(); }

void IntegrationDailyRewards::Unsubscribe() {
  if (calendar && token) calendar->onClaimPrize.Unsubscribe(token);
  token = 0;
}

void IntegrationDailyRewards::GateOnKingdom(engine::RewardCalendar& calendar) {
  calendar.claimGate = [] {
    GameController* hub = engine::FindObjectOfType<GameController>();
    return hub && hub->kingdomControl && hub->kingdomControl->kingdomLoaded();
  };
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (const auto grant = DailyRewardTable::Daily(day)) {
    Pay(*grant);
  } else {
    engine::Log::Warning("daily rewards: day {} has no reward", day);
  }
}

void IntegrationDailyRewards::Pay(const DailyRewardTable::Grant& grant) {
  GameController* hub = engine::FindObjectOfType<GameController>();
  if (!hub) return;
  switch (grant.kind) {
    case DailyRewardTable::Grant::Kind::Resource:
      if (hub->kingdomControl) hub->kingdomControl->AddKingdomFieldResource(grant.field, grant.amount);
      break;
    case DailyRewardTable::Grant::Kind::Item:
      if (hub->itemController) hub->itemController->AddItem(grant.item);
      break;
    case DailyRewardTable::Grant::Kind::Mount:
      if (hub->mountControl) hub->mountControl->EventMounts(std::string(grant.mount));
      break;
  }
  if (hub->kingdomControl) hub->kingdomControl->UpdateKingdomStorage();
}
