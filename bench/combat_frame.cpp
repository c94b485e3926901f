// A battle of 1,000 citizens and 200 enemies on 200 m of flat test ground, on the shipped citizen and
// enemy figures: two waves of 200 placed directly (past the spawn cap) against the same citizens, each
// fought to its end. Per frame of the fight: the whole frame (crowd movement plus combat: trees,
// monitors, attacks, hits, deaths) and the combat logic alone (the frame less its crowd step), beside
// the bare DetourCrowd update of the same 1,200 agents with the world's settings, all walking, measured
// in the same run. Also the most trees each budget ticked in one frame and how many pooled copies the
// second wave had to add. Prints figures; never fails on a time.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/BenchFolder.h"
#include "bench/BenchScene.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavWorld.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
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
using bench::Micros;
using bench::Percentile;
using bench::PooledCopies;
using engine::Vector3;

constexpr int Citizens = 1000;
constexpr int Enemies = 200;
constexpr float Half = 100.0f;
// A wave is fought this long at most; whoever stands then dies, and the wave ends. (The citizens' budget
// under attack ticks two trees every other frame, so 1,200 trees take a pass of about 40 s.)
constexpr double WaveLimitSeconds = 90.0;

// Where the two sides stand when the fight starts: the citizens in 40 rows of 25 to the west, the
// enemies in 10 rows of 20 to the east, 20 m between them.
Vector3 CitizenPlace(int i) { return {-70.0f + static_cast<float>(i / 40) * 2.0f, 0, -78.0f + static_cast<float>(i % 40) * 4.0f}; }
Vector3 EnemyPlace(int i) { return {0.0f + static_cast<float>(i / 20) * 3.0f, 0, -57.0f + static_cast<float>(i % 20) * 6.0f}; }

// The game scene the fight needs: the flat ground's hub and controllers with the stable, the behaviour
// trees' manager, the badges and the items beside them.
void BuildScene(engine::Scene) {
  bench::BuildFlatGroundScene([](bench::FlatGroundScene& scene) {
    scene.controllers->AddComponent<MountController>();
    scene.controllers->AddComponent<engine::BehaviourTreeManager>();
    scene.controllers->AddComponent<BadgesController>();
    scene.controllers->AddComponent<ItemController>();
  });
}

struct Battle {
  const BenchFolder folder;
  std::unique_ptr<engine::Engine> engine;
  // The test ground and its crowd, stepped by a frame hook that times the step.
  engine::NavWorld world;
  std::unique_ptr<engine::NavCrowd> crowd;
  engine::EventToken hook{}, frameStart{};
  Clock::duration crowdStep{};
  GameController* hub = nullptr;
  CitizenController* roster = nullptr;
  EnemyController* invasion = nullptr;
  // Trees ticked this frame by each budget, and the most in one frame.
  int rosterTicks = 0, invasionTicks = 0, rosterPeak = 0, invasionPeak = 0;
  bool ready = false;

  Battle() {
    const std::string share = GameSetup::DefaultShareDirectory();
    engine = std::make_unique<engine::Engine>();
    engine::Application::SetDataDirectory(folder.path().string());
    if (!GameSetup::Configure(share)) return;
    std::string error;
    if (!world.Load(engine::NavTileBuilder::Build(bench::FlatGround(Half)), error)) return;
    crowd = std::make_unique<engine::NavCrowd>(world);
    engine::NavMesh::SetCurrent(&world);
    engine::NavCrowd::SetCurrent(crowd.get());
    hook = engine->AddFrameHook(engine::FramePhase::PostUpdate, [this] {
      const auto start = Clock::now();
      world.UpdateObstacles();
      crowd->Update(engine::Time::deltaTime());
      crowdStep = Clock::now() - start;
    });
    frameStart = engine->AddFrameHook(engine::FramePhase::Input, [this] { rosterTicks = invasionTicks = 0; });
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", [](engine::Scene) {}}, {"Battle", "", BuildScene}});
    engine::SceneManager::LoadScene(1);
    engine->Tick();
    hub = GameController::OfScene();
    if (!hub || !hub->citizControl || !hub->enemyControl) return;
    roster = hub->citizControl.get();
    invasion = hub->enemyControl.get();
    roster->budget.tick = [this](engine::BehaviourTree* tree) {
      if (!tree) return;
      tree->Tick();
      rosterPeak = std::max(rosterPeak, ++rosterTicks);
    };
    invasion->tick = [this](engine::BehaviourTree* tree) {
      if (!tree) return;
      tree->Tick();
      invasionPeak = std::max(invasionPeak, ++invasionTicks);
    };
    // The countdown stays held: the benchmark brings its own waves.
    invasion->waveresume_closed = false;
    ready = MusterCitizens();
  }

