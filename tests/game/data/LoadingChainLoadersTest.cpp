#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/LoadingChain.h"

namespace {

// The chain's loaders by name: a second registration of a name replaces the first (a controller that takes
// the hub twice loads once), a name nobody registered and a loader whose component is gone are not there.
TEST(LoadingChainLoaders, FindsTheLiveLoaderOfEachNameOnly) {
  engine::Engine engine;
  auto* citizens = engine::GameObject::Create("Citizens")->transform();
  auto* spells = engine::GameObject::Create("Spells")->transform();
  std::vector<std::string> ran;
  LoadingChain chain;
  chain.Register("citizens", citizens, [&] { ran.push_back("citizens, first"); });
  chain.Register("citizens", citizens, [&] { ran.push_back("citizens"); });
  chain.Register("spells", spells, [&] { ran.push_back("spells"); });

  EXPECT_TRUE(chain.RunIfThere("citizens"));
  EXPECT_TRUE(chain.RunIfThere("spells"));
  EXPECT_FALSE(chain.RunIfThere("mounts"));
  EXPECT_EQ(ran, (std::vector<std::string>{"citizens", "spells"}));

  engine::Object::Destroy(spells->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(chain.Find("spells"), nullptr);
  EXPECT_FALSE(chain.RunIfThere("spells"));
  EXPECT_NE(chain.Find("citizens"), nullptr);
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
