#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/data/tables/PlayerCitizenRecord.h"

class KingdomLedger;

// What a requirement may read of the kingdom at one moment: the stock and counters, the kinds of the placed
// buildings, the living citizens' kinds and races, the selected citizen, the citizens' records, the last
// wave and which objectives are done. Plain views over live state: whoever fills one keeps what it points
// at alive while the rules read it.
struct RequirementState {
  struct Citizen {
    std::string_view kind;
    std::string_view race;
  };
  struct Selected {
    std::string_view kind;
    std::string_view race;
    int workBuilding = 0;
    bool mounted = false;
  };

  // No kingdom: every rule on the stock or the population is false.
  const KingdomLedger* kingdom = nullptr;
  // The kind of every placed building, in registry order.
  std::vector<int> buildingKinds;
  std::vector<Citizen> citizens;
  std::optional<Selected> selected;
  std::span<const SQL::Tablas::PlayerCitizenRecord> records;
  int lastWave = 0;
  // The done flag of every objective, by position.
  std::vector<bool> objectivesDone;
};
