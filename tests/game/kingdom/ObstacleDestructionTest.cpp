#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/kingdom/ObstacleDestruction.h"

namespace {

using engine::GameObject;

engine::BoxCollider* Box(const std::string& name, const std::string& tag, bool trigger) {
  GameObject* object = GameObject::Create(name);
  object->SetTag(tag);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->size = {4, 2, 4};
  box->isTrigger = trigger;
  return box;
}

// A building's ground trigger clears the obstacles under it while the building is new, then stops
// looking; given out again (its object switched on), it looks again.
TEST(ObstacleDestructionTest,
     TheGroundTriggerClearsObstaclesThenSwitchesItselfOffUntilTheBuildingIsUsedAgain) {
  engine::Engine engine;
  engine.SetFrameStep(0.02);
  engine::BoxCollider* rock = Box("Rock", "Object_Obstacle", false);
  engine::BoxCollider* wall = Box("Wall", "Untagged", false);
  engine::BoxCollider* ground = Box("PlacementBounds", "Untagged", true);
  ground->gameObject()->AddComponent<ObstacleDestruction>();
  engine.RunFrames(3);
  EXPECT_FALSE(rock->gameObject()->activeSelf()) << "the obstacle under the new building goes";
  EXPECT_TRUE(wall->gameObject()->activeSelf()) << "what is no obstacle stays";
  EXPECT_TRUE(ground->enabled());
  engine.RunSeconds(1.1);
  EXPECT_FALSE(ground->enabled()) << "a standing building's trigger stops looking";

  rock->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_TRUE(rock->gameObject()->activeSelf()) << "nothing is tested while it is off";
  ground->gameObject()->SetActive(false);  // back in the pool, then given out again
  ground->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_TRUE(ground->enabled());
  EXPECT_FALSE(rock->gameObject()->activeSelf()) << "given out again, it clears what lies under it";
}

}  // namespace
