#pragma once

#include <string_view>

// Words that the production and training code look for in a building's name key (an ordinal,
// case-sensitive "contains"). Each picks the skill a building is worked or trained with; "BLACKSMITH"
// is in no name key today, so no building takes its craft rule.
struct BuildingNameWords {
  static constexpr std::string_view Dock = "DOCK";
  static constexpr std::string_view Mine = "MINE";
  static constexpr std::string_view Blacksmith = "BLACKSMITH";
  static constexpr std::string_view Market = "MARKET";
  static constexpr std::string_view Inn = "INN";
  static constexpr std::string_view Wizard = "WIZARD";
  static constexpr std::string_view Workshop = "WORKSHOP";
  static constexpr std::string_view Barracks = "BARRACKS";
  static constexpr std::string_view Training = "TRAINING";
  static constexpr std::string_view Arena = "ARENA";
  static constexpr std::string_view Tournament = "TOURNAMENT";
};
