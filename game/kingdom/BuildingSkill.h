#pragma once

// The skill a building's workers train, as a building keeps it (skilltotrain). Each names the citizen
// skill of the same name.
enum class BuildingSkill : int {
  None = 0,
  Farming = 1,
  Fishing = 2,
  Gathering = 3,
  Mining = 4,
  Craft = 5,
  Trade = 6,
  Leadership = 7,
  Combat = 8,
};
