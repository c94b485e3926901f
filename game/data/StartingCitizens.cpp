/*
 * Builds citizen rows in memory and writes none of them to the slot. Human lays down the shared
 * base, Veteran adds the level 15 profile that both bonus citizens have in common, and the public
 * methods set names, kinds and numbers on top. The database is touched in one place, LargestId,
 * which only reads.
 */
#include "game/data/StartingCitizens.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <stdexcept>

namespace {

using SQL::Tablas::Playercitizens;

// A healthy, fed and happy human with no home, no work and no mount.
Playercitizens Human(int id, const char* name, const char* kind) {
  // Level, HP and MaxHP keep their default 0 here, so each caller has to set them or the citizen
  // has no health.
  Playercitizens citizen;
  citizen.Id = id;
  citizen.Name = name;
  citizen.Race = "Human";
  citizen.Kind = kind;
  citizen.Hunger = 100;
  citizen.Happiness = 100;
  citizen.Housebuilding = 0;
  citizen.Workbuilding = 0;
  citizen.CombatAttitude = false;
  citizen.Mount = 0;
  citizen.Dead = false;
  return citizen;
}

Playercitizens Veteran(int id, const char* name, const char* kind, int combat, int weaponType) {
  Playercitizens citizen = Human(id, name, kind);
  citizen.Level = 15;
  citizen.HP = 50;
  citizen.MaxHP = 50;
  citizen.Leadership = 20;
  citizen.Combat = combat;
  citizen.WeaponType = weaponType;
  return citizen;
}

struct IdRow {
  std::int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(IdRow, (), (Id))

}  // namespace

Playercitizens StartingCitizens::King() {
  Playercitizens king = Human(1, "King", "King");
  king.Level = 26;
  king.HP = 100;
  king.MaxHP = 100;
  king.Leadership = 50;
  king.Combat = 50;
  king.Trade = 10;
  king.WeaponType = 1;
  return king;
}

Playercitizens StartingCitizens::Farmer() {
  Playercitizens farmer = Human(2, "Sancho", "Farmer");
  farmer.Level = 1;
  farmer.HP = 10;
  farmer.MaxHP = 10;
  farmer.Farming = 30;
  farmer.WeaponType = 0;
  return farmer;
}

Playercitizens StartingCitizens::Soldier(int id, int combat) {
  return Veteran(id, "Lance", "Soldier", combat, 1);
}

Playercitizens StartingCitizens::Ranger(int id) { return Veteran(id, "Lagolas", "Ranger", 35, 2); }

Playercitizens StartingCitizens::Bonus(int reward, int id) {
  // Any reward other than 2 falls to the soldier: Bonus(1, 9) is Lance with Id 9 and combat 35.
  return reward == SharingReward ? Ranger(id) : Soldier(id, 35);
}

SQL::Tablas::PlayerCitizenRecord StartingCitizens::EmptyRecord(int id) {
  SQL::Tablas::PlayerCitizenRecord record;
  record.Id = id;
  return record;
}

int StartingCitizens::LargestId(engine::DatabaseConnection& slot) {
  // On an empty table max(Id) is NULL, so the comparison matches no row and the throw below
  // follows; with Ids 1, 2 and 7 row 7 comes back.
  const auto rows =
      slot.Query<IdRow>("SELECT * FROM Playercitizens WHERE Id=(SELECT max(Id) FROM Playercitizens)");
  if (rows.empty()) {
    throw std::out_of_range("table Playercitizens has no rows");
  }
  return rows.front().Id;
}
