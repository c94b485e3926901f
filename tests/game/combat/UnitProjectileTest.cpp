#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SiegeScene.h"
#include "game/citizens/UnitSheet.h"
#include "game/combat/AreaAttack.h"
#include "game/combat/Arrow.h"
#include "game/combat/CombatRules.h"
#include "game/combat/ExplosionForce.h"
#include "game/combat/LightningDamage.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A shooter that writes down the blows its arrows land.
class Shooter : public EnemyStats {
 public:
  std::vector<std::string> blows;
  void AttackResult() override { blows.push_back("aimed"); }
  void AttackToEnemy(Character* other) override { blows.push_back("stray " + other->gameObject()->name()); }
};

class UnitProjectileTest : public combattest::SiegeScene {
 protected:
  // A unit capsule named `name` standing at x along the arrow's line.
  engine::GameObject* Standing(const std::string& name, float x, bool enemy) {
    engine::GameObject* object = enemy ? Enemy({x, 0, 0})->gameObject() : Citizen({x, 0, 0})->gameObject();
    object->SetName(name);
    return object;
  }
  engine::GameObject* Block(const std::string& name, float x, const std::string& tag) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetPosition({x, 1, 0});
    object->AddComponent<engine::BoxCollider>()->size = {0.3f, 3, 3};
    return object;
  }
  // An arrow as the shipped one, 1.5 m up at the origin, shot along +x at 26 m/s.
  Arrow* Shoot(Character* owner, engine::GameObject* target) {
    auto* object = engine::GameObject::Create("Arrow");
    object->SetActive(false);
    object->transform()->SetPosition({0, 1.5f, 0});
    object->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->mass = 0.025f;
    body->useGravity = false;
    auto* tip = object->AddComponent<engine::SphereCollider>();
    tip->isTrigger = true;
    tip->radius = 0.1f;
    auto* arrow = object->AddComponent<Arrow>();
    object->SetActive(true);
    arrow->Owner = engine::Ref<Character>(owner);
    arrow->StartCoroutine(arrow->Shoot(engine::Ref<engine::GameObject>(target), 0.65f));
    return arrow;
  }
};

// The area roll: a fifth of the raw roll lands above a raw 4, or when it reaches the hit points.
TEST_F(UnitProjectileTest, AnAreaStrikeMissesUpToFourUnlessItKills) {
  struct Case {
    int value;
    int hp;
    CombatRules::Outcome outcome;
    int damage;
  };
  using O = CombatRules::Outcome;
  for (const Case& c : {Case{4, 10, O::Miss, 0}, Case{5, 10, O::Hit, 1}, Case{3, 3, O::Miss, 0},
                        Case{3, 0, O::Kill, 0}, Case{-7, -2, O::Kill, -1}, Case{54, 10, O::Kill, 10}}) {
    SCOPED_TRACE(c.value);
    UnitSheet owner, unit;
    owner.combat = 17 + c.value;
    owner.combat_Bonus = 3;
    unit.combat = 17;
    unit.combat_Bonus = 1;
    unit.Armor_Bonus = 2;
    unit.hP = c.hp;
    const CombatRules::Roll roll = CombatRules::Area(owner, unit, [](int, int) { return 7; });
    EXPECT_EQ(roll.outcome, c.outcome);
    EXPECT_EQ(roll.damage, c.damage);
  }
}

