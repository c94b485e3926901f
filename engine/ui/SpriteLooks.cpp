/*
 * Maps sprite names to flat colours and shapes, read from the JSON files of one folder into a
 * table shared by the whole program. Find reads the shipped folder at its first call unless Load
 * has already been given a folder. Load empties the table and then fills it file by file.
 */
#include "engine/ui/SpriteLooks.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// An unknown shape is logged and becomes a rectangle, so the sprite keeps its colour and the rest
// of its file is still read.
SpriteShape ShapeNamed(const std::string& name, const std::string& where) {
  if (name == "Rectangle") return SpriteShape::Rectangle;
  if (name == "RoundedRectangle") return SpriteShape::RoundedRectangle;
  if (name == "Circle") return SpriteShape::Circle;
  Log::Error("{}: no sprite shape '{}' (Rectangle, RoundedRectangle or Circle)", where, name);
  return SpriteShape::Rectangle;
}

}  // namespace

// Built at first use, so it exists whenever it is asked for, even during static initialisation.
// The transparent comparison lets Find search by string_view without making a string.
std::map<std::string, SpriteLooks::Look, std::less<>>& SpriteLooks::Table() {
  static std::map<std::string, Look, std::less<>> table;
  return table;
}

bool& SpriteLooks::Loaded() {
  static bool loaded = false;
  return loaded;
}

void SpriteLooks::Add(std::string name, Look look) { Table()[std::move(name)] = look; }

void SpriteLooks::Load(const std::string& folder) {
  Table().clear();
  // Set before the folder is checked: a named folder that does not exist leaves the table empty
  // and still counts as loaded, so Find does not turn to the shipped one.
  Loaded() = !folder.empty();
  if (folder.empty()) return;
  std::error_code error;
  // With the error code, a missing folder gives false instead of an exception.
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = entry.path().string();
    // One try per file: bad JSON or a missing "sprites" or "name" ends that file, but the sprites
    // already stored from it stay and the next file is read.
    try {
      std::ifstream in(file);
      const nlohmann::json document = nlohmann::json::parse(in);
      for (const nlohmann::json& sprite : document.at("sprites")) {
        const std::string name = sprite.at("name").get<std::string>();
        Look look;
        if (sprite.contains("color")) {
          const auto colour = Color::FromHex(sprite["color"].get<std::string>());
          if (colour)
            look.color = *colour;
          else
            Log::Error("{}: sprite '{}' has no colour \"#rrggbb\"", file, name);
        }
        if (sprite.contains("shape")) look.shape = ShapeNamed(sprite["shape"].get<std::string>(), file);
        look.cornerRadius = sprite.value("cornerRadius", 0.0f);
        // A name met again replaces the earlier look whole; fields are not merged.
        Table()[name] = look;
      }
    } catch (const std::exception& e) {
      Log::Error("the sprite descriptions {} could not be read: {}", file, e.what());
    }
  }
}

SpriteLooks::Look SpriteLooks::Find(std::string_view sprite) {
  if (!Loaded()) {
    const std::string share = AssetStore::ShareDirectory();
    Load(share.empty() ? std::string("sprites") : (std::filesystem::path(share) / "sprites").string());
    Loaded() = true;
  }
  const auto& table = Table();
  auto it = table.find(sprite);
  return it == table.end() ? Look{} : it->second;
}

}  // namespace engine
