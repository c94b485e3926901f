/*
 * Gives a started slot its bonus citizen in two phases: it first reads the kingdom and picks an
 * Id, then writes the kingdom, the citizen, the record and, for a rating, the horse in one
 * transaction. Both early exits come before that transaction opens, so they leave nothing to undo.
 */
#include "game/data/PlayerRewards.h"

#include "engine/data/Transaction.h"
#include "game/data/MountRows.h"
#include "game/data/StartingCitizens.h"
#include "game/data/tables/Kingdom.h"

#include <exception>
#include <stdexcept>

namespace {

// A row is added when it is new, and written over when the slot has it already (the kingdom always).
template <class Row>
void InsertOrUpdate(engine::DatabaseConnection& slot, const Row& row) {
  try {
    slot.Insert(row);
  } catch (const std::exception&) {
    slot.Update(row);
  }
}

}  // namespace

bool PlayerRewards::GrantToSlot(engine::DatabaseConnection& slot, int reward) {
  auto kingdoms = slot.Query<SQL::Tablas::Kingdom>("SELECT * FROM Kingdom");
  if (kingdoms.empty()) {
    throw std::out_of_range("the slot " + slot.TemplateName() + " has no kingdom row");
  }
  SQL::Tablas::Kingdom kingdom = kingdoms.front();
  if (kingdom.NewGame) {
    return false;
  }
  // The citizen and its lifetime record share this one Id: a largest Id of 4 gives 5 for both.
  const int id = StartingCitizens::LargestId(slot) + 1;
  kingdom.NCitizens += 1;

  engine::Transaction grant(slot.Connection());
  InsertOrUpdate(slot, kingdom);
  InsertOrUpdate(slot, StartingCitizens::Bonus(reward, id));
  InsertOrUpdate(slot, StartingCitizens::EmptyRecord(id));
  if (reward == StartingCitizens::RatingReward) {
    MountRows::AddArmoredHorse(slot);
  }
  grant.Commit();
  return true;
}
