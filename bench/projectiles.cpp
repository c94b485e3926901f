// Projectiles on the shipped first map, as the executable sets it up: a slot of 1,000 citizens and 20
// ballista towers in a ring about the square, 200 enemies standing at the square in every tower's band,
// the towers firing, and 200 bolts kept in flight from the towers' pools (each that lands is launched
// again by a tower, as its "Shoot" would).
//   step_us         median of one fixed step of every body: moved, swept old pose to new against the
//                   world, contacts sent (one extra step a frame, timed on its own)
//   sweep_us        the same shapes along the same segments through Bullet alone (convexSweepTest) in a
//                   plain btCollisionWorld of the same ground, boxes and capsules, same run
//   ratio_to_sweep  step / sweep: target at most 1.5
//   tower_pass_us   median of one targeting pass of the 20 towers over the 200 enemies: target under 50
//   in_flight       the fewest bolts in flight at a timed step: target at least 200
//   pool_growth     copies the pools had to add in a second wave of 200 enemies and bolts: target 0
// Prints figures; never fails on a time.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFigures.h"
#include "BenchFolder.h"
#include "FarmerRows.h"
#include "BenchScene.h"
#include "FirstMapLoad.h"
#include "app/GameSetup.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Database.h"
#include "engine/data/Transaction.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/Artillary.h"
#include "game/combat/ArtillaryProjectile.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

namespace fs = std::filesystem;

namespace {

constexpr int Living = 1000;
constexpr int Towers = 20;
constexpr int Enemies = 200;
constexpr int InFlight = 200;
constexpr int Steps = 300;
constexpr int Passes = 50;
constexpr int BallistaTower = 86;
// The square, where the enemies stand, and the towers' ring about it (inside every band of 70 to 105).
const engine::Vector3 Square{0, 0, -12};
constexpr float Ring = 87.0f;
using bench::Clock;
using bench::Median;
using bench::UsSince;

engine::Vector3 TowerPlace(int i) {
  const float a = 6.2831853f * static_cast<float>(i) / Towers;
  return Square + engine::Vector3{Ring * std::sin(a), 0, Ring * std::cos(a)};
}
// 20 rows of 10, 1.5 m apart, about the square.
engine::Vector3 EnemyPlace(int i) {
  return Square + engine::Vector3{-14.25f + 1.5f * static_cast<float>(i % 20), 0, -6.75f + 1.5f * static_cast<float>(i / 20)};
}

bool PrepareSlot(const fs::path& folder) {
  return bench::PrepareFirstMapSlot(folder, Living - 2, 0, [](engine::Database& db) {
    for (int i = 0; i < Towers; ++i) {
      SQL::Tablas::Playerbuildings tower;
      tower.Id = 100 + i;
      tower.Buildingkind = BallistaTower;
      tower.Xposition = TowerPlace(i).x;
      tower.Zposition = TowerPlace(i).z;
      tower.Level = 1;
      db.Insert(tower);
    }
    db.Execute("UPDATE Kingdom SET NewGame = 0, Map = 1, Wood = 10000000, Storage = 100000000, Housing = 5000, "
               "NCitizens = " + std::to_string(Living));
  });
}

int PooledCopies() {
  int copies = 0;
  for (const PoolingSystem* pool : engine::FindObjectsOfType<PoolingSystem>(true))
    for (const auto& list : pool->pooledItems) copies += static_cast<int>(list.size());
  return copies;
}

// A pose of a moving trigger before and after one step, with a copy of its Bullet shape (the collider's
// own may be remade before the bare twin runs).
struct Segment {
  std::shared_ptr<btConvexShape> shape;
  btTransform from, to;
};

// The bare twin's copy of a trigger's shape: spheres, boxes and capsules, as the projectiles carry.
std::shared_ptr<btConvexShape> CopyOf(const btCollisionShape& shape) {
  std::shared_ptr<btConvexShape> copy;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      copy = std::make_shared<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
      break;
    case BOX_SHAPE_PROXYTYPE:
      copy = std::make_shared<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      copy = std::make_shared<btCapsuleShape>(capsule.getRadius(), 2.0f * capsule.getHalfHeight());
      break;
    }
    default:
      return nullptr;
  }
  copy->setLocalScaling(shape.getLocalScaling());
  copy->setMargin(shape.getMargin());
  return copy;
}

