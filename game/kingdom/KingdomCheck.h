#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads a save slot's file (never writing it) and names every way its kingdom contradicts itself: a
// damaged file; a citizen at work in a building that does not list it, or listed by a building it does not
// work in, or by two; a worker or shelter slot naming a citizen that does not exist or is dead; a citizen
// without its lifetime record; a citizen count that is not the living citizens (a dead King among them); storage below what
// the buildings give, or more free beds than they hold; a stock below 0 or above the storage; an objective
// claimed before it was done; an owned item worn by a citizen that does not exist.
//
// The buildings' housing and storage come from the shipped game data. Used by the `thornvale_check` tool
// and by the tests that kill, flood and starve a running game.
class KingdomCheck {
 public:
  // What a new kingdom starts with before any building gives more (a new game's row).
  static constexpr int startingStorage = 350;
  static constexpr int startingBeds = 20;

  // Every breach found, one line each; empty when the kingdom is sound.
  static std::vector<std::string> Breaches(const std::filesystem::path& slotFile,
                                           const std::filesystem::path& gameDataFile);
};
