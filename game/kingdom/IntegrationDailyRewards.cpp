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

void IntegrationDailyRewards::Awake() { payee = Payee::OfScene(); }

void IntegrationDailyRewards::Start() {
  calendar = GetComponent<engine::DailyRewards>();
  if (!calendar) {
    engine::Log::Error("daily rewards: there is no calendar on {}", name());
    return;
  }
  payee.Gate(*calendar);
  token = calendar->onClaimPrize.Subscribe([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnApplicationQuit() { Unsubscribe(); }
void IntegrationDailyRewards::OnDestroy() { Unsubscribe(); }

void IntegrationDailyRewards::Unsubscribe() {
  if (calendar && token) calendar->onClaimPrize.Unsubscribe(token);
  token = 0;
}

IntegrationDailyRewards::Payee IntegrationDailyRewards::Payee::OfScene() {
  Payee payee;
  if (const GameController* hub = GameController::OfScene()) {
    payee.kingdomControl = hub->kingdomControl;
    payee.itemController = hub->itemController;
    payee.mountControl = hub->mountControl;
  }
  return payee;
}

void IntegrationDailyRewards::Payee::Gate(engine::RewardCalendar& calendar) const {
  calendar.claimGate = [kingdom = kingdomControl] { return kingdom && kingdom->kingdomLoaded(); };
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (const auto grant = DailyRewardTable::Daily(day)) {
    payee.Pay(*grant);
  } else {
    engine::Log::Warning("daily rewards: day {} has no reward", day);
  }
}

void IntegrationDailyRewards::Payee::Pay(const DailyRewardTable::Grant& grant) const {
  switch (grant.kind) {
    case DailyRewardTable::Grant::Kind::Resource:
      if (kingdomControl) kingdomControl->AddKingdomFieldResource(grant.field, grant.amount);
      break;
    case DailyRewardTable::Grant::Kind::Item:
      if (itemController) itemController->AddItem(grant.item);
      break;
    case DailyRewardTable::Grant::Kind::Mount:
      if (mountControl) mountControl->EventMounts(std::string(grant.mount));
      break;
  }
  if (kingdomControl) kingdomControl->UpdateKingdomStorage();
}
