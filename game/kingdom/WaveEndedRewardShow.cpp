#include "game/kingdom/WaveEndedRewardShow.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/combat/ItemController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(WaveEndedRewardShow);
THORNVALE_CALLS(WaveEndedRewardShow, ShowRewards);

void WaveEndedRewardShow::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void WaveEndedRewardShow::TakeHub(const GameController& hub) { itemController = hub.itemController; }

void WaveEndedRewardShow::ShowRewards() {
  // A strip that had no hub at its start (its canvas hidden, say, by the sky view) asks it here.
  if (!itemController)
    if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  if (!itemController) {
    engine::Log::Error("wave result: there is no item controller to show the items won");
    return;
  }
  itemController->ShowItemsObtained();
}
