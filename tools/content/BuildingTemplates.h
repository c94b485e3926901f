#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/ContentReport.h"

namespace SQLite {
class Database;
}
namespace engine {
class ModelCatalogue;
}

namespace content {

// The building types' object templates, made from one table (content/buildings/BuildingTemplates.tsv:
// type, footprint, entrance offset, decoration) with the game data and the types' looks. For each type:
//   templates/Prefabs/Buildings/<Type>.json          the building: its BuildingStats (kind id, name key,
//       rates, housing, storage from its game-data row), entrance (none for a decoration), collect-icon
//       position and link, its footprint collider tagged "Building", ObstacleDestruction, its PlinthPrefab;
//   templates/Prefabs/Buildings/<Type>Preview.json   the see-through placement preview;
//   templates/Plinth/Types/<Type>.json               its placement type (roads share "Road");
// and, for all of them together, the catalogue entries (merged into the shipped catalogue beside the
// hand-written ones, which keep their keys) and ui/BuildingPools.json, the buildings' pool whose asset
// spawner lists the templates by kind id and the minimap icons' pool keyed by English display name.
class BuildingTemplates {
 public:
  explicit BuildingTemplates(ContentReport& report);

  // Reads and checks the table against the game data and the looks; every problem is an error naming the
  // table's file and line. False when there was any; nothing is made then.
  bool Build(const std::filesystem::path& table, const std::string& display, SQLite::Database& gameData,
             const engine::ModelCatalogue& looks);

  // Writes what Build made under the shipped-data folder; `handCatalogue` is
  // content/templates/catalogue.json.
  bool Write(const std::filesystem::path& shareDir, const std::filesystem::path& handCatalogue);

  // The reference key of a generated asset: the same for the same address in every build.
  static std::string KeyOf(const std::string& address);

 private:
  struct Row;
  bool ReadRows(const std::filesystem::path& table, const std::string& display, std::vector<Row>& rows);
  void Make(const std::vector<Row>& rows);

  ContentReport& report;
  // Relative to the shipped-data folder.
  std::vector<std::pair<std::filesystem::path, nlohmann::ordered_json>> files;
  nlohmann::ordered_json catalogueEntries = nlohmann::ordered_json::array();
};

}  // namespace content