// The arrow's way: a citizen of the shooter's own side is passed through, its target gets the aimed
// blow, another unit of the other side a stray one and the arrow is gone; the ground, a building or an
// obstacle stops it, anything untagged does not; without an owner it passes everything until its 3 s end.
TEST_F(UnitProjectileTest, AnArrowHitsWhatItsOwnersSideAndTagsSay) {
  struct Case {
    const char* what;
    bool owned;
    std::vector<std::string> blows;
    float lastX;
  };
  for (const Case& c : {Case{"owned", true, {"stray Other"}, 0},
                        Case{"target first", true, {"aimed"}, 0},
                        Case{"without an owner", false, {}, 0}}) {
    SCOPED_TRACE(c.what);
    enemies->enemyList.clear();
    auto* shooterObject = engine::GameObject::Create("Shooter");
    shooterObject->transform()->SetPosition({-200, 0, -200});
    auto* shooter = shooterObject->AddComponent<Shooter>();
    shooter->isEnemy = true;
    std::vector<engine::GameObject*> placed;
    placed.push_back(Standing("Friend", 4, true));
    placed.push_back(Block("Post", 6, "Untagged"));
    engine::GameObject* target = nullptr;
    if (std::string(c.what) == "target first") {
      target = Standing("Target", 9, false);
      placed.push_back(target);
      placed.push_back(Standing("Other", 12, false));
    } else {
      placed.push_back(Standing("Other", 9, false));
      target = Standing("Target", 12, false);
      placed.push_back(target);
    }
    Arrow* arrow = Shoot(c.owned ? shooter : nullptr, target);
    engine.RunSeconds(1.0);
    EXPECT_THAT(shooter->blows, ElementsAreArray(c.blows));
    EXPECT_EQ(arrow->gameObject()->activeInHierarchy(), !c.owned);
    if (!c.owned) {
      engine.RunSeconds(2.1);
      EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
      EXPECT_EQ(arrow->rg->velocity, engine::Vector3::zero());
    }
    for (auto* object : placed) object->SetActive(false);
    shooterObject->SetActive(false);
  }
  for (const char* tag : {"Floor", "Building", "Object_Obstacle"}) {
    SCOPED_TRACE(tag);
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<Shooter>();
    engine::GameObject* wall = Block("Wall", 5, tag);
    Arrow* arrow = Shoot(shooter, nullptr);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
    EXPECT_EQ(arrow->rg->velocity, engine::Vector3::zero());
    EXPECT_LT(arrow->transform()->position().x, 6.0f);
    wall->SetActive(false);
  }
}

// An enemy's area strikes the citizens that enter it, not its owner nor its owner's side, and goes away
// 0.5 s after it opened.
TEST_F(UnitProjectileTest, AnAreaAttackStrikesTheOtherSideForHalfASecond) {
  EnemyStats* owner = Enemy({0, 0, 0}, 100);
  owner->unit.combat = 500;
  EnemyStats* ally = Enemy({1, 0, 0}, 100);
  CitizenStats* citizen = Citizen({-1, 0, 0});
  auto* area = engine::GameObject::Create("Skill", owner->transform());
  area->SetActive(false);
  area->AddComponent<engine::SphereCollider>()->isTrigger = true;
  area->GetComponent<engine::SphereCollider>()->radius = 3;
  area->AddComponent<AreaAttack>();
  area->SetActive(true);
  engine.RunSeconds(0.2);
  EXPECT_LT(citizen->HP(), 100);
  EXPECT_EQ(ally->HP(), 100);
  EXPECT_EQ(owner->HP(), 100);
  EXPECT_EQ(area->GetComponent<AreaAttack>()->AttackOwner.get(), owner);
  engine.RunSeconds(0.4);
  EXPECT_FALSE(area->activeInHierarchy());
}

// A blast hurts each enemy in its sphere once, however many colliders it has there, and the citizens
// only when it damages allies; a lightning strike hurts whoever it touches, of either side, once per
// collider.
TEST_F(UnitProjectileTest, ABlastHitsEachEnemyOnceAndCitizensOnlyWhenAlliesCount) {
  EnemyStats* enemy = Enemy({2, 0, 0}, 100);
  enemy->gameObject()->AddComponent<engine::SphereCollider>()->center = {0, 1.5f, 0};
  CitizenStats* citizen = Citizen({-2, 0, 0});
  struct Case {
    bool allies;
    int enemyHP;
    int citizenHP;
  };
  for (const Case& c : {Case{false, 85, 100}, Case{true, 70, 85}}) {
    SCOPED_TRACE(c.allies);
    auto* object = engine::GameObject::Create("Blast");
    object->SetActive(false);
    object->AddComponent<ExplosionForce>()->DamageAllies = c.allies;
    object->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(enemy->HP(), c.enemyHP);
    EXPECT_EQ(citizen->HP(), c.citizenHP);
  }
  auto* strike = engine::GameObject::Create("Lightning");
  auto* bolt = strike->AddComponent<engine::SphereCollider>();
  bolt->isTrigger = true;
  bolt->radius = 3;
  strike->AddComponent<LightningDamage>();
  engine.RunFrames(2);
  // The lightning counts colliders: the enemy's two each bring it 20.
  EXPECT_EQ(enemy->HP(), 30);
  // The citizen's own hit rules take it from there.
  EXPECT_LT(citizen->HP(), 85);
}

}  // namespace