  ~Battle() {
    if (engine) {
      engine->RemoveFrameHook(hook);
      engine->RemoveFrameHook(frameStart);
    }
    // The agents leave the crowd before it goes.
    for (auto* agent : engine::FindObjectsOfType<engine::NavAgent>(true)) agent->SetEnabled(false);
    engine.reset();
    engine::NavCrowd::SetCurrent(nullptr);
    engine::NavMesh::SetCurrent(nullptr);
  }

  // Soldiers from the roster's pool, strong ones, standing outside in their rows.
  bool MusterCitizens() {
    static const char* const kinds[] = {"Soldier", "Soldier2", "Knight", "Ranger"};
    std::vector<CitizenStats*> made;
    for (int i = 0; i < Citizens; ++i)
      roster->CitizenPool->InstantiateAPS(kinds[i % 4], CitizenPlace(i), engine::Quaternion::identity(),
                                          [&made](engine::GameObject* figure) {
                                            if (auto* c = figure ? figure->GetComponent<CitizenStats>() : nullptr)
                                              made.push_back(c);
                                          });
    engine->RunUntil([&] { return static_cast<int>(made.size()) == Citizens; }, 300);
    if (static_cast<int>(made.size()) != Citizens) return false;
    for (int i = 0; i < Citizens; ++i) {
      CitizenStats* c = made[static_cast<std::size_t>(i)];
      c->SetId(i + 2);
      c->SetName("Soldier " + std::to_string(i + 2));
      c->SetLevel(30);
      c->SetCombat(60);
      c->SetHP(300);
      c->SetMaxHP(300);
      c->SetControlable(true);
      c->combatAttitude = true;
      c->SetWorking(false);
      c->transform()->SetPosition(CitizenPlace(i));
      if (c->agent) c->agent->SetEnabled(true);
      // Its minimap marker, as a citizen placed on the map has.
      roster->GiveMarker(*c, CitizenPlace(i), false);
      roster->citizenList.emplace_back(c);
    }
    // The roster's budget fills its tree lists 5 s after it starts.
    engine->RunSeconds(6.0);
    return !roster->budget.citizenCombatBehaviours.empty();
  }

  struct WaveFigures {
    std::vector<double> frame, logic, crowd, bare;
    // Enemies killed and citizens fallen before the limit.
    int killed = 0, fallen = 0;
    bool ended = false;
  };

  // A wave of the human faction with no enemies of its own, and 200 placed directly at their rows,
  // fought until its end (timing every frame from the citizens' alert on); then the dying figures'
  // last seconds, so they are back in their pools.
  WaveFigures Wave() {
    WaveFigures out;
    invasion->LoadEnemyWave();
    invasion->waveFaction = 2;
    invasion->waveNumbersScum = invasion->waveNumbersNormal = invasion->waveNumbersElite = 0;
    static const char* const kinds[] = {"Thief", "Soldier2", "Soldier3", "Ranger", "Knight"};
    for (int i = 0; i < Enemies; ++i) invasion->LoadEnemy(kinds[i % 5], 1 + i % 3, EnemyPlace(i), true);
    // The spawner's alert of the citizens comes a second after its last spawn; timing starts there.
    for (int f = 0; f < 35; ++f) engine->Tick();
    const double start = engine::Time::time();
    const int citizensBefore = static_cast<int>(roster->citizenList.size());
    const float step = static_cast<float>(engine->frameStep());
    BareCrowd alone(world);
    for (int i = 0; i < 30; ++i) alone.crowd->update(step, nullptr);  // paths planned
    while (invasion->kingdomUnderAttack && engine::Time::time() - start < WaveLimitSeconds) {
      const auto t0 = Clock::now();
      engine->Tick();
      const double whole = Micros(Clock::now() - t0);
      out.frame.push_back(whole);
      out.crowd.push_back(Micros(crowdStep));
      out.logic.push_back(whole - Micros(crowdStep));
      // Every 150 frames of the fight, 15 steps of the bare crowd (the first of each block warms it).
      if (out.frame.size() % 150 == 0) {
        for (int i = 0; i < 16; ++i) {
          const auto t1 = Clock::now();
          alone.crowd->update(step, nullptr);
          if (i > 0) out.bare.push_back(Micros(Clock::now() - t1));
        }
        alone.TurnArrived();
      }
    }
    out.ended = !invasion->kingdomUnderAttack;
    out.killed = Enemies - static_cast<int>(invasion->enemyList.size());
    out.fallen = citizensBefore - static_cast<int>(roster->citizenList.size());
    // Whatever still stands at the limit dies, and the figures go back to their pools.
    const auto left = invasion->enemyList;
    for (const auto& enemy : left)
      if (enemy) enemy->DieNow();
    engine->RunSeconds(6.0);
    return out;
  }

