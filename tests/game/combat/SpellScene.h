#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/FollowGameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/SpellAreaTrigger.h"
#include "game/combat/SpellController.h"
#include "game/foundation/DisableAfter.h"

namespace combattest {

// A wave's scene with the spell book: the controller at the origin with its target ring, area marker,
// first effect and the area's sphere trigger, and a pool holding a plain effect (following, hiding
// itself) under every name the spells ask for. Units stand on the open ground with a collider tagged
// "Citizen".
class SpellScene : public WaveScene {
 protected:
  void SetUp() override {
    WaveScene::SetUp();
    engine.SetFrameStep(0.02);
    auto* object = engine::GameObject::Create("SpellController");
    object->SetActive(false);
    effects = object->AddComponent<PoolingSystem>();
    effects->copiesKeepName = true;
    for (const char* child : {"TargetRing", "AreaMarker", "SpellParticles"}) {
      auto* c = engine::GameObject::Create(child, object->transform());
      c->AddComponent<engine::FollowGameObject>();
      c->SetActive(false);
    }
    auto* area = engine::GameObject::Create("SpellArea", object->transform());
    auto* sphere = area->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    area->AddComponent<SpellAreaTrigger>();
    for (int id = 1; id <= SpellCount; ++id) effects->AddPoolingItemWithoutInstance(Effect(std::string(SpellName(static_cast<Spells>(id)))));
    for (const char* name : {"IcePrision", "ChainLightning", "SummonWaterMagic", "SummonNatureMagic",
                             "SummonDarkMagic", "SummonBigEvil"})
      effects->AddPoolingItemWithoutInstance(Effect(name));
    spells = object->AddComponent<SpellController>();
    object->SetActive(true);
    spells->TakeHub(*hub);
    ground = engine::GameObject::Create("Ground");
    ground->SetTag("Floor");
  }

  // An inactive effect template: it follows a unit and hides itself after a while.
  static engine::GameObject* Effect(const std::string& name) {
    auto* effect = engine::GameObject::Create(name);
    effect->SetActive(false);
    effect->AddComponent<engine::FollowGameObject>();
    effect->AddComponent<DisableAfter>()->duration = 100.0f;
    return effect;
  }

  // A book of these rows; a spell's number is its row's position.
  void Book(const std::vector<SQL::Tablas::SpellData>& rows) {
    *spells->SpellBookData = rows;
    spells->LoadSpells();
  }
  // The shipped book.
  void ShippedBook() { Book(database->GetTable<SQL::Tablas::SpellData>("Spells")); }
  // A row of the shipped book with other numbers.
  SQL::Tablas::SpellData Row(Spells spell) {
    auto rows = database->GetTable<SQL::Tablas::SpellData>("Spells");
    return rows.at(static_cast<std::size_t>(static_cast<int>(spell) - 1));
  }

  // A standing unit with its collider, animator and agent: an enemy, or a citizen of the roster.
  Character* Unit(bool enemy, const engine::Vector3& at, int hp = 200) {
    Character* unit = nullptr;
    if (enemy) {
      auto* figure = Figure("EnemyThief");
      figure->SetActive(true);
      unit = figure->GetComponent<EnemyStats>();
      enemies->enemyList.emplace_back(unit);
    } else {
      unit = AddCitizen(static_cast<int>(citizens->citizenList.size()) + 2, "Soldier");
      unit->agent = unit->gameObject()->AddComponent<engine::NavAgent>();
    }
    unit->gameObject()->SetTag("Citizen");
    unit->myanimator = unit->gameObject()->AddComponent<engine::Animator>();
    unit->gameObject()->AddComponent<engine::CapsuleCollider>();
    unit->transform()->SetPosition(at);
    if (unit->agent) unit->agent->Warp(at);
    unit->SetHP(hp);
    unit->SetMaxHP(hp);
    unit->unit.MaxHP = hp;
    return unit;
  }
  engine::Collider* ColliderOf(Character* unit) { return unit->GetComponent<engine::Collider>(); }

  // Selected, placed on the ground at `at` (or on `on`), launched.
  void Cast(int id, const engine::Vector3& at, Character* on = nullptr) {
    spells->SelectSpell(id);
    if (on)
      spells->PlaceSpell({}, on->gameObject());
    else
      spells->PlaceSpell(at, ground);
    spells->LaunchSpell();
  }

  SpellController* spells = nullptr;
  engine::GameObject* ground = nullptr;
  PoolingSystem* effects = nullptr;
};

}  // namespace combattest
