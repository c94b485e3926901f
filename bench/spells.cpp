// The shipped spell book on 200 m of flat test ground, with the shipped enemy figures: 200 enemies stand
// in Lightning Dome's area (radius 7, on for 8 s) with the hit points to outlive it. Per frame: the frame
// with the spell at work less the same frame without it (medians of one run), beside a bare loop that
// tests the same units' positions against the radius; the ratio is mostly the trigger pass. Then Chain
// Lightning and Skeleton Squad are each cast twice: how many copies the second cast added to the pools.
// Prints figures; never fails on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/BenchFolder.h"
#include "bench/BenchScene.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/Application.h"
#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/SpellAreaTrigger.h"
#include "game/combat/SpellController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;
using bench::PooledCopies;
using engine::Vector3;

constexpr int Enemies = 200;
constexpr float Half = 100.0f;

// The enemies in a disc of radius 6.5 round the origin.
Vector3 EnemyPlace(int i) {
  const float ring = 1.0f + static_cast<float>(i % 11) * 0.5f;
  const float angle = static_cast<float>(i) * 2.39996f;
  return {ring * std::cos(angle), 0, ring * std::sin(angle)};
}

// The flat ground's hub and controllers, and the spell book beside them.
void BuildScene(engine::Scene) {
  bench::BuildFlatGroundScene([](bench::FlatGroundScene& scene) {
    // The spell book as the game scene has it: at the origin, its pool, ring, marker, effect and area.
    engine::GameObject* book = engine::GameObject::Create("SpellController", scene.controllers->transform());
    book->SetActive(false);
    PoolingSystem* effects = book->AddComponent<PoolingSystem>();
    effects->assetSpawner = book->AddComponent<AssetSpawner>();
    effects->defaultPoolAmount = 0;
    for (const char* child : {"TargetRing", "AreaMarker", "SpellParticles"})
      engine::GameObject::Create(child, book->transform())->SetActive(false);
    engine::GameObject* area = engine::GameObject::Create("SpellArea", book->transform());
    area->AddComponent<engine::SphereCollider>()->isTrigger = true;
    area->AddComponent<SpellAreaTrigger>();
    book->AddComponent<SpellController>()->SpellPool = effects;
    book->SetActive(true);
  });
}

// The pooled copies out of their pools (shown): the standing enemies, and a cast's effects and summons
// until they go back.
int CopiesOut() {
  int out = 0;
  for (const PoolingSystem* pool : engine::FindObjectsOfType<PoolingSystem>(true))
    for (const auto& list : pool->pooledItems)
      for (const auto& copy : list)
        if (copy && copy->activeSelf()) ++out;
  return out;
}

struct Field {
  const BenchFolder folder;
  std::unique_ptr<engine::Engine> engine;
  engine::NavWorld world;
  std::unique_ptr<engine::NavCrowd> crowd;
  engine::EventToken hook{};
  GameController* hub = nullptr;
  SpellController* spells = nullptr;
  std::vector<EnemyStats*> enemies;
  bool ready = false;

  Field() {
    const std::string share = GameSetup::DefaultShareDirectory();
    engine = std::make_unique<engine::Engine>();
    engine::Application::SetDataDirectory(folder.path().string());
    if (!GameSetup::Configure(share)) {
      Missing("the shipped files in " + share);
      return;
    }
    std::string error;
    if (!world.Load(engine::NavTileBuilder::Build(bench::FlatGround(Half)), error)) {
      Missing("the test ground: " + error);
      return;
    }
    crowd = std::make_unique<engine::NavCrowd>(world);
    engine::NavMesh::SetCurrent(&world);
    engine::NavCrowd::SetCurrent(crowd.get());
    hook = engine->AddFrameHook(engine::FramePhase::PostUpdate, [this] {
      world.UpdateObstacles();
      crowd->Update(engine::Time::deltaTime());
    });
    engine::SceneManager::SetBuildSettings(
        {{"TitleScene", "", [](engine::Scene) {}}, {"Field", "", BuildScene}});
    engine::SceneManager::LoadScene(1);
    engine->Tick();
    hub = GameController::OfScene();
    if (!hub || !hub->spellController || !hub->citizControl || !hub->enemyControl) {
      Missing("the hub with its spell book, roster and invasion");
      return;
    }
    spells = hub->spellController.get();
    spells->TakeHub(*hub);
    if (AccessDb* db = hub->dBAccess.get())
      *spells->SpellBookData = db->GetTable<SQL::Tablas::SpellData>("Spells");
    spells->LoadSpells();
    hub->kingdomControl->ledger.faith = 1'000'000;
    hub->enemyControl->waveresume_closed = false;
    if (spells->SpellBook.size() != 41) {
      Missing("the 41 spells (the book has " + std::to_string(spells->SpellBook.size()) + ")");
      return;
    }
    ready = Muster();
  }
  ~Field() {
    if (engine) engine->RemoveFrameHook(hook);
    for (auto* agent : engine::FindObjectsOfType<engine::NavAgent>(true)) agent->SetEnabled(false);
    engine.reset();
    engine::NavCrowd::SetCurrent(nullptr);
    engine::NavMesh::SetCurrent(nullptr);
  }

