#include <gtest/gtest.h>

#include <vector>

#include "SiegeScene.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/Cannon.h"
#include "game/combat/CannonBall.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

class PlayerCannonTest : public combattest::SiegeScene {
 protected:
  // A ball resting at the origin, thrown by a cannon with a blast effect.
  CannonBall* Ball() {
    auto* cannonObject = engine::GameObject::Create("Camera");
    auto* cannon = cannonObject->AddComponent<Cannon>();
    auto* blast = engine::GameObject::Create("Blast");
    blast->SetActive(false);
    cannon->explosionParticles = engine::Ref<engine::GameObject>(blast);
    auto* object = engine::GameObject::Create("CannonBall_Rigidbody");
    object->SetActive(false);
    auto* ball = object->AddComponent<CannonBall>();
    ball->cannon = engine::Ref<Cannon>(cannon);
    object->SetActive(true);
    return ball;
  }
  CitizenStats* Listed(const engine::Vector3& at) {
    CitizenStats* citizen = Citizen(at);
    citizens->citizenList.emplace_back(citizen);
    return citizen;
  }
};

// An enemy exactly 4.1 from the ball is hit, one 4.2 away is not; a citizen 6.9 away is, one 7.1 away
// is not: 30 each, once.
TEST_F(PlayerCannonTest, TheBlastReachesEnemiesWithin4Point1AndCitizensWithin7) {
  EnemyStats* near = Enemy({4.1f, 0, 0}, 100);
  EnemyStats* far = Enemy({0, 0, 4.2f}, 100);
  CitizenStats* close = Listed({-6.9f, 0, 0});
  CitizenStats* away = Listed({0, 0, -7.1f});
  CannonBall* ball = Ball();
  ball->StartCoroutine(ball->Blast());
  engine.RunFrames(3);
  EXPECT_EQ(near->HP(), 70);
  EXPECT_EQ(far->HP(), 100);
  EXPECT_EQ(close->HP(), 70);
  EXPECT_EQ(away->HP(), 100);
  EXPECT_TRUE(ball->cannon->explosionParticles->activeInHierarchy());
  engine.RunSeconds(10.1);
  EXPECT_FALSE(ball->gameObject()->activeInHierarchy());
  EXPECT_FALSE(ball->cannon->explosionParticles->activeInHierarchy());
}

// 25 enemies and 10 citizens in reach take four frames, 11, 10, 10 and 4 units; enemies of 30 hit
// points die and leave the wave's list during the pass, and still every one of them is hit.
TEST_F(PlayerCannonTest, ThePassSpreadsOverFramesAndKillsMidPassSkipNobody) {
  std::vector<Character*> units;
  for (int i = 0; i < 25; ++i) units.push_back(Enemy({0.1f * i, 0, 0}, 30));
  for (int i = 0; i < 10; ++i) units.push_back(Listed({0, 0, 0.1f * i}));
  auto hitSoFar = [&] {
    int n = 0;
    for (Character* unit : units) n += unit->HP() < (unit->isEnemy ? 30 : 100) ? 1 : 0;
    return n;
  };
  CannonBall* ball = Ball();
  ball->StartCoroutine(ball->DamagePass());
  std::vector<int> perFrame{hitSoFar()};
  for (int frame = 0; frame < 4; ++frame) {
    engine.RunFrames(1);
    perFrame.push_back(hitSoFar());
  }
  EXPECT_EQ(perFrame, (std::vector<int>{11, 21, 31, 35, 35}));
  for (int i = 0; i < 25; ++i) EXPECT_EQ(units[i]->HP(), 0) << i;
}

// The cannon as the sky view has it, on the camera at the overview's height: the shipped ball's mass.
float ShippedBallMass() {
  std::ifstream file(std::string(THORNVALE_SHARE_DIR) + "/templates/Prefabs/Projectiles/CannonBall_Rigidbody.json");
  const nlohmann::json ball = nlohmann::json::parse(file);
  return ball["components"][0]["fields"]["mass"].get<float>();
}

// Fired from the overview (the camera 110 m up, 155 m off) at a point of the ground, the ball is thrown
// up, steered while high and lands within 4.1 of the point, where it is held for its one blast: an
// enemy standing there takes 30. The go-back button shows once it is low. Unarmed, the fire does nothing.
TEST_F(PlayerCannonTest, ABallFiredFromTheOverviewLandsWithinTheBlastOfItsTarget) {
  auto* camera = engine::GameObject::Create("Camera");
  camera->transform()->SetPosition({0, 110, 120});
  camera->SetActive(false);
  auto* pool = camera->AddComponent<PoolingSystem>();
  auto* ballTemplate = engine::GameObject::Create("CannonBall_Rigidbody");
  ballTemplate->SetActive(false);
  ballTemplate->AddComponent<engine::Rigidbody>()->mass = ShippedBallMass();
  ballTemplate->AddComponent<engine::SphereCollider>()->isTrigger = true;
  ballTemplate->GetComponent<engine::SphereCollider>()->radius = 0.6f;
  ballTemplate->AddComponent<CannonBall>();
  pool->poolingItems.push_back({engine::Ref<engine::GameObject>(ballTemplate), 1});
  auto* cannon = camera->AddComponent<Cannon>();
  auto* back = engine::GameObject::Create("goBackButton");
  back->SetActive(false);
  cannon->goBackButton = engine::Ref<engine::GameObject>(back);
  camera->SetActive(true);
  engine.RunFrames(1);
  const engine::Vector3 aim{-15, 0, -35};
  EnemyStats* enemy = Enemy(aim + engine::Vector3{1, 0, 1}, 100);
  cannon->SetTarget(aim);
  cannon->FireCannon();
  engine.RunFrames(2);
  EXPECT_FALSE(cannon->ball);
  cannon->PrepareCannon(true);
  cannon->FireCannon();
  EXPECT_FALSE(cannon->fireMode);
  ASSERT_TRUE(cannon->ball);
  engine::GameObject* ball = cannon->ball.get();
  ASSERT_TRUE(engine.RunUntil([&] { return ball->GetComponent<engine::Rigidbody>()->isKinematic; }, 1500));
  const engine::Vector3 landed = ball->transform()->position();
  EXPECT_LE(engine::Vector3::Distance({landed.x, 0, landed.z}, aim), 4.1f) << landed;
  engine.RunSeconds(1.0);
  EXPECT_EQ(enemy->HP(), 70);
  EXPECT_TRUE(back->activeInHierarchy());
  EXPECT_EQ(ball->transform()->position(), landed);
  engine.RunSeconds(10.0);
  EXPECT_FALSE(ball->activeInHierarchy());
  EXPECT_EQ(enemy->HP(), 70);
}

}  // namespace
