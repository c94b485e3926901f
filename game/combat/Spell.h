#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/combat/SpellRules.h"
#include "game/combat/Spells.h"

// One spell of the book, on the spell controller's object: its row's numbers, its place in the book and
// the name of its effect object in the spell pool.
class Spell : public engine::Component {
 public:
  // The 1-based position of the spell's row in the book.
  int ID = 0;
  std::string Name;
  // 1 damages enemies, 2 heals the kingdom's side, 3 puts its own effect on that side, 4 on enemies.
  int Type = 0;
  int Cost = 0;
  // -1 no area, 0 no collider, 1 a single unit (0.5), above 1 the radius of the area.
  int Radius = 0;
  int Strenght = 0;
  float Duration = 0.0f;
  float DelayToEffect = 0.0f;
  bool ExtendedEffect = false;
  bool SingleTarget = false;
  Spells particleName = Spells::None;

  SpellRules::Numbers numbers() const { return {Type, Radius, Duration, DelayToEffect, ExtendedEffect}; }
};
