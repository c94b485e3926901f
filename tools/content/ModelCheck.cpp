/*
 * Loads the model folder into a catalogue, then checks that catalogue against the names of the
 * game's building types, citizen kinds and mount rows. Both steps add to one error list, which is
 * passed to the report at the end.
 */
#include "tools/content/ModelCheck.h"

#include <string>
#include <vector>

#include "engine/render/ModelCatalogue.h"
#include "game/citizens/CitizenKind.h"
#include "game/combat/MountTable.h"
#include "game/kingdom/BuildingType.h"

namespace content {

void ModelCheck::Run(const std::filesystem::path& folder, ContentReport& report) {
  engine::ModelCatalogue catalogue;
  std::vector<std::string> errors;
  catalogue.LoadFolder(folder.string(), errors);
  std::vector<std::string> buildings;
  for (int i = 0; i < BuildingTypeCount; ++i)
    buildings.emplace_back(BuildingTypeName(static_cast<BuildingType>(i)));
  std::vector<std::string> units;
  for (int i = 0; i < CitizenKindCount; ++i) units.emplace_back(CitizenKindName(static_cast<CitizenKind>(i)));
  std::vector<std::string> mounts;
  for (int row = 0; row < MountTable::RowCount; ++row) mounts.emplace_back(MountTable::Name(MountTable::KindOfRow(row)));
  // The check runs even when loading left errors, so one run reports both sorts.
  catalogue.Check(buildings, units, mounts, errors);
  for (const std::string& error : errors) report.Error(error);
}

}  // namespace content
