#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ArtillaryRules.h"
#include "SiegeScene.h"
#include "game/kingdom/GameOptions.h"

namespace {

using SiegeDefenceTest = combattest::SiegeScene;
using Kind = ArtillaryRules::Kind;

TEST_F(SiegeDefenceTest, TheFiringBandLeavesOutBothEnds) {
  struct Case {
    float d;
    bool in;
  };
  for (const Case& c : {Case{70, false}, Case{70.01f, true}, Case{85, true}, Case{104.99f, true}, Case{105, false},
                        Case{30, false}, Case{200, false}}) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(ArtillaryRules::InBand(c.d, 70), c.in);
  }
}

// The stock a shot needs is above the kind's floor; the spending is the kind's cost.
TEST_F(SiegeDefenceTest, EachKindNeedsItsAmmunitionAndSpendsItsCost) {
  struct Case {
    Kind kind;
    int stock;
    bool shoots;
    KingdomField field;
    int cost;
  };
  for (const Case& c : {Case{Kind::FireLauncher, 10, false, KingdomField::Faith, 10},
                        Case{Kind::FireLauncher, 11, true, KingdomField::Faith, 10},
                        Case{Kind::Ballista, 4, true, KingdomField::Wood, 5},
                        Case{Kind::Ballista, 3, false, KingdomField::Wood, 5},
                        Case{Kind::Catapult, 4, true, KingdomField::Stone, 5},
                        Case{Kind::Trebuchet, 3, false, KingdomField::Stone, 5},
                        Case{Kind::Cannon, 0, false, KingdomField::CannonBall, 1},
                        Case{Kind::Cannon, 1, true, KingdomField::CannonBall, 1},
                        Case{Kind::PigLauncher, 10, false, KingdomField::Food, 10},
                        Case{Kind::PigLauncher, 11, true, KingdomField::Food, 10}}) {
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.stock);
    EXPECT_EQ(ArtillaryRules::HasAmmunition(c.kind, c.stock), c.shoots);
    EXPECT_EQ(ArtillaryRules::ShotOf(c.kind).field, c.field);
    EXPECT_EQ(ArtillaryRules::ShotOf(c.kind).cost, c.cost);
  }
}

// The solver's speed, flown by the physics step itself (a body under gravity, 0.02 s steps), comes
// down through the target's height within 0.5 of the aim point, below, level with or above the weapon,
// at both launch angles. A target at or above the line of fire has no speed, and no NaN comes out.
TEST_F(SiegeDefenceTest, TheLaunchSpeedFlownLandsAtTheAimPoint) {
  for (float angle : {30.0f, 40.0f})
    for (float d : {71.0f, 88.0f, 104.0f})
      for (float dy : {-10.0f, 0.0f, 10.0f}) {
        SCOPED_TRACE(::testing::Message() << "angle " << angle << " d " << d << " dy " << dy);
        const std::optional<float> v = ArtillaryRules::LaunchSpeed(d, dy, angle, engine::Physics::gravity.y);
        ASSERT_TRUE(v.has_value());
        auto* ball = engine::GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 20, 0});
        auto* body = ball->AddComponent<engine::Rigidbody>();
        // The weapon turned to face +x: its −z is the world's +x.
        const engine::Vector3 local = ArtillaryRules::LocalVelocity(*v, angle);
        body->velocity = {-local.z, local.y, 0};
        engine::Vector3 last = ball->transform()->position();
        std::optional<float> landedX;
        for (int step = 0; step < 2000 && !landedX; ++step) {
          engine.RunFrames(1);
          const engine::Vector3 now = ball->transform()->position();
          if (body->velocity.y < 0 && now.y <= 20 + dy) {
            const float t = (last.y - (20 + dy)) / (last.y - now.y);
            landedX = last.x + t * (now.x - last.x);
          }
          last = now;
        }
        ASSERT_TRUE(landedX.has_value());
        EXPECT_NEAR(*landedX, d, 0.5f);
      }
  struct High {
    float d, dy, angle;
  };
  for (const High& h : {High{71, 71 * std::tan(30 * 0.0174533f) + 0.01f, 30}, High{88, 80, 40}, High{0, 0, 30}}) {
    SCOPED_TRACE(h.dy);
    EXPECT_FALSE(ArtillaryRules::LaunchSpeed(h.d, h.dy, h.angle, -9.81f).has_value());
  }
}

