/*
 * Keeps a building's slots and works out what its workers produce, cost and learn, without
 * touching the scene. In a tick, AddShares turns each worker's skill and happiness into shares;
 * these are scaled by the map modifier and added to the held totals, which ClampAndMinimum then
 * bounds. AfterTick reads those totals to say where they should go, and Collect empties them.
 * SetMinimums has to run before the first tick, or the minimum rule finds no flags to act on.
 */
#include "game/kingdom/BuildingLedger.h"

#include <algorithm>
#include <string_view>

#include "game/kingdom/BuildingNameWords.h"
#include "game/kingdom/BuildingSkill.h"

namespace {

bool Has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

// Takes the lowest empty slot. The id 0 is refused because 0 marks an empty slot, and an id
// already present is refused so that no worker is counted twice.
bool TakeSlot(std::array<int, BuildingLedger::kSlots>& slots, int citizen) {
  if (citizen == 0 || std::find(slots.begin(), slots.end(), citizen) != slots.end()) return false;
  const auto free = std::find(slots.begin(), slots.end(), 0);
  if (free == slots.end()) return false;
  *free = citizen;
  return true;
}

// Empties the slot in place and moves nobody up: 7, 8, 9 without 8 becomes 7, 0, 9, and the next
// id taken in fills the gap.
bool LeaveSlot(std::array<int, BuildingLedger::kSlots>& slots, int citizen) {
  if (citizen == 0) return false;
  const auto it = std::find(slots.begin(), slots.end(), citizen);
  if (it == slots.end()) return false;
  *it = 0;
  return true;
}

}  // namespace

// Rates 1 to 19 give 1 and 25 gives 2. A negative rate passes the second test and also gives 1, so
// an upkeep of -10 at level 3 becomes -7 through RateAt.
int BuildingLedger::ProductionStep(int r) {
  if (r == 0) return 0;
  if (10 * r <= 99) return 1;
  return r / 10;
}

bool BuildingLedger::Hire(int citizen) { return TakeSlot(workers, citizen); }
bool BuildingLedger::Fire(int citizen) { return LeaveSlot(workers, citizen); }
bool BuildingLedger::Shelter(int citizen) { return TakeSlot(users, citizen); }
bool BuildingLedger::EmptyBed(int citizen) { return LeaveSlot(users, citizen); }

bool BuildingLedger::HasWorkingSpace() const {
  return std::find(workers.begin(), workers.end(), 0) != workers.end();
}

bool BuildingLedger::Staffed() const {
  return std::any_of(workers.begin(), workers.end(), [](int id) { return id != 0; });
}

// The order of the tests decides. Food, wood, stone and faith rates win over the name, and the
// combat words come before gold, so an arena with a gold rate trains combat and not trade.
int BuildingLedger::SkillToTrain(int current) const {
  using W = BuildingNameWords;
  const auto skill = [](BuildingSkill s) { return static_cast<int>(s); };
  if (Rate(Food) > 0) return skill(Has(name, W::Dock) ? BuildingSkill::Fishing : BuildingSkill::Farming);
  if (Rate(Wood) > 0) return skill(BuildingSkill::Gathering);
  if (Rate(Stone) > 0) return skill(BuildingSkill::Mining);
  if (Rate(Faith) > 0) return skill(BuildingSkill::Leadership);
  if (Has(name, W::Barracks) || Has(name, W::Training) || Has(name, W::Arena) || Has(name, W::Tournament))
    return skill(BuildingSkill::Combat);
  if (Rate(Gold) > 0)
    return skill(Has(name, W::Blacksmith) || Has(name, W::Workshop) ? BuildingSkill::Craft : BuildingSkill::Trade);
  return current;
}

// Only raises flags; clearing them is left to Reset. A stone rate flags iron and gold as well,
// whatever their own rates are. The result tests for non-zero, so a building with nothing but an
// upkeep still counts as one that runs.
bool BuildingLedger::SetMinimums() {
  if (Rate(Food) > 0) minimum[Food] = 1;
  if (Rate(Wood) > 0) minimum[Wood] = 1;
  if (Rate(Stone) > 0) minimum[Stone] = minimum[Iron] = minimum[Gold] = 1;
  if (Rate(Gold) > 0) minimum[Gold] = 1;
  if (Rate(Faith) > 0) minimum[Faith] = 1;
  return food != 0 || wood != 0 || stone != 0 || iron != 0 || gold != 0 || faith != 0;
}

