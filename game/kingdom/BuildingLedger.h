#pragma once

#include <array>
#include <string>
#include <vector>

// A building's numbers and the rules that change them: its ten worker and ten shelter slots, its rates
// and level, the production totals it holds until they are collected, and the income estimate. Plain
// state: no scene, no hub, no database. `BuildingStats` owns one and does what a rule reports for the
// scene (the collect icon, the kingdom's stock, the row save).
class BuildingLedger {
 public:
  static constexpr int kSlots = 10;
  // Resources in the order the production code walks them.
  enum Resource { Food, Wood, Stone, Iron, Gold, Faith, kResources };

  // What a worker brings to a tick: the roster citizen's skills, bonuses and happiness.
  struct Worker {
    int id = 0;
    int happiness = 0;
    int farming = 0, fishing = 0, gathering = 0, mining = 0, trade = 0, craft = 0, leadership = 0, combat = 0;
    int farmingBonus = 0, fishingBonus = 0, gatheringBonus = 0, miningBonus = 0, tradingBonus = 0,
        craftingBonus = 0, leadershipBonus = 0, combatBonus = 0;
  };

  std::array<int, kSlots> workers{};  // citizen ids, 0 = empty; index s is field worker(s + 1)
  std::array<int, kSlots> users{};    // shelter slots, not stored in the row
  std::string name;                   // name key, "BUILDING_" + type
  int level = 1;
  int housing = 0;
  int storage = 0;
  // Rates per worker and period; a negative rate is an upkeep (only gold has one in the game data).
  int food = 0, wood = 0, stone = 0, iron = 0, gold = 0, faith = 0;
  std::array<float, kResources> overTime{};  // held until collected; not saved
  std::array<int, kResources> minimum{};     // 1 for what the building produces, set when production starts

  // The production step of a game-data rate: 0 for 0, 1 while ten times the rate stays under 100,
  // else a tenth of the rate. The one rate rule, at placement, load and level-up: base + step x level.
  static int ProductionStep(int r);
  static int RateAt(int base, int level) { return base + ProductionStep(base) * level; }
  // What a level up adds to a housing or storage figure: nothing to nothing, 1 under 10, else a tenth.
  static int LevelUpGain(int amount) { return amount <= 0 ? 0 : amount < 10 ? 1 : amount / 10; }
  // The price in one material of the next level of a building now at `level`, from the material's base
  // price: the base and a tenth of it for every level after the first, truncated.
  static int LevelUpPrice(int base, int level) { return base + (base * (level + 1) * 10) / 100; }

  // What training one worker costs in gold: skill x 0.3 and level x 0.2, each truncated, plus 10. A worker
  // trains while both its level and the skill are at most 99 (so 95 becomes 105).
  static int TrainingCost(int skill, int level) {
    return static_cast<int>(static_cast<float>(skill) * 0.3f) + static_cast<int>(static_cast<float>(level) * 0.2f) + 10;
  }
  static bool Trainable(int skill, int level) { return level <= 99 && skill <= 99; }

  // Slots. Hire and shelter ignore an id already in a slot; false when nothing changed.
  bool Hire(int citizen);
  bool Fire(int citizen);
  bool Shelter(int citizen);
  bool EmptyBed(int citizen);
  bool HasWorkingSpace() const;
  bool Staffed() const;

  // The skill the building's workers train (a BuildingSkill value), or `current` when no rule applies.
  int SkillToTrain(int current) const;
  // Sets the minimum flags from the rates; false when all six rates are 0 (such a building never produces).
  bool SetMinimums();

  // One production tick. `roster` answers each staffed slot (nullptr: no such citizen, no share).
  // Each tick's shares are scaled by the map modifier of `buildIndex` before they are added to the
  // totals, then the clamps and the minimum rule apply. `obtained` receives per slot what the worker's
  // lifetime record counts (truncated shares).
  struct Tick {
    std::array<std::array<int, kResources>, kSlots> obtained{};
  };
  template <class Find>
  Tick Accumulate(Find&& roster, int buildIndex);
  // The modifier a map gives a resource.
  static float MapModifier(Resource r, int buildIndex);

  enum class Handover { Nothing, ToKingdom, ShowIcon };
  // What the totals ask for after a tick: straight to the kingdom when positive and automatic gathering
  // is on (and production is marked on), or when nothing is positive but something is negative; else a
  // collect icon when one is not already showing.
  Handover AfterTick(bool autoGather, bool generating, bool iconShowing) const;

  // Collecting: each total truncated toward zero, the totals zeroed.
  std::array<int, kResources> Collect();

  // Adds housing and each worker's per-cycle output to entries 0..6 of `income`.
  template <class Find>
  void Income(std::vector<int>& income, Find&& roster) const;

  int Rate(Resource r) const;
  void SetRate(Resource r, int value);

  // A building object taken again from the pool starts empty: slots, totals and minimum flags.
  void Reset();

 private:
  void AddShares(const Worker& w, std::array<float, kResources>& share,
                 std::array<int, kResources>& obtained) const;
  void IncomeOf(const Worker& w, std::vector<int>& income) const;
  void ClampAndMinimum();
};

template <class Find>
BuildingLedger::Tick BuildingLedger::Accumulate(Find&& roster, int buildIndex) {
  Tick tick;
  std::array<float, kResources> share{};
  for (int s = 0; s < kSlots; ++s) {
    if (workers[s] == 0) continue;
    for (const Worker* w : roster(workers[s])) AddShares(*w, share, tick.obtained[s]);
  }
  for (int r = 0; r < kResources; ++r)
    overTime[r] += share[r] * MapModifier(static_cast<Resource>(r), buildIndex);
  ClampAndMinimum();
  return tick;
}

template <class Find>
void BuildingLedger::Income(std::vector<int>& income, Find&& roster) const {
  if (income.size() < 7) income.resize(7, 0);
  income[0] += housing;
  for (const int id : workers) {
    if (id == 0) continue;
    for (const Worker* w : roster(id)) IncomeOf(*w, income);
  }
  if (workers[0] != 0) {
    const auto atLeast = [&](int entry, int r) {
      if (income[entry] != 0) return;
      if (Rate(static_cast<Resource>(r)) > 0) income[entry] = 1;
      else if (Rate(static_cast<Resource>(r)) < 0 && (r == Food || r == Gold)) income[entry] = -1;
    };
    for (int r = 0; r < kResources; ++r) atLeast(r + 1, r);
  }
}