// Every object of the game's Bullet world but the bolts, in a plain world of its own.
class BareWorld {
 public:
  explicit BareWorld(const btCollisionWorld& game)
      : dispatcher_(&configuration_), broadphase_(&pairs_), world_(&dispatcher_, &broadphase_, &configuration_) {
    const btCollisionObjectArray& all = game.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const auto* collider = static_cast<const engine::Collider*>(all[i]->getUserPointer());
      if (collider && collider->gameObject()->GetComponent<ArtillaryProjectile>()) continue;
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(const_cast<btCollisionShape*>(all[i]->getCollisionShape()));
      copy->setWorldTransform(all[i]->getWorldTransform());
      world_.addCollisionObject(copy.get());
      objects_.push_back(std::move(copy));
    }
  }
  ~BareWorld() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }
  int size() const { return static_cast<int>(objects_.size()); }

  // Every object each segment's shape meets, as a trigger's sweep asks.
  int Sweep(const std::vector<Segment>& segments) {
    struct Every : btCollisionWorld::ConvexResultCallback {
      int met = 0;
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        ++met;
        return 1;  // the sweep goes on to the end of the segment
      }
    } every;
    for (const Segment& s : segments) world_.convexSweepTest(s.shape.get(), s.from, s.to, every, 0.0f);
    return every.met;
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btNullPairCache pairs_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

struct Figures {
  double step = 0, sweep = 0, pass = 0;
  int inFlight = 0, growth = 0, bare = 0, swept = 0;
  bool ok = false;
  std::string problem;
};

class Defence {
 public:
  engine::Engine engine;
  GameController* hub = nullptr;
  CitizenController* roster = nullptr;
  EnemyController* invasion = nullptr;
  std::vector<Artillary*> towers;

  // What could not be set up; empty when all is.
  std::string SetUp(const fs::path& folder) {
    engine::Application::SetDataDirectory(folder.string());
    if (!GameSetup::Configure(GameSetup::DefaultShareDirectory()) || !PrepareSlot(folder)) return "the slot";
    engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
    if (!LoadFirstMapUntilCitizensAreIn(engine)) return "the first map's citizens";
    hub = GameController::OfScene();
    roster = hub ? hub->citizControl.get() : nullptr;
    invasion = hub ? hub->enemyControl.get() : nullptr;
    if (!roster || !invasion) return "the roster or the invasion";
    if (roster->citizenList.size() < static_cast<std::size_t>(Living))
      return std::to_string(roster->citizenList.size()) + " citizens";
    towers = engine::FindObjectsOfType<Artillary>();
    if (static_cast<int>(towers.size()) != Towers) return std::to_string(towers.size()) + " towers";
    // The welcome panel closed, as the player does, so the world runs; the countdown stays held: the
    // benchmark brings its own enemies.
    engine::GameObject* close = nullptr;
    engine.RunUntil([&close] {
      close = engine::GameObject::Find("WelcomePannelCloseButton");
      return close && close->activeInHierarchy();
    }, 3000);
    if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->Click();
    engine.RunFrames(3);
    invasion->waveresume_closed = false;
    if (roster->budget.yieldAIBehaviourCalls) return "the world held after the welcome panel";
    return {};
  }