  // The bare crowd: the same mesh, 1,200 agents with the world's settings at the battle's places, each
  // walking between the two sides' rows; stepped in short runs between the frames of the fight, so both
  // are timed under the same load of the machine.
  struct BareCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    engine::NavWorld& world;
    std::vector<std::pair<Vector3, Vector3>> ends;
    std::vector<bool> outward;

    explicit BareCrowd(engine::NavWorld& ground) : world(ground) {
      crowd->init(engine::NavSettings::maxAgents, 2.0f, world.mesh());
      dtCrowdAgentParams params{};
      params.radius = 0.4f;
      params.height = 1.8f;
      params.maxAcceleration = 8.0f;
      params.maxSpeed = 3.5f;
      params.pathOptimizationRange = params.radius * 30.0f;
      params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
      for (int i = 0; i < Citizens; ++i) ends.emplace_back(CitizenPlace(i), EnemyPlace(i % Enemies));
      for (int i = 0; i < Enemies; ++i) ends.emplace_back(EnemyPlace(i), CitizenPlace(i * 5));
      for (const auto& [from, to] : ends) crowd->addAgent(&from.x, &params);
      outward.assign(ends.size(), false);
      for (int i = 0; i < static_cast<int>(ends.size()); ++i) Turn(i);
    }
    ~BareCrowd() { dtFreeCrowd(crowd); }
    // Off to the other end of its walk.
    void Turn(int i) {
      outward[i] = !outward[i];
      const Vector3 to = outward[i] ? ends[i].second : ends[i].first;
      Vector3 ground;
      const dtPolyRef ref = world.NearestPolygon(to, {2, 2, 2}, engine::NavMesh::AllAreas, ground);
      crowd->requestMoveTarget(i, ref, &ground.x);
    }
    // Those at the end of their walk turn back, so all keep walking.
    void TurnArrived() {
      for (int i = 0; i < static_cast<int>(ends.size()); ++i) {
        const dtCrowdAgent* agent = crowd->getAgent(i);
        const float* end = agent->corridor.getTarget();
        const float dx = agent->npos[0] - end[0], dz = agent->npos[2] - end[2];
        if (dx * dx + dz * dz < 1.0f) Turn(i);
      }
    }
  };
};

void BM_CombatFrame(benchmark::State& state) {
  Battle battle;
  if (!battle.ready) {
    state.SkipWithError("the battle could not be set up");
    return;
  }
  Battle::WaveFigures first, second;
  int growth = 0;
  for (auto _ : state) {
    first = battle.Wave();
    const int afterFirst = PooledCopies();
    second = battle.Wave();
    growth = PooledCopies() - afterFirst;
  }
  const auto both = [&](auto member) {
    std::vector<double> values = first.*member;
    values.insert(values.end(), (second.*member).begin(), (second.*member).end());
    return values;
  };
  const std::vector<double> frame = both(&Battle::WaveFigures::frame), logic = both(&Battle::WaveFigures::logic),
                            crowd = both(&Battle::WaveFigures::crowd);
  const double bare = Percentile(both(&Battle::WaveFigures::bare), 0.5);
  const double frameMedian = Percentile(frame, 0.5);
  state.counters["frame_us"] = frameMedian;
  state.counters["frame_p99_us"] = Percentile(frame, 0.99);
  state.counters["logic_us"] = Percentile(logic, 0.5);
  state.counters["logic_p99_us"] = Percentile(logic, 0.99);
  state.counters["crowd_in_frame_us"] = Percentile(crowd, 0.5);
  state.counters["bare_crowd_us"] = bare;
  state.counters["ratio_to_crowd"] = bare > 0.0 ? frameMedian / bare : 0.0;
  state.counters["roster_peak_ticks"] = battle.rosterPeak;
  state.counters["invasion_peak_ticks"] = battle.invasionPeak;
  state.counters["pool_growth_wave2"] = growth;
  state.counters["waves_ended_by_fight"] = (first.ended ? 1 : 0) + (second.ended ? 1 : 0);
  state.counters["enemies_killed"] = first.killed + second.killed;
  state.counters["citizens_fallen"] = first.fallen + second.fallen;
  state.counters["fight_frames"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_CombatFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
