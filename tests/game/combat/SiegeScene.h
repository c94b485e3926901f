#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/Artillary.h"
#include "game/combat/ArtillaryProjectile.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/game/combat/SeenUnit.h"

namespace combattest {

// A kingdom's scene with flat ground tagged "Floor" 400 m across, and the pieces of a defence: a
// weapon on a turret 8 m up, its pool holding a projectile built as the shipped ones are, and units
// standing on the ground (capsules tagged "Citizen").
class SiegeScene : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    engine::AnimatorControllerLibrary::SetFolder(std::string(THORNVALE_SHARE_DIR) + "/animation");
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Floor");
    ground->AddComponent<engine::MeshCollider>()->SetTriangles(
        {{-200, 0, -200}, {-200, 0, 200}, {200, 0, 200}, {200, 0, -200}}, {0, 1, 2, 0, 2, 3});
    kingdom->ledger.storage = 10'000;
    enemies->TakeHub(*hub);
  }

  // An inactive projectile like the shipped ones: its body, its small trigger, its blast sphere.
  static engine::GameObject* ProjectileTemplate(const std::string& name) {
    auto* shot = engine::GameObject::Create(name);
    shot->SetActive(false);
    shot->AddComponent<engine::Rigidbody>();
    shot->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* blast = shot->AddComponent<engine::SphereCollider>();
    blast->isTrigger = true;
    blast->radius = 3.0f;
    blast->SetEnabled(false);
    shot->AddComponent<ArtillaryProjectile>()->ExplosionCollider = blast;
    return shot;
  }

  // A weapon of the kind whose flag `flag` names, on a turret at `at` raised 8 m.
  Artillary* Weapon(bool Artillary::*flag, const engine::Vector3& at = {}) {
    auto* turret = engine::GameObject::Create("Turret");
    turret->transform()->SetPosition(at + engine::Vector3{0, 8, 0});
    auto* object = engine::GameObject::Create("Weapon", turret->transform());
    object->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    object->SetActive(false);
    auto* pool = object->AddComponent<PoolingSystem>();
    for (const char* name : {"BallistaBolt", "Catapult_Rock", "CannonBall", "Pig", "ArtillaryFireball"})
      pool->poolingItems.push_back({engine::Ref<engine::GameObject>(ProjectileTemplate(name)), 1});
    object->AddComponent<engine::Animator>()->controller = "SiegeWeapon.json";
    auto* weapon = object->AddComponent<Artillary>();
    weapon->*flag = true;
    weapon->projectileSpawnPosition = engine::Ref<engine::GameObject>(object);
    object->SetActive(true);
    return weapon;
  }

  // A standing enemy of `hp` hit points in the wave's list.
  EnemyStats* Enemy(const engine::Vector3& at, int hp = 30) {
    auto* object = engine::GameObject::Create("Enemy");
    object->SetTag("Citizen");
    object->transform()->SetPosition(at);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.4f;
    auto* enemy = object->AddComponent<EnemyStats>();
    enemy->SetMaxHP(hp);
    enemy->SetHP(hp);
    Seen(*object->transform());
    enemies->enemyList.emplace_back(enemy);
    return enemy;
  }

  // A citizen standing at `at`.
  CitizenStats* Citizen(const engine::Vector3& at) {
    auto* object = engine::GameObject::Create("Citizen");
    object->SetTag("Citizen");
    object->transform()->SetPosition(at);
    auto* capsule = object->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.4f;
    auto* citizen = object->AddComponent<CitizenStats>();
    citizen->SetMaxHP(100);
    citizen->SetHP(100);
    return citizen;
  }

  // The weapon's projectiles in flight or ending.
  static int InFlight(const Artillary& weapon) {
    int n = 0;
    for (const auto& copies : weapon.ammo->pooledItems)
      for (const auto& copy : copies)
        if (copy && copy->activeInHierarchy()) ++n;
    return n;
  }
};

}  // namespace combattest
