/*
 * Checks the shipped templates as they load from the catalogue and by resource path: object
 * counts, expected children, components, and a part that starts switched off. Address and
 * reference key must lead to the same load, and a log capture spans the loop so that an error or
 * warning from any of the templates fails the test.
 */
#include <string>

#include "AssetsFixture.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Light.h"

namespace {

using assets_test::AssetsTest;
using engine::GameObject;

using ShippedTemplatesTest = AssetsTest;

int CountObjects(const GameObject* root) {
  int count = 0;
  root->VisitSubtree(true, [&](const GameObject*) {
    ++count;
    return true;
  });
  return count;
}

// Every catalogued template reads without a problem, by address and by reference key, with the
// tree and components the game's pools and placement rely on.
TEST_F(ShippedTemplatesTest, CatalogueServesEachTemplateByAddressAndKey) {
  struct Case {
    const char* address;
    const char* key;
    int objects;
    const char* child;
  };
  engine::LogCapture log;
  for (const Case& c : {Case{"House", "5d0c8f3e2a9b4c71", 12, "Entrance"},
                        Case{"Farmer", "a41e7b2c90d35f68", 15, "Body/Hips/Spine/Head"},
                        Case{"wood", "c3f95a1d6e2b0847", 4, "Icon"}}) {
    SCOPED_TRACE(c.address);
    auto byAddress = engine::Addressables::LoadAssetAsync<GameObject>(c.address);
    auto byKey = engine::Addressables::LoadAssetAsync<GameObject>(engine::AssetReference{c.key});
    // Handles compare equal when they stand for the same load, so the key and the address lead to
    // one template, not two.
    EXPECT_TRUE(byAddress == byKey);
    engine->Tick();
    GameObject* loaded = byAddress.Result();
    // A fatal check, as the lines below dereference the result; it ends the whole test, leaving
    // later cases unrun.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), c.address);
    EXPECT_EQ(CountObjects(loaded), c.objects);
    EXPECT_NE(loaded->transform()->Find(c.child), nullptr);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.Text();

  // Loaded in the loop above, so the result is there at once, with no tick in between.
  GameObject* house = engine::Addressables::LoadAssetAsync<GameObject>("House").Result();
  ASSERT_NE(house, nullptr);
  EXPECT_NE(house->GetComponent<engine::AudioSource>(), nullptr);
  EXPECT_NE(house->transform()->Find("Model/Lantern")->gameObject()->GetComponent<engine::Light>(), nullptr);
  EXPECT_FALSE(house->transform()->Find("ConstructionSite")->gameObject()->activeSelf());
}

TEST_F(ShippedTemplatesTest, PathLoaderFindsTemplatesUnderPrefabs) {
  GameObject* house = engine::Resources::Load<GameObject>("Prefabs/Buildings/House");
  ASSERT_NE(house, nullptr);
  EXPECT_TRUE(house->isTemplate());
  // A second load of the same path gives the same template object, not a new one.
  EXPECT_EQ(engine::Resources::Load<GameObject>("Prefabs/Buildings/House"), house);
  EXPECT_EQ(engine::Resources::Load<GameObject>("Prefabs/Buildings/Cathedral"), nullptr);
  EXPECT_EQ(engine::Resources::Load<engine::Sprite>("UI/Hammer_Icon"), nullptr);
}

}  // namespace
