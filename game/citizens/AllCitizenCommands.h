#pragma once

#include <array>
#include <string_view>

// The five standing combat commands, in the order of the slot's rows (and of the data manager's list).
enum class AllCitizenCommands : int {
  OffensiveAttitudeIfLevelX = 0,
  FocusOnTrainingIfLevelX = 1,
  UseMountsAtCombatBeggining = 2,
  FightBossIfLevelX = 3,
  FleeFromCombatIfHPLowerThan = 4,
};

inline constexpr std::array<std::string_view, 5> AllCitizenCommandNames = {
    "OffensiveAttitudeIfLevelX", "FocusOnTrainingIfLevelX", "UseMountsAtCombatBeggining", "FightBossIfLevelX",
    "FleeFromCombatIfHPLowerThan"};

// The row id of a command (the member's name).
inline constexpr std::string_view CommandName(AllCitizenCommands command) {
  return AllCitizenCommandNames[static_cast<std::size_t>(command)];
}
