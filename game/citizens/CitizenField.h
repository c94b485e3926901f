#pragma once

#include <string_view>

// The row columns a single-field update of a citizen writes. The numbers are fixed: callers use them.
enum class CitizenField : int {
  Name = 0,
  Level = 1,
  Kind = 2,
  Race = 3,
  Housebuilding = 4,
  Workbuilding = 5,
  Leadership = 6,
  Combat = 7,
  Farming = 8,
  Gathering = 9,
  Mining = 10,
  Fishing = 11,
  Trade = 12,
  Craft = 13,
  Dead = 14,
};

// The row column of the field ("Housebuilding"); empty for a value outside the enumeration.
constexpr std::string_view CitizenFieldName(CitizenField field) {
  constexpr std::string_view names[] = {"Name",   "Level",     "Kind",   "Race",   "Housebuilding",
                                        "Workbuilding", "Leadership", "Combat", "Farming", "Gathering",
                                        "Mining", "Fishing",   "Trade",  "Craft",  "Dead"};
  const int index = static_cast<int>(field);
  return index >= 0 && index < 15 ? names[index] : std::string_view{};
}
