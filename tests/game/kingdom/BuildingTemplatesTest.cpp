/*
 * Checks that the shipped building assets agree with each other: the pool's templates, the
 * Buildings and Language tables, the model catalogue, the placement previews and the minimap
 * icons. SetUp loads the pools' layout into a scene of its own and opens the game data beside it.
 * The first test loads the templates through the spawner, compares them one by one with their rows
 * and looks, and then does the same for the previews they refer to. Loads finish over later
 * frames, so results are read only after the engine has run some.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Transform.h"
#include "engine/data/Database.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/data/tables/Buildings.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/ObstacleDestruction.h"
#include "game/kingdom/PlacementCollisionDetection.h"
#include "game/kingdom/PlinthPrefab.h"
#include "game/kingdom/PlinthType.h"

namespace {

using engine::GameObject;

// The shipped building templates as the game reaches them: the buildings' pool of the first map's
// scene, its spawner asked for each kind id as the placement preview asks, against the shipped game data
// and looks.
class BuildingTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The share directory and the model folder are set before the engine starts and the scene is
    // read, since the scene's content is looked up there.
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine::ModelCatalogue::SetFolder(std::string(THORNVALE_SHARE_DIR) + "/models");
    engine = std::make_unique<engine::Engine>();
    ASSERT_TRUE(gameData.OpenFile(std::string(THORNVALE_SHARE_DIR) + "/databases/GameData.sqlite", true))
        << gameData.LastError();
    // The scene has no file in the build list; its loader reads the pools' layout when LoadScene
    // is given the index returned here.
    const int index = engine::SceneManager::AddToBuildSettings(
        {"Pools", "", [](engine::Scene scene) {
           const auto document =
               engine::SceneReader::ReadFile(std::string(THORNVALE_SHARE_DIR) + "/ui/BuildingPools.json");
           engine::SceneReader::ReadScene(document, scene, "BuildingPools.json");
         }});
    engine::SceneManager::LoadScene(index);
    engine->RunFrames(1);
  }
  // Members are destroyed in reverse order, which would close gameData before the engine. The
  // reset makes the engine and its scene go first.
  void TearDown() override { engine.reset(); }

  // Gives null both when no object has that name and when the object has no pool, so the tests
  // assert on the result before using it.
  static PoolingSystem* PoolOn(const char* object) {
    GameObject* found = GameObject::Find(object);
    return found ? found->GetComponent<PoolingSystem>() : nullptr;
  }

  std::unique_ptr<engine::Engine> engine;
  engine::Database gameData;
};

TEST_F(BuildingTemplatesTest, EveryKindLoadsItsTemplateWithWhatTheRegistryReads) {
  engine::LogCapture log;
  PoolingSystem* prefabs = PoolOn("BuildingPrefabs");
  ASSERT_NE(prefabs, nullptr);
  AssetSpawner* spawner = prefabs->GetAssetSpawner();
  ASSERT_NE(spawner, nullptr);
  // The spawner is asked by raw kind id, so its list must reach LastKind, with the ids below
  // FirstKind counted too: hence the + 1.
  ASSERT_EQ(spawner->_assetReferences.size(), static_cast<std::size_t>(BuildingKind::LastKind + 1));

  // Ordered by kind id. The two loops over this map below go through it in the same order, which
  // is what pairs a building with its preview.
  std::map<int, GameObject*> loaded;
  for (int kind = BuildingKind::FirstKind; kind <= BuildingKind::LastKind; ++kind) {
    const std::string type(BuildingTypeName(BuildingKind::GetBuildingType(kind)));
    // The callback may come in a later frame, so it keeps its own copy of the kind. A kind that
    // never calls back leaves no entry, and the size check after the frames have run finds that.
    spawner->JustLoadAssetGameObject(kind, type, [&loaded, kind](GameObject* t) { loaded[kind] = t; });
  }
  engine->RunFrames(2);
  ASSERT_EQ(loaded.size(), static_cast<std::size_t>(BuildingTypeCount));

  // Holds the handles while the loads run; the results are read after the next frames.
  std::vector<engine::AsyncOperationHandle<GameObject>> previews;
  for (const auto& [kind, building] : loaded) {
    const BuildingType typeValue = BuildingKind::GetBuildingType(kind);
    const std::string type(BuildingTypeName(typeValue));
    SCOPED_TRACE(type + " (kind " + std::to_string(kind) + ")");
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->name(), type);
    EXPECT_TRUE(building->CompareTag("Building"));
    // The pool keeps it under its type name: the registry rebuilds saved buildings by that name.
    EXPECT_EQ(prefabs->KeptTemplate(type), building);

    // The table is searched by name key and the row's Id compared with the kind, so the
    // enumeration, the table and the template must all mean the same building.
    const auto rows = gameData.Query<SQL::Tablas::Buildings>("SELECT * FROM Buildings WHERE Name = ?",
                                                             BuildingNameKey(typeValue));
    ASSERT_EQ(rows.size(), 1u);
    const SQL::Tablas::Buildings& base = rows.front();
    EXPECT_EQ(base.Id, kind);

    auto* stats = building->GetComponent<BuildingStats>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->buldingKind, kind);
    EXPECT_EQ(stats->Name(), BuildingNameKey(typeValue));
    // A template carries the table's base values at level 1. Comparing them as one list shows all
    // nine numbers when one differs.
    const BuildingLedger& l = stats->ledger;
    EXPECT_EQ(
        std::vector<int>({l.food, l.wood, l.stone, l.iron, l.gold, l.faith, l.housing, l.storage, l.level}),
        std::vector<int>({base.Food, base.Wood, base.Stone, base.Iron, base.Gold, base.Faith, base.Housing,
                          base.Storage, 1}));

    // The footprint: a solid box on the root (what placement and the preview collide with), and the
    // ground trigger that clears the obstacles it covers.
    auto* footprint = building->GetComponent<engine::BoxCollider>();
    ASSERT_NE(footprint, nullptr);
    EXPECT_FALSE(footprint->isTrigger);
    EXPECT_GT(footprint->size.x, 0.0f);
    EXPECT_GT(footprint->size.y, 0.0f);
    EXPECT_GT(footprint->size.z, 0.0f);
    EXPECT_NE(building->GetComponentInChildren<ObstacleDestruction>(true), nullptr);

    // A decoration is exactly a building without an entrance, and nobody can work or live there.
    EXPECT_EQ(stats->isDecoration, !stats->entrance);
    if (stats->entrance) {
      EXPECT_EQ(stats->entrance->gameObject()->name(), "Entrance");
      EXPECT_EQ(stats->entrance->parent(), building->transform());
      const engine::Vector3 door = stats->entrance->localPosition();
      // The door must lie beyond half the box on at least one axis, measured from the root. For a
      // box 4 wide and 6 deep, that is more than 2 away in x or more than 3 in z, on either side.
      EXPECT_TRUE(std::abs(door.x) > footprint->size.x / 2 || std::abs(door.z) > footprint->size.z / 2)
          << "the door is inside the footprint";
    } else {
      EXPECT_EQ(base.Users + base.Housing + base.Storage, 0);
      EXPECT_EQ(std::vector<int>({l.food, l.wood, l.stone, l.iron, l.gold, l.faith}), std::vector<int>(6, 0));
    }
    ASSERT_TRUE(stats->ResourceGatheringIconPosition);
    // The icon's place has to be higher than the box is tall, or the icon would sit inside the
    // building.
    EXPECT_GT(stats->ResourceGatheringIconPosition->localPosition().y, footprint->size.y);
    ASSERT_TRUE(stats->BuildingResourceGatheringLocationController);
    EXPECT_EQ(stats->BuildingResourceGatheringLocationController->gameObject()->name(), "Model")
        << "the link is on the renderer that tells it when the building is in view";

    // Drawn with the type's look.
    auto* renderer = building->GetComponentInChildren<engine::MeshRenderer>(true);
    const auto* look = engine::ModelCatalogue::Shipped().BuildingLook(type);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(renderer->model, look->model);
    EXPECT_EQ(renderer->palette, look->palette);

    // Its placement descriptor and preview.
    auto* plinth = building->GetComponent<PlinthPrefab>();
    ASSERT_NE(plinth, nullptr);
    EXPECT_EQ(plinth->Name, type);
    ASSERT_NE(plinth->Type, nullptr);
    // Types with "Road" in their name share one plinth type, "Road"; the others have one named
    // after themselves, as "Farm" does.
    EXPECT_EQ(plinth->Type->Name, type.find("Road") != std::string::npos ? "Road" : type);
    EXPECT_NE(plinth->Condition, nullptr);
    // Started in map order, so the n-th handle belongs to the n-th building.
    previews.push_back(engine::Addressables::LoadAssetAsync<GameObject>(plinth->PreviewReference));
  }
  engine->RunFrames(2);
  int index = 0;
  for (const auto& [kind, building] : loaded) {
    SCOPED_TRACE(building->name() + "Preview");
    GameObject* preview = previews[static_cast<std::size_t>(index++)].Result();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), building->name() + "Preview");
    EXPECT_NE(preview->GetComponent<PlacementCollisionDetection>(), nullptr);
    auto* stats = building->GetComponent<BuildingStats>();
    // The door particles follow the preview's last child: the entrance's place.
    const engine::Transform* last = preview->transform()->GetChild(preview->transform()->childCount() - 1);
    // A decoration has no entrance to mark, so its preview ends with the model itself.
    if (stats->entrance)
      EXPECT_EQ(last->localPosition(), stats->entrance->localPosition());
    else
      EXPECT_EQ(last->gameObject()->name(), "Model");
  }
  // The capture began with the test, so this covers the loading of templates and previews, but not
  // the scene load in SetUp.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The minimap icons are taken from their pool by the English display name of the building's name key.
TEST_F(BuildingTemplatesTest, EveryKindHasAMinimapIconUnderItsEnglishName) {
  PoolingSystem* icons = PoolOn("BuildingIcons");
  ASSERT_NE(icons, nullptr);
  // Icons are not given back between rounds, so a pointer that comes twice means two kinds share
  // one icon. The stored name tells which kind had it first.
  std::map<GameObject*, std::string> seen;
  for (int i = 0; i < BuildingTypeCount; ++i) {
    const auto type = static_cast<BuildingType>(i);
    const auto english =
        gameData.QueryValue<std::string>("SELECT English FROM Language WHERE Id = ?", BuildingNameKey(type));
    // A name key without a Language row stops the test here, before the empty value is read.
    ASSERT_TRUE(english) << BuildingNameKey(type);
    SCOPED_TRACE(*english);
    GameObject* icon = icons->InstantiateAPS(*english, {1, 0, 2}, engine::Quaternion::identity());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_EQ(icon->transform()->position(), engine::Vector3(1, 0, 2));
    EXPECT_TRUE(seen.emplace(icon, *english).second) << "the same icon as " << seen[icon];
  }
}

}  // namespace
