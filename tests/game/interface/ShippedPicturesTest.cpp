// Every picture the first map can show has a look in content/sprites: a sprite without one draws as a
// plain white square. The pictures are those the layouts give their images, the reward icons of the
// objectives' advice and the rewards of the kingdom's events, as the shipped scene sets them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/interface/UIController.h"
#include "game/kingdom/EventRewardKind.h"
#include "game/kingdom/InGameEventManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(THORNVALE_SOURCE_DIR) / "content";

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::set<std::string> DescribedSprites() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(kContent / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    const json document = Read(entry.path());
    for (const json& sprite : document.at("sprites")) names.insert(sprite.at("name").get<std::string>());
  }
  return names;
}

// Every "sprite" value anywhere in the document.
void CollectSprites(const json& node, const std::string& file, std::vector<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "sprite" && it->is_string()) out.push_back(file + ": " + it->get<std::string>());
      CollectSprites(*it, file, out);
    }
  } else if (node.is_array()) {
    for (const json& item : node) CollectSprites(item, file, out);
  }
}

// The fields the first map's scene gives the component of that type, read onto `target` as the scene
// reader does (references to other objects are left out: only names and values matter here).
void ApplySceneFields(engine::Component& target, const std::string& type) {
  const engine::ComponentType* componentType = engine::ComponentType::Find(type);
  ASSERT_NE(componentType, nullptr) << type;
  bool found = false;
  std::function<void(const json&)> visit = [&](const json& node) {
    if (node.is_object()) {
      if (node.value("type", "") == type && node.contains("fields")) {
        found = true;
        engine::FieldReadContext context;
        for (auto it = node["fields"].begin(); it != node["fields"].end(); ++it) {
          if (it->is_object() && it->contains("$ref")) continue;
          const engine::FieldBinding* field = componentType->FindField(it.key());
          ASSERT_NE(field, nullptr) << type << "." << it.key();
          field->Read(target, *it, context);
        }
      }
      for (const auto& item : node) visit(item);
    } else if (node.is_array()) {
      for (const json& item : node) visit(item);
    }
  };
  visit(Read(kContent / "scenes" / "MainScene1.json"));
  EXPECT_TRUE(found) << "MainScene1 has no " << type;
}

TEST(ShippedPicturesTest, EveryPictureOfTheFirstMapHasALook) {
  const std::set<std::string> described = DescribedSprites();
  ASSERT_FALSE(described.empty());
  std::vector<std::string> pictures;  // "where: sprite"

  for (const auto& entry : fs::directory_iterator(kContent / "ui"))
    if (entry.path().extension() == ".json") CollectSprites(Read(entry.path()), entry.path().filename(), pictures);
  CollectSprites(Read(kContent / "scenes" / "MainScene1.json"), "MainScene1.json", pictures);

  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);  // nothing wakes: the components only hold the scene's values
  auto* image = engine::GameObject::Create("Icon", holder->transform())->AddComponent<engine::Image>();

  // The objectives' advice: every reward code the icons know, and one they do not (food).
  auto* ui = holder->AddComponent<UIController>();
  ApplySceneFields(*ui, "UIController");
  ui->rewardIcon1 = image;
  for (int code = 1; code <= 10; ++code) {
    image->sprite.clear();
    ui->ShowObjective("OBJ", "1", "", "", code, 1, 1);
    pictures.push_back("objective reward " + std::to_string(code) + ": " + image->sprite);
  }

  // The kingdom's events: every reward kind.
  auto* events = holder->AddComponent<InGameEventManager>();
  ApplySceneFields(*events, "InGameEventManager");
  for (int kind = 1; kind <= EventRewardKind::Count; ++kind) {
    image->sprite.clear();
    events->RewardImages(image, kind);
    pictures.push_back("event reward " + std::to_string(kind) + ": " + image->sprite);
  }

  std::vector<std::string> undescribed;
  for (const std::string& picture : pictures) {
    const std::string sprite = picture.substr(picture.rfind(": ") + 2);
    if (!described.count(sprite)) undescribed.push_back(picture);
  }
  EXPECT_TRUE(undescribed.empty()) << ::testing::PrintToString(undescribed);
  EXPECT_GT(pictures.size(), 100u);
}

}  // namespace
