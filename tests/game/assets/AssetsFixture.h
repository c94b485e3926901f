#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Core.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"

namespace assets_test {

// A fresh engine reading the shipped catalogue, with a small template "Crate" (also under the
// reference key "crate-key") registered in its store.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine = std::make_unique<engine::Engine>();
    store().RegisterTemplate("Crate", {{"name", "Crate"}, {"children", {{{"name", "Lid"}}}}}, {"crate-key"});
  }
  void TearDown() override { engine.reset(); }

  static engine::AssetStore& store() { return engine::AssetStore::Current(); }

  // A pool and its spawner on one object, as the game's pools sit.
  struct Rig {
    engine::GameObject* object;
    AssetSpawner* spawner;
    PoolingSystem* pool;
  };
  static Rig MakeRig(const char* name = "Pools") {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* spawner = object->AddComponent<AssetSpawner>();
    auto* pool = object->AddComponent<PoolingSystem>();
    pool->assetSpawner = spawner;
    return {object, spawner, pool};
  }

  std::unique_ptr<engine::Engine> engine;
};

}  // namespace assets_test
