/*
 * Turns an objective's two flags into at most one visible marker on each enable; without an
 * objective both are hidden.
 */
#include "game/kingdom/ObjectiveStatesUI.h"

#include "engine/core/ComponentRegistry.h"
#include "game/kingdom/SingleObjective.h"

THORNVALE_COMPONENT(ObjectiveStatesUI, s_o, rewardavailable, finishedObjective);

void ObjectiveStatesUI::CheckObjective() {
  const bool done = s_o && s_o->Status;
  // A claim counts only while `Status` is set.
  const bool claimed = done && s_o->ClaimedReward;
  if (rewardavailable) rewardavailable->SetActive(done && !claimed);
  if (finishedObjective) finishedObjective->SetActive(claimed);
}
