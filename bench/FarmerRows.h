#pragma once

#include <string>

#include "engine/data/Database.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playercitizens.h"

// The save benchmarks' population: `count` farmers from Id 3 on (the template holds the King and
// Sancho at 1 and 2), each with its lifetime record. The caller decides on the transaction.
inline void InsertFarmers(engine::Database& db, int count) {
  for (int i = 0; i < count; ++i) {
    SQL::Tablas::Playercitizens citizen;
    citizen.Id = 3 + i;
    citizen.Name = "Citizen " + std::to_string(i);
    citizen.Race = "Human";
    citizen.Kind = "Farmer";
    citizen.HP = citizen.MaxHP = 10;
    citizen.Hunger = citizen.Happiness = 100;
    db.Insert(citizen);
    SQL::Tablas::PlayerCitizenRecord record;
    record.Id = citizen.Id;
    db.Insert(record);
  }
}
