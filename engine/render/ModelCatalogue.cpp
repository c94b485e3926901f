/*
 * Loads models and their looks from a folder of JSON files and answers lookups by name. Shipped
 * loads on demand: LoadFolder reads the model files first, then LoadKinds fills the palettes, glow
 * lists and looks. Loading skips a bad entry, adds a message to the error list and goes on with
 * the rest. Looks refer to models and palettes by name, and Check is what tests those links. The
 * catalogue owns what its lookups return, so those pointers end with it.
 */
#include "engine/render/ModelCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ModelBuilder.h"

namespace engine {

namespace {

std::string folderSetting;

// On false, one error has been added and `out` holds nothing to use.
bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::vector<std::string>& errors) {
  std::ifstream in(path);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot be read", path.string()));
    return false;
  }
  try {
    out = nlohmann::json::parse(in);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back(fmt::format("{}: not JSON: {}", path.string(), e.what()));
    return false;
  }
}

}  // namespace

// Only records the folder; the next call of Shipped does the loading.
void ModelCatalogue::SetFolder(std::string folder) { folderSetting = std::move(folder); }

// Loads on the first call and again whenever the folder setting differs from the one last loaded.
// A reload deletes the old catalogue, so pointers and references taken from it must not be kept
// across a change of folder.
const ModelCatalogue& ModelCatalogue::Shipped() {
  static ModelCatalogue* shipped = nullptr;
  static std::string loadedFrom;
  if (!shipped || loadedFrom != folderSetting) {
    delete shipped;
    shipped = new ModelCatalogue;
    loadedFrom = folderSetting;
    std::vector<std::string> errors;
    // With no folder set the catalogue stays empty, and that is no error.
    if (!folderSetting.empty()) shipped->LoadFolder(folderSetting, errors);
    for (const std::string& error : errors) Log::Error("models: {}", error);
  }
  return *shipped;
}

void ModelCatalogue::LoadFolder(const std::string& folder, std::vector<std::string>& errors) {
  std::error_code failed;
  std::vector<std::filesystem::path> files;
  // Given an error code, opening a folder that cannot be read yields no entries and sets `failed`
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (failed) {
    errors.push_back(fmt::format("{}: the models folder cannot be read: {}", folder, failed.message()));
    return;
  }
  // Directory order is unspecified. Sorting fixes which of two models with one name wins: if
  // a.json and b.json both define it, a.json's stays and b.json's is reported.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    if (path.filename() == "kinds.json") continue;
    nlohmann::json document;
    if (!ReadJson(path, document, errors)) continue;
    if (!document.is_object() || !document.contains("models") || !document["models"].is_object()) {
      errors.push_back(
          fmt::format("{}: expected {{\"models\": {{\"name\": {{\"parts\": [...]}}}}}}", path.string()));
      continue;
    }
    for (const auto& [name, description] : document["models"].items()) {
      const std::string where = fmt::format("{}: model '{}'", path.string(), name);
      if (models_.count(name)) {
        errors.push_back(fmt::format("{}: a model of that name is already defined", where));
        continue;
      }
      Model model = ModelBuilder::Build(name, description, where, errors);
      // A description with errors comes back without corners and is not stored, so a later file
      // may still define that name.
      if (!model.vertices.empty()) models_[name] = std::make_unique<Model>(std::move(model));
    }
  }
  const auto kinds = std::filesystem::path(folder) / "kinds.json";
  if (std::filesystem::exists(kinds)) LoadKinds(kinds.string(), errors);
}

void ModelCatalogue::LoadKinds(const std::string& file, std::vector<std::string>& errors) {
  // Set before reading, so Check can name the file even when it fails to load.
  kindsFile_ = file;
  nlohmann::json document;
  if (!ReadJson(file, document, errors)) return;
  if (!document.is_object()) {
    errors.push_back(
        fmt::format("{}: expected an object with \"palettes\", \"buildings\" and \"units\"", file));
    return;
  }
  // Kept in a local because items() refers to the object it walks, and value() returns a
  // temporary. A missing key gives an empty object and the loop does nothing.
  const nlohmann::json palettes = document.value("palettes", nlohmann::json::object());
  for (const auto& [name, slots] : palettes.items()) {
    if (!slots.is_object()) {
      errors.push_back(fmt::format("{}: palette '{}': expected {{\"slot\": \"#rrggbb\", ...}}", file, name));
      continue;
    }
    // Made before its slots are read, so a palette whose colours are all bad still exists by name.
    auto& palette = palettes_[name];
    for (const auto& [slot, value] : slots.items()) {
      // This key is reserved: it holds a list such as ["window"], so a slot called "glow" cannot
      // be given a colour.
      if (slot == "glow") {
        // The slots drawn at their full colour whatever the light.
        if (!value.is_array()) {
          errors.push_back(fmt::format("{}: palette '{}': \"glow\" lists slot names", file, name));
          continue;
        }
        for (const auto& glowing : value)
          if (glowing.is_string()) glowing_[name].insert(glowing.get<std::string>());
        continue;
      }
      // Empty both for a value that is not text and for text FromHex turns down; either way the
      // slot is left without a colour.
      const auto colour = value.is_string() ? Color::FromHex(value.get<std::string>()) : std::nullopt;
      if (!colour) {
        errors.push_back(
            fmt::format("{}: palette '{}' slot '{}': bad colour {} (\"#rrggbb\" or \"#rrggbbaa\")", file,
                        name, slot, value.dump()));
        continue;
      }
      palette[slot] = *colour;
    }
  }
  // The three groups share one form and differ only in the map they fill. The model and palette
  // names are stored unchecked.
  for (const auto& [group, into] :
       {std::pair{"buildings", &buildings_}, std::pair{"units", &units_}, std::pair{"mounts", &mounts_}}) {
    const nlohmann::json looks = document.value(group, nlohmann::json::object());
    for (const auto& [name, look] : looks.items()) {
      if (!look.is_object() || !look.contains("model") || !look["model"].is_string() ||
          !look.contains("palette") || !look["palette"].is_string()) {
        errors.push_back(
            fmt::format("{}: {} '{}': expected {{\"model\": name, \"palette\": name}}", file, group, name));
        continue;
      }
      (*into)[name] = Look{look["model"].get<std::string>(), look["palette"].get<std::string>()};
    }
  }
}

