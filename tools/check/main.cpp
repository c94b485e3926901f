// thornvale_check SLOT [--game-data FILE]: names every way the kingdom in a save slot's file contradicts
// itself, one line each. Exit status 0 when it finds none, 1 when it finds some, 2 on a wrong call.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/kingdom/KingdomCheck.h"

int main(int argc, char** argv) {
  CLI::App cli{"Checks a Thornvale save slot for a kingdom that contradicts itself"};
  std::string slot;
  std::string gameData = std::string(THORNVALE_SHARE_DIR) + "/databases/GameData.sqlite";
  cli.add_option("slot", slot, "The save slot's file")->required();
  cli.add_option("--game-data", gameData, "The shipped game data (the buildings' housing and storage)");
  CLI11_PARSE(cli, argc, argv);

  const auto breaches = KingdomCheck::Breaches(slot, gameData);
  for (const std::string& breach : breaches) std::printf("%s: %s\n", slot.c_str(), breach.c_str());
  return breaches.empty() ? 0 : 1;
}
