#pragma once

#include <string>
#include <vector>

// The hooks a unit figure's animation events call on the unit (Character and the kinds derived from
// it): the one list the content compiler checks content/animation against and the game's animators
// read their controllers against. A unit hands each hook's body to its Animator when it wakes.
const std::vector<std::string>& UnitAnimationHooks();