const Model* ModelCatalogue::FindModel(const std::string& name) const {
  const auto found = models_.find(name);
  return found == models_.end() ? nullptr : found->second.get();
}

// Gives one colour per slot, in the model's slot order, so a corner's slot number indexes the
// list. The result is cached under the model's address and the palette name, so the model's slots
// must not change after the first call.
const std::vector<Color>* ModelCatalogue::PaletteFor(const Model& model, const std::string& palette) const {
  const auto key = std::make_pair(&model, palette);
  if (const auto done = resolved_.find(key); done != resolved_.end()) return &done->second;
  const auto found = palettes_.find(palette);
  // An unknown palette gives nullptr and is not cached, while a slot missing from a known palette
  // is painted grey below.
  if (found == palettes_.end()) return nullptr;
  std::vector<Color> colours;
  for (const std::string& slot : model.slots) {
    const auto colour = found->second.find(slot);
    colours.push_back(colour == found->second.end() ? Color{0.6f, 0.6f, 0.6f, 1.0f} : colour->second);
  }
  return &(resolved_[key] = std::move(colours));
}

// Bit i stands for slot i: with slots {wall, window, roof} and window glowing, the mask is 2. A
// palette without a glow list gives 0.
std::uint32_t ModelCatalogue::EmissiveFor(const Model& model, const std::string& palette) const {
  const auto found = glowing_.find(palette);
  if (found == glowing_.end()) return 0;
  std::uint32_t mask = 0;
  // Stops at 32 because the mask has 32 bits and a longer shift is undefined.
  for (std::size_t i = 0; i < model.slots.size() && i < 32; ++i)
    if (found->second.count(model.slots[i])) mask |= 1u << i;
  return mask;
}

// This and the two lookups after it return nullptr for a name that has no valid look in the kinds
// file.
const ModelCatalogue::Look* ModelCatalogue::BuildingLook(const std::string& type) const {
  const auto found = buildings_.find(type);
  return found == buildings_.end() ? nullptr : &found->second;
}

const ModelCatalogue::Look* ModelCatalogue::UnitLook(const std::string& kind) const {
  const auto found = units_.find(kind);
  return found == units_.end() ? nullptr : &found->second;
}

const ModelCatalogue::Look* ModelCatalogue::MountLook(const std::string& kind) const {
  const auto found = mounts_.find(kind);
  return found == mounts_.end() ? nullptr : &found->second;
}

// Passes an empty mount list, so each look under "mounts" is reported as naming no mount kind; a
// caller with mounts needs the other overload.
void ModelCatalogue::Check(const std::vector<std::string>& buildingTypes,
                           const std::vector<std::string>& unitKinds,
                           std::vector<std::string>& errors) const {
  Check(buildingTypes, unitKinds, {}, errors);
}

// Compares both ways: each expected member must have a look, and each look must name an expected
// member, a loaded model and a palette that colours all its slots. It only adds messages, so one
// run reports problems across all groups.
void ModelCatalogue::Check(const std::vector<std::string>& buildingTypes,
                           const std::vector<std::string>& unitKinds,
                           const std::vector<std::string>& mountKinds,
                           std::vector<std::string>& errors) const {
  const std::string file = kindsFile_.empty() ? "kinds.json" : kindsFile_;
  struct Group {
    const char* name;
    const char* member;
    const std::vector<std::string>& members;
    const std::map<std::string, Look>& looks;
    int budget;
  };
  // Mounts are held to the units' triangle budget.
  for (const Group& group : {Group{"buildings", "building type", buildingTypes, buildings_, buildingTriangleBudget},
                             Group{"units", "unit kind", unitKinds, units_, unitTriangleBudget},
                             Group{"mounts", "mount kind", mountKinds, mounts_, unitTriangleBudget}}) {
    for (const std::string& member : group.members)
      if (!group.looks.count(member))
        errors.push_back(fmt::format("{}: {} '{}': no model given", file, group.name, member));
    for (const auto& [name, look] : group.looks) {
      const std::string where = fmt::format("{}: {} '{}'", file, group.name, name);
      if (std::find(group.members.begin(), group.members.end(), name) == group.members.end()) {
        errors.push_back(fmt::format("{}: no {} of that name", where, group.member));
        continue;
      }
      const Model* model = FindModel(look.model);
      if (!model) {
        errors.push_back(fmt::format("{}: no model named '{}'", where, look.model));
        continue;
      }
      // Counts the full-detail model, not its far version. Going over the budget does not end the
      // entry's checks; its palette is still tested.
      if (model->triangleCount() > group.budget)
        errors.push_back(fmt::format("{}: model '{}' has {} triangles; at most {}", where, look.model,
                                     model->triangleCount(), group.budget));
      const auto palette = palettes_.find(look.palette);
      if (palette == palettes_.end()) {
        errors.push_back(fmt::format("{}: no palette named '{}'", where, look.palette));
        continue;
      }
      // Reports the slots that PaletteFor would otherwise fill with grey.
      for (const std::string& slot : model->slots)
        if (!palette->second.count(slot))
          errors.push_back(fmt::format("{}: palette '{}' has no colour for slot '{}' of model '{}'", where,
                                       look.palette, slot, look.model));
    }
  }
}

}  // namespace engine
