#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetOperation.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// One asset of the catalogue: where it comes from, and, while something holds a reference on it,
// its live load and what was loaded.
struct AssetEntry {
  enum class Source { TemplateFile, TemplateDocument, TemplateObject, SpriteImage, SpriteValue };

  std::string address;
  // Further keys it answers to (reference keys).
  std::vector<std::string> keys;
  AssetKind kind = AssetKind::GameObject;
  Source source = Source::TemplateFile;
  // TemplateFile, SpriteImage: the file.
  std::string path;
  // TemplateDocument: the object tree.
  nlohmann::json document;
  // TemplateObject: an object someone else owns (tests register their own).
  Ref<GameObject> registeredObject;
  // SpriteValue.
  Sprite spriteValue;

  // While loaded: the shared load, and the template or sprite it produced.
  std::shared_ptr<AssetOperation> load;
  Ref<GameObject> loadedObject;
  bool ownsLoadedObject = false;
  std::shared_ptr<Sprite> loadedSprite;
  // How many times it was read from its source.
  int loadCount = 0;
};

}  // namespace engine