float BuildingLedger::MapModifier(Resource r, int buildIndex) {
  const bool fertile = buildIndex == 2 || buildIndex == 4;
  const bool rocky = buildIndex == 3;
  switch (r) {
    case Food:
    case Wood:
      return fertile ? 1.15f : rocky ? 0.85f : 1.0f;
    case Stone:
    case Iron:
      return fertile ? 0.85f : rocky ? 1.15f : 1.0f;
    default:
      return 1.0f;
  }
}

void BuildingLedger::AddShares(const Worker& w, std::array<float, kResources>& share,
                               std::array<int, kResources>& obtained) const {
  using W = BuildingNameWords;
  // Happiness is a percentage that scales the share: farming 50 with bonus 10 at food rate 8 is
  // 4.8, and at happiness 75 it is 3.6, of which 3 is kept.
  const float h = static_cast<float>(w.happiness) / 100.0f;
  const auto raw = [](int skill, int r) { return static_cast<float>(skill) / 100.0f * static_cast<float>(r); };
  // A truncated share is what the worker's lifetime record counts.
  const auto kept = [&](Resource res, float value) {
    const int whole = static_cast<int>(value);
    share[res] += static_cast<float>(whole);
    obtained[res] += whole;
  };
  const bool mine = Has(name, W::Mine);

  const int food = Rate(Food);
  if (food >= 1)
    kept(Food, Has(name, W::Dock) ? raw(w.fishing + w.fishingBonus, food) * h
                                  : raw(w.farming + w.farmingBonus, food) * h);
  else
    share[Food] += raw(w.trade + w.tradingBonus, food) * h;

  const int wood = Rate(Wood);
  if (wood >= 1) kept(Wood, raw(w.gathering + w.gatheringBonus, wood) * h);
  else share[Wood] += raw(w.trade + w.tradingBonus, wood) * h;

  if (Rate(Stone) >= 1) kept(Stone, raw(w.mining + w.miningBonus, Rate(Stone)) * h);

  const int iron = Rate(Iron);
  if (iron >= 1) {
    // Outside a mine the iron share keeps its fraction and stays out of the worker's record, as it
    // doesn't pass through `kept`.
    if (mine) kept(Iron, raw(w.mining + w.miningBonus, iron) * 0.5f * h);
    else share[Iron] += raw(w.craft, iron) * 0.5f * h;
  }

  const int gold = Rate(Gold);
  if (gold >= 1) {
    // The first matching word picks the skill. Mine and blacksmith shares are halved, trade shares
    // are not.
    if (mine) kept(Gold, raw(w.mining + w.miningBonus, gold) * 0.5f * h);
    else if (Has(name, W::Blacksmith)) kept(Gold, raw(w.craft + w.craftingBonus, gold) * 0.5f * h);
    else if (Has(name, W::Market) || Has(name, W::Inn) || Has(name, W::Wizard))
      kept(Gold, raw(w.trade + w.tradingBonus, gold) * h);
  } else if (gold <= -1) {
    share[Gold] += raw(w.combat + w.combatBonus, gold);  // upkeep is paid whatever the mood
  }

  if (Rate(Faith) >= 1) kept(Faith, raw(w.leadership + w.leadershipBonus, Rate(Faith)) * h);
}

