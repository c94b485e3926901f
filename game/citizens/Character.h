#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/tables/PlayerCitizenRecord.h"

// The base of every unit, citizen or enemy: who it is and what it can do. For now it carries what
// the kingdom and the buildings read of a unit; the unit's movement, combat and orders come with the
// citizens and combat code.
class Character : public engine::Component {
 public:
  int id = 0;
  int level = 0;
  std::string name;
  // The unit kind's name ("Soldier", "OrcSoldier", ...), as stored in the citizen's row.
  std::string kind;
  // "Human", "Orc", "Undead", ...
  std::string race;
  int happiness = 0;

  int leadership = 0;
  int combat = 0;
  int farming = 0;
  int gathering = 0;
  int mining = 0;
  int fishing = 0;
  int trade = 0;
  int craft = 0;
  // What items and mounts add to the skills.
  int Farming_Bonus = 0, Fishing_Bonus = 0, Gathering_Bonus = 0, Mining_Bonus = 0, Trading_Bonus = 0,
      Crafting_Bonus = 0, Leadership_Bonus = 0, combat_Bonus = 0;
  // The lifetime record (what the citizen obtained at work, among others).
  SQL::Tablas::PlayerCitizenRecord record;

  // Building ids (0 = none).
  int workBuilding = 0;
  int shelterBuilding = 0;
};
