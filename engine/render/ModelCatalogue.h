#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Model.h"

namespace engine {

// Every model of content/models and what each building type and unit kind is drawn with:
//   content/models/<any>.json   {"models": {"house": {"parts": [...]}, ...}}
//   content/models/kinds.json   {"palettes": {"stone": {"wall": "#a8a29a", "roof": "#7a3b2e"}, ...},
//                                "buildings": {"House": {"model": "house", "palette": "stone"}, ...},
//                                "units": {"Farmer": {"model": "figure", "palette": "peasant"}, ...},
//                                "mounts": {"Horse": {"model": "steed", "palette": "horse_bay"}, ...}}
// The game loads the shipped folder once; the content compiler checks the same files with Check.
class ModelCatalogue {
 public:
  struct Look {
    std::string model;
    std::string palette;
  };

  // Reads every file of the folder; problems go to `errors`, naming the file and the entry.
  void LoadFolder(const std::string& folder, std::vector<std::string>& errors);

  // The shipped catalogue, read from the folder set by SetFolder on first use (problems logged).
  static const ModelCatalogue& Shipped();
  static void SetFolder(std::string folder);

  const Model* FindModel(const std::string& name) const;
  // The palette's colour for each of the model's slots in slot order (a slot it does not name is
  // grey); nullptr for an unknown palette.
  const std::vector<Color>* PaletteFor(const Model& model, const std::string& palette) const;
  // The model's slots that the palette's "glow" list names (bit i: slot i).
  std::uint32_t EmissiveFor(const Model& model, const std::string& palette) const;
  const Look* BuildingLook(const std::string& type) const;
  const Look* UnitLook(const std::string& kind) const;
  const Look* MountLook(const std::string& kind) const;
  bool HasPalette(const std::string& name) const { return palettes_.count(name) > 0; }

  // What the compiler checks beyond the files' own form: every named building type and unit kind has a
  // look, its model and palette exist, the palette paints every slot of the model, and the model keeps
  // to the triangle budget (64 for a unit, 400 for a building). Names that are no type or kind are errors.
  void Check(const std::vector<std::string>& buildingTypes, const std::vector<std::string>& unitKinds,
             std::vector<std::string>& errors) const;
  // The same with the mount kinds (a mount keeps to a unit's budget).
  void Check(const std::vector<std::string>& buildingTypes, const std::vector<std::string>& unitKinds,
             const std::vector<std::string>& mountKinds, std::vector<std::string>& errors) const;

  static constexpr int unitTriangleBudget = 64;
  static constexpr int buildingTriangleBudget = 400;

 private:
  void LoadKinds(const std::string& file, std::vector<std::string>& errors);

  std::map<std::string, std::unique_ptr<Model>> models_;
  std::map<std::string, std::map<std::string, Color>> palettes_;
  std::map<std::string, std::set<std::string>> glowing_;
  std::map<std::string, Look> buildings_;
  std::map<std::string, Look> units_;
  std::map<std::string, Look> mounts_;
  std::string kindsFile_;
  mutable std::map<std::pair<const Model*, std::string>, std::vector<Color>> resolved_;
};

}  // namespace engine