TEST_F(SiegeDefenceTest, TheAimPointFollowsHowTheTargetMoves) {
  using Aim = ArtillaryRules::Aim;
  const engine::Vector3 at{10, 2, 50};
  Aim standing;
  standing.target = at;
  Aim arrived = standing;
  arrived.hasPath = true;
  arrived.targetReached = true;
  arrived.pathEnd = {60, 0, 60};
  Aim nearEnd = arrived;
  nearEnd.targetReached = false;
  nearEnd.pathEnd = {11, 2, 51};
  Aim farFromCorner = arrived;
  farFromCorner.targetReached = false;
  farFromCorner.targetForward = {0, 0.1f, 1};
  farFromCorner.corners = {{10, 0, 80}, {60, 0, 60}};
  Aim nearCorner = farFromCorner;
  nearCorner.corners = {{12, 0, 55}, {60, 0, 60}};
  Aim noCorners = farFromCorner;
  noCorners.corners.clear();
  noCorners.agentPosition = {9, 1, 49};
  struct Case {
    const char* what;
    Aim aim;
    engine::Vector3 expected;
  };
  for (const Case& c : {Case{"standing", standing, {10, 0, 50}}, Case{"arrived", arrived, {10, 0, 50}},
                        Case{"near its path's end", nearEnd, {10, 0, 50}},
                        Case{"far from the first corner", farFromCorner, {10, 2, 70}},
                        Case{"near the first corner", nearCorner, {12, 0, 55}},
                        Case{"a path without corners", noCorners, {9, 1, 49}}}) {
    SCOPED_TRACE(c.what);
    const engine::Vector3 p = ArtillaryRules::AimPoint(c.aim);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4);
  }
}



// A ballista 85 m from a standing enemy of 30 HP chooses it on its first pass without shooting, shoots
// on the next, 10 s later, paying 5 wood, and its bolt kills it; out of an invasion it holds fire.
TEST_F(SiegeDefenceTest, ABallistaKillsAStandingEnemyInItsBandOnThePassAfterChoosingIt) {
  kingdom->SetWood(100);
  EnemyStats* enemy = Enemy({0, 0, 85});
  Artillary* weapon = Weapon(&Artillary::Ballista);
  engine.RunFrames(2);
  EXPECT_FALSE(weapon->target);
  enemies->kingdomUnderAttack = true;
  engine.RunSeconds(10.1);
  EXPECT_EQ(weapon->target.get(), enemy->gameObject());
  EXPECT_EQ(kingdom->Wood(), 100);
  EXPECT_EQ(enemy->HP(), 30);
  engine.RunSeconds(10.0);
  EXPECT_EQ(kingdom->Wood(), 95);
  engine.RunSeconds(6.0);
  EXPECT_FLOAT_EQ(weapon->LaunchAngle, 30.0f);
  EXPECT_EQ(enemy->HP(), 0);
  EXPECT_EQ(enemies->floatingTexts.Of("default").front(), "40");
  EXPECT_EQ(InFlight(*weapon), 0);
}

// The stock decides a pass: a fire launcher with 10 faith does not shoot, with 11 it shoots and keeps 1;
// a ballista with 4 wood shoots and is left with 0.
TEST_F(SiegeDefenceTest, AShotNeedsTheStockAboveItsFloorAndSpendsNoLowerThanZero) {
  struct Case {
    bool Artillary::*flag;
    KingdomField field;
    int stock;
    int left;
  };
  for (const Case& c : {Case{&Artillary::FireLauncher, KingdomField::Faith, 10, 10},
                        Case{&Artillary::FireLauncher, KingdomField::Faith, 11, 1},
                        Case{&Artillary::Ballista, KingdomField::Wood, 4, 0}}) {
    SCOPED_TRACE(c.stock);
    *kingdom->ledger.Count(c.field) = c.stock;
    enemies->enemyList.clear();
    Enemy({0, 0, 90});
    Artillary* weapon = Weapon(c.flag, {0, 0, 0});
    enemies->kingdomUnderAttack = true;
    engine.RunSeconds(10.1);
    EXPECT_EQ(*kingdom->ledger.Count(c.field), c.left);
    weapon->gameObject()->SetActive(false);
  }
}

