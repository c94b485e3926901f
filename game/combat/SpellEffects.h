#pragma once

#include "game/combat/Spells.h"

class Character;
class Spell;
class SpellController;

// What each spell does beyond the casting: its effect on every unit its area catches (spells that put
// their own effect on the kingdom's side or on enemies), its step at the launch, and its end, per caught
// unit and for the whole spell. One row per spell; an empty hook does nothing.
class SpellEffects {
 public:
  struct Hooks {
    void (*perUnit)(SpellController&, Spell&, Character&) = nullptr;
    void (*launch)(SpellController&, Spell&) = nullptr;
    void (*endUnit)(SpellController&, Spell&, Character&) = nullptr;
    void (*endSpell)(SpellController&, Spell&) = nullptr;
  };
  // The row of a spell; the empty row for None and values outside the book.
  static const Hooks& Of(Spells spell);

  // The unit fights for the kingdom (isEnemy cleared, no orders of the player) and picks a new opponent.
  static void ChangeSide(Character& unit);
  // It fights for the invaders again.
  static void ChangeBack(Character& unit);
  // Adds to the animator's, the agent's and the turning speed (negative amounts slow).
  static void AddPace(Character& unit, float animator, float agent, float angular);
  // The unit stands frozen in ice: no tree, no agent, animator stopped, weaker by the spell's strength.
  static void Freeze(SpellController& spells, Spell& spell, Character& unit);
  static void Thaw(SpellController& spells, Spell& spell, Character& unit);
};
