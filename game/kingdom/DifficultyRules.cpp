/*
 * Holds the fixed tables behind a difficulty and the arithmetic that scales the kingdom's periods.
 * Nothing here keeps state, so each answer depends on the arguments alone.
 */
#include "game/kingdom/DifficultyRules.h"

#include <array>

namespace {

struct Entry {
  Difficulty difficulty;
  std::string_view name;
};
// These texts are what the options row stores, so changing one makes rows saved with the old text
// unreadable to FromName.
constexpr std::array<Entry, 4> names = {{{Difficulty::PACIFIC, "PACIFIC"},
                                         {Difficulty::NORMAL, "NORMAL"},
                                         {Difficulty::HARD, "HARD"},
                                         {Difficulty::EASY, "EASY"}}};
// The position is the selector index: 2 gives NORMAL, although NORMAL's number is 1.
constexpr std::array<Difficulty, 4> selector = {Difficulty::PACIFIC, Difficulty::EASY, Difficulty::NORMAL,
                                                Difficulty::HARD};

}  // namespace

std::string_view DifficultyRules::Name(Difficulty difficulty) {
  for (const Entry& entry : names)
    if (entry.difficulty == difficulty) return entry.name;
  // Reached only by a value cast from a number outside the enum.
  return {};
}

std::optional<Difficulty> DifficultyRules::FromName(std::string_view name) {
  for (const Entry& entry : names)
    if (entry.name == name) return entry.difficulty;
  return std::nullopt;
}

std::optional<Difficulty> DifficultyRules::FromSelector(int index) {
  if (index < 0 || index >= static_cast<int>(selector.size())) return std::nullopt;
  return selector[static_cast<std::size_t>(index)];
}

std::optional<DifficultyRules::Multipliers> DifficultyRules::MultipliersOf(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::NORMAL:
      return Multipliers{1.0f, 1.0f, 1.0f, 1.0f};
    case Difficulty::HARD:
      // In member order: waves come sooner and larger, production takes longer, and citizens eat
      // twice as often.
      return Multipliers{0.75f, 1.2f, 1.5f, 0.5f};
    case Difficulty::EASY:
      return Multipliers{1.2f, 0.75f, 0.75f, 1.5f};
    case Difficulty::PACIFIC:
      break;
  }
  return std::nullopt;
}

DifficultyRules::Periods DifficultyRules::Scale(const Periods& base, const Multipliers& multipliers) {
  Periods scaled;
  // The cast drops the fraction: 0.75 x 15 = 11.25 becomes 11 minutes.
  scaled.autowaveInterval_minutes = static_cast<int>(multipliers.enemyWaveIntervalMultiplier *
                                                     static_cast<float>(base.autowaveInterval_minutes));
  scaled.eatInterval = multipliers.CitizenEatInterval * base.eatInterval;
  scaled.resourcesAcumulationInterval =
      multipliers.CitizenResourceGenerationInterval * base.resourcesAcumulationInterval;
  return scaled;
}
