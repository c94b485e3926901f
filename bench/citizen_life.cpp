// What the citizens' lives cost in a kingdom of 1,000 citizens working in 150 buildings: a feeding with
// food beside 1,000 bare food spendings, a minute's check of the levelling where every citizen levels up,
// the time away's levels after a week, and the wave's-end badge check over all, a third earning one.
// Prints figures (microseconds per operation); never fails on a time.

#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/SkillManager.h"
#include "game/combat/MountController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"

namespace {

constexpr int buildingCount = 150;
constexpr int citizenCount = 1000;
constexpr int plenty = 1'000'000'000;

using bench::Clock;
constexpr auto Microseconds = bench::Micros;

// A game scene with the hub, the kingdom, the roster (with its levelling), the registry, the stable and
// the badges; every citizen but the King works, the farms, mines, markets and training fields in turn.
struct Kingdom {
  Kingdom() {
    engine = std::make_unique<engine::Engine>();
    bench::OpenGameScene(*engine, [this] { Build(); });
    Fill();
  }

  void Build() {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    kingdom = hubObject->AddComponent<KingdomController>();
    engine::GameObject* controllers = engine::GameObject::Create("Controllers", hubObject->transform());
    engine::GameObject* roster = engine::GameObject::Create("CitizenController", controllers->transform());
    citizens = roster->AddComponent<CitizenController>();
    levelling = roster->AddComponent<SkillManager>();
    buildings = controllers->AddComponent<BuildingController>();
    controllers->AddComponent<MountController>();
    badges = controllers->AddComponent<BadgesController>();
    hubObject->AddComponent<GameController>();
  }

  void Fill() {
    static const char* const names[] = {"BUILDING_FARM", "BUILDING_MINE", "BUILDING_MARKET", "BUILDING_TRAININGFIELD"};
    for (int b = 0; b < buildingCount; ++b) {
      BuildingStats* building = bench::AddBuilding(*buildings, b + 2);
      building->SetName(names[b % 4]);
      building->ledger.level = 1 + b % 9;
      building->ledger.food = b % 4 == 0 ? 3 : 0;
      building->ledger.stone = b % 4 == 1 ? 2 : 0;
      building->ledger.gold = b % 4 == 2 ? 4 : b % 4 == 3 ? -2 : 0;
    }
    for (int i = 1; i <= citizenCount; ++i) {
      CitizenStats* citizen = bench::AddCitizen(*citizens, i);
      citizen->SetName("Citizen " + std::to_string(i));
      citizen->SetKind(i == 1 ? "King" : i % 3 == 0 ? "Soldier" : "Farmer");
      citizen->unit.MaxHP = 100;
      citizen->SetHP(80);
      citizen->SetHunger(90);
      citizen->SetHappiness(70);
      if (i > 1) {
        citizen->SetWorkBuilding(2 + i % buildingCount);
        citizen->SetWorking(true);
      }
    }
    ResetLevels();
    kingdom->SetStorage(plenty);
    kingdom->SetFood(plenty);
    levelling->cz = citizens;
    levelling->StopAllCoroutines();
  }

  // Levels 20 to 79, below both caps and clear of the class badges' level 50 after one level.
  void ResetLevels() {
    for (std::size_t i = 0; i < citizens->citizenList.size(); ++i) {
      CitizenStats* c = citizens->citizenList[i].get();
      c->SetLevel(20 + static_cast<int>(i % 60) == 49 ? 51 : 20 + static_cast<int>(i % 60));
      c->SetWorkedtime(0.0f);
    }
  }

  std::unique_ptr<engine::Engine> engine;
  KingdomController* kingdom = nullptr;
  CitizenController* citizens = nullptr;
  SkillManager* levelling = nullptr;
  BuildingController* buildings = nullptr;
  BadgesController* badges = nullptr;
};

Kingdom& TheKingdom() {
  static Kingdom kingdom;
  return kingdom;
}

void BM_Feeding(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  double feed = 0.0, spend = 0.0;
  std::int64_t n = 0;
  for (auto _ : state) {
    k.kingdom->SetFood(plenty);
    Clock::time_point start = Clock::now();
    k.citizens->needs.Feed();
    feed += Microseconds(Clock::now() - start);
    // The floor: as many food spendings with nothing around them.
    start = Clock::now();
    for (int i = 0; i < citizenCount; ++i) k.kingdom->SpendResource(KingdomField::Food, 1);
    spend += Microseconds(Clock::now() - start);
    ++n;
  }
  state.counters["feed_us"] = feed / static_cast<double>(n);
  state.counters["spend_1000_us"] = spend / static_cast<double>(n);
  state.counters["ratio_to_spend"] = feed / spend;
}
BENCHMARK(BM_Feeding)->Unit(benchmark::kMicrosecond);

void BM_LevelUp(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  SkillManager& levelling = *k.levelling;
  double pass = 0.0;
  std::int64_t n = 0, levelled = 0;
  for (auto _ : state) {
    k.ResetLevels();
    // One second short of each citizen's level: the minute's check levels every worker up.
    for (const auto& c : k.citizens->citizenList)
      c->SetWorkedtime(levelling.Skill_Learning_Base_Time + 2.0f * c->Level() - levelling.Skill_Check_Time + 1.0f);
    const int before = k.citizens->citizenList.back()->Level();
    const Clock::time_point start = Clock::now();
    levelling.Check();
    pass += Microseconds(Clock::now() - start);
    levelled += k.citizens->citizenList.back()->Level() - before;
    ++n;
  }
  state.counters["levelup_us"] = pass / static_cast<double>(n);
  state.counters["last_levelled"] = static_cast<double>(levelled) / static_cast<double>(n);
}
BENCHMARK(BM_LevelUp)->Unit(benchmark::kMicrosecond);

void BM_Offline(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  double away = 0.0;
  std::int64_t n = 0;
  for (auto _ : state) {
    k.ResetLevels();
    const Clock::time_point start = Clock::now();
    k.citizens->CitizenImproveSkillOffline(10'080);
    away += Microseconds(Clock::now() - start);
    ++n;
  }
  state.counters["offline_us"] = away / static_cast<double>(n);
}
BENCHMARK(BM_Offline)->Unit(benchmark::kMicrosecond);

void BM_CombatBadges(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  auto& list = k.citizens->citizenList;
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->record.DefeatedEnemies = i % 3 == 0 ? 1 : 0;
  double check = 0.0;
  std::int64_t n = 0, earned = 0;
  for (auto _ : state) {
    for (const auto& c : list) c->record.FirstBattleBadge = false;
    const Clock::time_point start = Clock::now();
    for (const auto& c : list) k.badges->CheckCombatbadges(*c);
    check += Microseconds(Clock::now() - start);
    for (const auto& c : list) earned += c->record.FirstBattleBadge ? 1 : 0;
    ++n;
  }
  state.counters["badges_us"] = check / static_cast<double>(n);
  state.counters["earned"] = static_cast<double>(earned) / static_cast<double>(n);
}
BENCHMARK(BM_CombatBadges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
