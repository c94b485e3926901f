#pragma once

// The status states of a unit, by their fixed numbers.
enum class AlterStates : int {
  Invulnerable = 0,
  Bleeding = 1,
  Burned = 2,
  Poisoned = 3,
  Slowed = 4,
  Immobilized = 5,
  Controlable = 6,
};
