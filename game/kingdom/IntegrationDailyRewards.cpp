/*
 * Pays calendar prizes by handing the calendar two callbacks: a gate that refuses claims until the
 * kingdom is loaded, and a payer that looks the day up in DailyRewardTable and passes the grant to
 * Payee::Pay. Pay notes the ledger and the list sizes, applies the grant, saves, and goes back to
 * what it noted when the save fails. The payer captures this object, so it is cleared at quit and
 * at destruction.
 */
#include "game/kingdom/IntegrationDailyRewards.h"

#include <optional>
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
  calendar->payer = [this](int day) { return OnClaimPrizeDailyRewards(day); };
}

void IntegrationDailyRewards::OnApplicationQuit() { Unsubscribe(); }
void IntegrationDailyRewards::OnDestroy() { Unsubscribe(); }

void IntegrationDailyRewards::Unsubscribe() {
  if (calendar) calendar->payer = nullptr;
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
  // The gate holds its own copy of the kingdom reference and does not depend on this Payee's
  // lifetime; an empty reference refuses the claim.
  calendar.claimGate = [kingdom = kingdomControl] { return kingdom && kingdom->kingdomLoaded(); };
}

bool IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (const auto grant = DailyRewardTable::Daily(day)) return payee.Pay(*grant);
  engine::Log::Warning("daily rewards: day {} has no reward", day);
  // True lets the claim stand: a day without a row has nothing to pay and nothing that could fail
  // to save.
  return true;
}

bool IntegrationDailyRewards::Payee::Pay(const DailyRewardTable::Grant& grant) const {
  KingdomController* kingdom = kingdomControl.get();
  // The whole ledger is copied, so the undo below need not know which field the grant touched.
  const std::optional<KingdomLedger> ledger = kingdom ? std::optional(kingdom->ledger) : std::nullopt;
  // Sizes are enough to undo a grant that appends: 5 items before and 6 after are cut back to 5.
  const std::size_t items = itemController ? itemController->playerItems.size() : 0;
  const std::size_t itemRows = itemController ? itemController->playerItemsDB.size() : 0;
  const std::size_t mounts = mountControl ? mountControl->eventMounts.size() : 0;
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
  if (!kingdom || kingdom->UpdateKingdomStorage()) return true;
  // Not saved: undone, so that neither a later save keeps it nor the claim is spent on it.
  kingdom->ledger = *ledger;
  if (itemController) {
    itemController->playerItems.resize(items);
    itemController->playerItemsDB.resize(itemRows);
  }
  if (mountControl) mountControl->eventMounts.resize(mounts);
  return false;
}