  // 200 enemies at the square, standing and beyond the bolts' harm; the citizens stand where they are.
  std::string Wave() {
    invasion->kingdomUnderAttack = true;
    for (int i = 0; i < Enemies; ++i) invasion->LoadEnemy("Thief", 1, EnemyPlace(i), true);
    engine.RunUntil([&] { return static_cast<int>(invasion->enemyList.size()) >= Enemies; }, 600);
    if (static_cast<int>(invasion->enemyList.size()) < Enemies)
      return std::to_string(invasion->enemyList.size()) + " enemies";
    engine.RunFrames(40);
    int i = 0;
    for (const auto& unit : invasion->enemyList) {
      auto* enemy = dynamic_cast<EnemyStats*>(unit.get());
      if (!enemy) continue;
      enemy->StopAllCoroutines();
      enemy->EnableCombatTree(false);
      if (enemy->agent) enemy->agent->speed = 0.0f;
      enemy->transform()->SetPosition(EnemyPlace(i++));
      enemy->SetHP(1000000000);
    }
    for (const auto& citizen : roster->citizenList) {
      if (!citizen) continue;
      citizen->StopAllCoroutines();
      for (engine::BehaviourTree* tree : {citizen->workBehavoiur.get(), citizen->spareBehavoiur.get(),
                                          citizen->combatBehavoiur.get()})
        if (tree) tree->DisableBehavior();
      if (citizen->agent) citizen->agent->speed = 0.0f;
    }
    // A first pass chooses each tower's target, a second turns it there and fires.
    for (int pass = 0; pass < 2; ++pass)
      for (Artillary* tower : towers) tower->TargetingPass();
    for (Artillary* tower : towers)
      if (!tower->target) {
        const engine::Vector3 at = tower->transform()->position();
        float nearest = 1e9f;
        for (const auto& unit : invasion->enemyList)
          if (unit) nearest = std::min(nearest, engine::Vector3::Distance(unit->transform()->position(), at));
        return "a tower at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
               ") with no enemy in its band (the nearest " + std::to_string(nearest) + " m off; under attack " +
               std::to_string(invasion->kingdomUnderAttack) + ", held " +
               std::to_string(roster->budget.yieldAIBehaviourCalls) + ", wood " +
               std::to_string(*hub->kingdomControl->ledger.Count(KingdomField::Wood)) + ")";
      }
    return {};
  }

  // The bolts in flight: launched and not yet back in their pool.
  static int Flying() {
    int flying = 0;
    for (const ArtillaryProjectile* bolt : engine::FindObjectsOfType<ArtillaryProjectile>())
      if (bolt->gameObject()->activeInHierarchy()) ++flying;
    return flying;
  }

  // Towers launch again, each in its turn, until 200 fly, at most `most` launches this step (so that no
  // two bolts of a tower share their path, as the towers' own shots, seconds apart, never do).
  void TopUp(int most) {
    for (int flying = Flying(), launched = 0; flying < InFlight && launched < most; ++launched) {
      towers[static_cast<std::size_t>(next_++ % Towers)]->FireWeapon();
      flying = Flying();
    }
  }