// An enemy high on a cliff above the line of fire has no launch speed: the projectile goes back to its
// pool at once, the target is kept and the shot stays paid. A target gone before the projectile is
// handed over launches nothing.
TEST_F(SiegeDefenceTest, NoLaunchSpeedOrNoTargetLaunchesNothing) {
  kingdom->SetWood(100);
  EnemyStats* high = Enemy({0, 80, 75});
  Artillary* weapon = Weapon(&Artillary::Ballista);
  enemies->kingdomUnderAttack = true;
  engine.RunSeconds(10.1);
  ASSERT_EQ(weapon->target.get(), high->gameObject());
  engine.RunSeconds(2.0);
  EXPECT_EQ(kingdom->Wood(), 95);
  EXPECT_EQ(InFlight(*weapon), 0);
  EXPECT_EQ(weapon->target.get(), high->gameObject());

  high->gameObject()->SetActive(false);
  weapon->FireWeapon();
  engine.RunFrames(1);
  EXPECT_EQ(InFlight(*weapon), 0);
}

// Landing among the player's citizens hurts them only on the hardest difficulty: 10 as it touches the
// citizen and 10 again as the blast sphere opens over it; the enemy beside them takes the blast's 40
// in either case.
TEST_F(SiegeDefenceTest, OnlyTheHardestDifficultyLetsAProjectileHurtCitizens) {
  auto* optionsObject = engine::GameObject::Create("Options");
  optionsObject->SetActive(false);
  auto* options = optionsObject->AddComponent<GameOptions>();
  hub->gameOptions = options;
  struct Case {
    const char* difficulty;
    int citizenHP;
  };
  float x = 0;
  for (const Case& c : {Case{"NORMAL", 100}, Case{"HARD", 80}}) {
    SCOPED_TRACE(c.difficulty);
    options->Difficulty_ = c.difficulty;
    x += 50;
    CitizenStats* citizen = Citizen({x, 0, 0});
    EnemyStats* enemy = Enemy({x + 1.5f, 0, 0}, 100);
    engine::GameObject* shot = ProjectileTemplate("Catapult_Rock");
    shot->transform()->SetPosition({x, 6, 0});
    shot->SetActive(true);
    shot->GetComponent<engine::Rigidbody>()->velocity = {0, -20, 0};
    engine.RunSeconds(1.0);
    EXPECT_EQ(citizen->HP(), c.citizenHP);
    EXPECT_EQ(enemy->HP(), 60);
    EXPECT_FALSE(shot->activeInHierarchy());
  }
}

// A projectile whose first contact is untagged (a fence) opens no blast, is held there and is gone 0.2 s
// later; nothing it did not touch is hurt.
TEST_F(SiegeDefenceTest, AnUntaggedContactEndsTheProjectileAFifthOfASecondLater) {
  auto* fence = engine::GameObject::Create("Fence");
  fence->transform()->SetPosition({0, 3, 0});
  fence->AddComponent<engine::BoxCollider>()->size = {4, 0.5f, 4};
  EnemyStats* enemy = Enemy({2, 0, 0}, 100);
  engine::GameObject* shot = ProjectileTemplate("CannonBall");
  shot->transform()->SetPosition({0, 6, 0});
  shot->SetActive(true);
  shot->GetComponent<engine::Rigidbody>()->velocity = {0, -20, 0};
  auto* projectile = shot->GetComponent<ArtillaryProjectile>();
  ASSERT_TRUE(engine.RunUntil([&] { return projectile->ExplosionParticlesActive; }, 100));
  const engine::Vector3 held = shot->transform()->position();
  EXPECT_FALSE(projectile->ExplosionCollider->enabled());
  engine.RunSeconds(0.1);
  EXPECT_TRUE(shot->activeInHierarchy());
  EXPECT_EQ(shot->transform()->position(), held);
  engine.RunSeconds(0.12);
  EXPECT_FALSE(shot->activeInHierarchy());
  EXPECT_EQ(enemy->HP(), 100);
}

}  // namespace
