#pragma once

#include "engine/data/DatabaseConnection.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playercitizens.h"

// The citizens a slot is given without recruiting them: the King and the first farmer of every new game, and
// the two bonus citizens for rating the game (a soldier) and for sharing it (a ranger). A new game and the
// bonus for slots already running both take them from here.
class StartingCitizens {
 public:
  // The bonuses, numbered as the rate and share actions number them.
  static constexpr int RatingReward = 1;
  static constexpr int SharingReward = 2;

  static SQL::Tablas::Playercitizens King();
  static SQL::Tablas::Playercitizens Farmer();
  // "Lance". A new game trains him to combat 30; the bonus for a running game brings him with 35.
  static SQL::Tablas::Playercitizens Soldier(int id, int combat);
  // "Lagolas".
  static SQL::Tablas::Playercitizens Ranger(int id);
  // The bonus citizen of `reward` as the bonus for a running game gives him.
  static SQL::Tablas::Playercitizens Bonus(int reward, int id);

  // A lifetime record with every counter 0 and every badge false.
  static SQL::Tablas::PlayerCitizenRecord EmptyRecord(int id);

  // The largest citizen Id of the slot, read now; throws when the table is empty.
  static int LargestId(engine::DatabaseConnection& slot);
};