  void Missing(const std::string& what) { std::fprintf(stderr, "bench_spells: no %s\n", what.c_str()); }

  bool Muster() {
    for (int i = 0; i < Enemies; ++i)
      hub->citizControl->CitizenPool->InstantiateAPS(
          "EnemySkeleton", EnemyPlace(i), engine::Quaternion::identity(), [this](engine::GameObject* figure) {
            if (auto* e = figure ? figure->GetComponent<EnemyStats>() : nullptr) enemies.push_back(e);
          });
    engine->RunUntil([&] { return static_cast<int>(enemies.size()) == Enemies; }, 300);
    if (static_cast<int>(enemies.size()) != Enemies) {
      Missing("200 enemies (" + std::to_string(enemies.size()) + " came)");
      return false;
    }
    for (int i = 0; i < Enemies; ++i) {
      EnemyStats* e = enemies[static_cast<std::size_t>(i)];
      if (e->combatBehavoiur) e->combatBehavoiur->SetEnabled(false);
      if (e->agent) {
        e->agent->Warp(EnemyPlace(i));
        e->agent->speed = 0.0f;
      }
      e->isEnemy = true;
      e->SetHP(1'000'000);
      e->SetMaxHP(1'000'000);
      hub->enemyControl->enemyList.emplace_back(e);
    }
    engine->RunFrames(10);
    return true;
  }

  std::vector<double> Frames(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
      const auto start = Clock::now();
      engine->Tick();
      out.push_back(Micros(Clock::now() - start));
    }
    return out;
  }

  void Cast(Spells spell, const Vector3& at) {
    spells->SelectSpell(static_cast<int>(spell));
    spells->PlaceSpell(at, spells->gameObject());
    spells->LaunchSpell();
    engine->RunUntil([&] { return spells->CastingSpell(); }, 300);
  }
  void CastToTheEnd(Spells spell, const Vector3& at) {
    Cast(spell, at);
    engine->RunUntil([&] { return !spells->CastingSpell(); }, 4000);
  }
};

void BM_Spells(benchmark::State& state) {
  Field field;
  if (!field.ready) {
    state.SkipWithError("the test ground, its enemies or the spell book did not come");
    return;
  }
  double spellFrame = 0, bare = 0, growth = 0, hits = 0;
  for (auto _ : state) {
    const double without = Median(field.Frames(120));
    field.Cast(Spells::LightningDome, {});
    field.engine->RunSeconds(0.6);
    const double with = Median(field.Frames(120));
    spellFrame = std::max(0.0, with - without);
    hits = 1'000'000.0 - field.enemies.front()->HP();
    field.engine->RunUntil([&] { return !field.spells->CastingSpell(); }, 4000);
    // The same positions against the same radius, in a plain loop.
    std::vector<double> loops;
    const float r2 = 7.0f * 7.0f;
    for (int k = 0; k < 120; ++k) {
      const auto start = Clock::now();
      int inside = 0;
      for (EnemyStats* e : field.enemies) {
        const Vector3 p = e->transform()->position();
        if (p.x * p.x + p.z * p.z <= r2) ++inside;
      }
      benchmark::DoNotOptimize(inside);
      loops.push_back(Micros(Clock::now() - start));
    }
    bare = Median(loops);
    // Each spell cast once, its effects and summons back in their pools, then cast again: the second
    // cast finds its copies waiting.
    const int resting = CopiesOut();
    for (Spells spell : {Spells::ChainLightning, Spells::SkeletonSquad}) {
      field.CastToTheEnd(spell, {});
      field.engine->RunUntil([&] { return CopiesOut() <= resting; }, 6000);
      const int before = PooledCopies();
      field.CastToTheEnd(spell, {});
      const int grew = PooledCopies() - before;
      std::printf("%s cast again: %d more copies in the pools\n", std::string(SpellName(spell)).c_str(),
                  grew);
      growth += grew;
    }
  }
  state.counters["spell_frame_us"] = spellFrame;
  state.counters["bare_loop_us"] = bare;
  state.counters["ratio_to_bare"] = bare > 0.0 ? spellFrame / bare : 0.0;
  state.counters["pool_growth_second_cast"] = growth;
  state.counters["dome_damage_first_enemy"] = hits;
}
BENCHMARK(BM_Spells)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