void BuildingLedger::ClampAndMinimum() {
  for (int r = 0; r < kResources; ++r) {
    float& total = overTime[r];
    // A total of exactly 0 is left alone, since the clamp would turn it into 1 for resources the
    // building doesn't make.
    if (total == 0.0f) continue;
    total = r == Gold ? std::clamp(total, -999.0f, 999.0f) : std::clamp(total, 1.0f, 999.0f);
  }
  // The minimum rule depends on the first slot being filled.
  if (workers[0] == 0) return;
  // After the clamp a total other than gold is either 0 or at least 1, so this is true only for a
  // flagged resource that is still at 0.
  const auto below = [&](Resource r) { return overTime[r] < static_cast<float>(minimum[r]); };
  if (below(Food)) overTime[Food] = 1.0f;
  if (below(Wood)) overTime[Wood] = 1.0f;
  // Stone, iron and gold are set together, replacing what iron and gold held.
  if (below(Stone)) {
    overTime[Stone] = overTime[Iron] = overTime[Gold] = 1.0f;
  } else {
    // Moves a fraction of gold away from zero, 0.4 to 1 and -0.3 to -1, because Collect would
    // truncate either to nothing.
    float& g = overTime[Gold];
    if (g > 0.0f && g < static_cast<float>(minimum[Gold])) g = 1.0f;
    else if (g > -1.0f && g < 0.0f) g = -1.0f;
  }
  if (below(Faith)) overTime[Faith] = 1.0f;
}

BuildingLedger::Handover BuildingLedger::AfterTick(bool autoGather, bool generating, bool iconShowing) const {
  // One positive total is enough: with food 5 and gold -3 the building counts as producing, and
  // the upkeep waits with the food until both are collected.
  const bool positive = std::any_of(overTime.begin(), overTime.end(), [](float t) { return t > 0.0f; });
  if (positive) {
    if (autoGather) return generating ? Handover::ToKingdom : Handover::Nothing;
    if (!generating || iconShowing) return Handover::Nothing;
    return Handover::ShowIcon;
  }
  const bool negative = std::any_of(overTime.begin(), overTime.end(), [](float t) { return t < 0.0f; });
  return negative ? Handover::ToKingdom : Handover::Nothing;
}

std::array<int, BuildingLedger::kResources> BuildingLedger::Collect() {
  std::array<int, kResources> amounts{};
  for (int r = 0; r < kResources; ++r) {
    // The fraction is dropped, not carried over: 3.9 hands over 3 and leaves 0.
    amounts[r] = static_cast<int>(overTime[r]);
    overTime[r] = 0.0f;
  }
  return amounts;
}

// An estimate from bare skills: bonuses, name words and the map modifier play no part, so it can
// differ from a real tick. Mining 70 at gold rate 10 and full happiness gives 2.33, shown as 2.
// `income` must already hold seven entries, which Income sees to.
void BuildingLedger::IncomeOf(const Worker& w, std::vector<int>& income) const {
  // Single precision and one truncation per term, as the income texts show it.
  const float h = static_cast<float>(w.happiness) / 100.0f;
  const auto term = [h](float skillPart, int r) { return static_cast<int>(skillPart * static_cast<float>(r) * h); };
  const auto part = [](int skill) { return static_cast<float>(skill) / 100.0f; };
  income[1] += term(part(w.farming), Rate(Food));
  income[2] += term(part(w.gathering), Rate(Wood));
  income[3] += term(part(w.mining), Rate(Stone));
  income[4] += term(part(w.mining) * 0.5f, Rate(Iron));
  income[5] += term(part(w.mining) / 3.0f, Rate(Gold));
  income[6] += term(part(w.leadership), Rate(Faith));
}

// Name, rates, level, housing and storage stay as they were; only what the last use built up is
// cleared.
void BuildingLedger::Reset() {
  workers.fill(0);
  users.fill(0);
  overTime.fill(0.0f);
  minimum.fill(0);
}

namespace {
// Must follow the order of the Resource enum, which Rate and SetRate use as the index. A swapped
// pair would credit one resource with another's rate.
constexpr int BuildingLedger::*kRates[] = {&BuildingLedger::food, &BuildingLedger::wood, &BuildingLedger::stone,
                                           &BuildingLedger::iron, &BuildingLedger::gold, &BuildingLedger::faith};
}  // namespace

int BuildingLedger::Rate(Resource r) const { return this->*kRates[r]; }
void BuildingLedger::SetRate(Resource r, int value) { this->*kRates[r] = value; }