  // The moving triggers' poses as the step will sweep them.
  static std::vector<std::pair<const engine::Collider*, btTransform>> Poses(const btCollisionWorld& world) {
    std::vector<std::pair<const engine::Collider*, btTransform>> poses;
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const auto* collider = static_cast<const engine::Collider*>(all[i]->getUserPointer());
      if (!collider || !collider->isTrigger || !all[i]->getCollisionShape()->isConvex()) continue;
      const auto* body = collider->gameObject()->GetComponent<engine::Rigidbody>();
      if (!body || !body->enabled() || body->isKinematic) continue;
      poses.emplace_back(collider, all[i]->getWorldTransform());
    }
    return poses;
  }

  // Timed steps with the bolts kept in flight; the segments each step swept are kept for the bare twin.
  void Fly(int steps, int most, std::vector<double>* timed, std::vector<std::vector<Segment>>* segments,
           int* fewest) {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    const float dt = engine::Time::fixedDeltaTime();
    for (int s = 0; s < steps; ++s) {
      TopUp(most);
      physics.SyncMoved();
      const auto before = Poses(physics.bulletWorld());
      if (fewest) *fewest = std::min(*fewest, Flying());
      const auto start = Clock::now();
      physics.MoveBodies(dt);
      const double us = UsSince(start);
      if (timed) timed->push_back(us);
      if (segments) {
        physics.SyncMoved();
        std::vector<Segment> step;
        const btCollisionObjectArray& all = physics.bulletWorld().getCollisionObjectArray();
        for (const auto& [collider, from] : before)
          for (int i = 0; i < all.size(); ++i)
            if (all[i]->getUserPointer() == collider) {
              if (auto shape = CopyOf(*all[i]->getCollisionShape()))
                step.push_back({std::move(shape), from, all[i]->getWorldTransform()});
              break;
            }
        segments->push_back(std::move(step));
      }
      engine.Tick();
    }
  }

  double TowerPass() {
    std::vector<double> passes;
    for (int p = 0; p < Passes; ++p) {
      const auto start = Clock::now();
      for (Artillary* tower : towers) tower->TargetingPass();
      passes.push_back(UsSince(start));
      engine.Tick();
    }
    return Median(passes);
  }

  // The wave's enemies die and their figures go back to the pools; the bolts land.
  void EndWave() {
    const auto left = invasion->enemyList;
    for (const auto& enemy : left)
      if (enemy) enemy->DieNow();
    engine.RunSeconds(8.0);
  }

 private:
  int next_ = 0;
};

Figures Measure() {
  Figures f;
  const BenchFolder temp;
  Defence defence;
  f.problem = defence.SetUp(temp.path());
  if (f.problem.empty()) f.problem = defence.Wave();
  if (!f.problem.empty()) return f;
  // Warm: the pools fill with the first 200 bolts, two launched a step, and their landings.
  defence.Fly(400, 2, nullptr, nullptr, nullptr);

  std::vector<double> steps;
  std::vector<std::vector<Segment>> segments;
  f.inFlight = InFlight * 10;
  defence.Fly(Steps, InFlight, &steps, &segments, &f.inFlight);
  f.step = Median(steps);
  f.pass = defence.TowerPass();

  // The bare twin, timed on the same segments in this run.
  BareWorld bare(engine::PhysicsWorld::Current().bulletWorld());
  f.bare = bare.size();
  std::vector<double> sweeps;
  for (int round = 0; round < 3; ++round)
    for (const auto& step : segments) {
      const auto start = Clock::now();
      f.swept = bare.Sweep(step);
      sweeps.push_back(UsSince(start));
    }
  f.sweep = Median(sweeps);

  // A second wave on the same pools.
  defence.EndWave();
  const int before = PooledCopies();
  f.problem = defence.Wave();
  if (!f.problem.empty()) return f;
  defence.Fly(400, 2, nullptr, nullptr, nullptr);
  f.growth = PooledCopies() - before;
  defence.EndWave();
  f.ok = true;
  return f;
}

void BM_Projectiles(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures = Measure();
  if (!figures.ok) {
    state.SkipWithError(("could not be set up: " + figures.problem).c_str());
    return;
  }
  const double ratio = figures.sweep > 0.0 ? figures.step / figures.sweep : 0.0;
  state.counters["step_us"] = figures.step;
  state.counters["sweep_us"] = figures.sweep;
  state.counters["ratio_to_sweep"] = ratio;
  state.counters["tower_pass_us"] = figures.pass;
  state.counters["in_flight"] = figures.inFlight;
  state.counters["pool_growth"] = figures.growth;
  state.counters["bare_objects"] = figures.bare;
  std::printf("bench_projectiles: one step of %d bolts in flight %.0f us, the same sweeps on Bullet alone %.0f us "
              "(%d objects), ratio %.2f (target at most 1.5); a pass of %d towers over %d enemies %.1f us (target "
              "under 50); pool growth in a second wave %d (target 0)\n",
              figures.inFlight, figures.step, figures.sweep, figures.bare, ratio, Towers, Enemies, figures.pass,
              figures.growth);
}

}  // namespace

BENCHMARK(BM_Projectiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
