/*
 * Registers the objective component and fills it from a database row by plain assignment, so later
 * changes to the row do not reach it until the row is copied again.
 */
#include "game/kingdom/SingleObjective.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/tables/Objectives.h"

THORNVALE_COMPONENT(SingleObjective, Id, name, requirement1, requirement2, requirement3, requirement4,
                    requirement5, requirement6, requirement7, requirement8, reward1, reward2, reward3,
                    ClaimedReward, text, Status);

void SingleObjective::CopyFrom(const SQL::Tablas::Objectives& row) {
  Id = row.Id;
  name = row.Name;
  requirement1 = row.Requirement1;
  requirement2 = row.Requirement2;
  requirement3 = row.Requirement3;
  requirement4 = row.Requirement4;
  requirement5 = row.Requirement5;
  requirement6 = row.Requirement6;
  requirement7 = row.Requirement7;
  requirement8 = row.Requirement8;
  reward1 = row.Reward1;
  reward2 = row.Reward2;
  reward3 = row.Reward3;
  // RewardWaiting() reads this flag together with Status; copying Status alone could show a paid
  // reward as waiting.
  ClaimedReward = row.ClaimedReward;
  text = row.Text;
  Status = row.Status;
}
