/*
 * Checks how a building turns its workers' skill and mood into resources, first on a bare ledger
 * and then on the component in a running game scene. The ledger tests fill a building and a roster
 * by hand, call one rule and compare the uncollected totals with numbers that can be worked out on
 * paper. The scene tests share a farm whose single worker yields 4 food a tick, so their totals
 * are multiples of that share. They let simulated time pass, or call the tick directly, and then
 * look at the farm, the collect icon, the kingdom's stock and the saved row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/interface/ResourcesGatheringUIManager.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/assets/PoolingSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/kingdom/BuildingLedger.h"
#include "game/kingdom/BuildingSkill.h"
#include "game/kingdom/BuildingStats.h"
#include "tests/game/kingdom/KingdomFixture.h"

namespace {

using L = BuildingLedger;

// A roster of plain workers for the ledger's rules.
struct Roster {
  // Finder's lambda keeps a pointer to the roster and the results point into this list. The roster
  // must therefore outlive the finder, and the list must not grow while found workers are still in
  // use.
  std::vector<L::Worker> list;
  auto Finder() const {
    return [this](int id) {
      std::vector<const L::Worker*> found;
      // Every entry with the id is returned, not just the first. An id that nobody has gives an
      // empty vector rather than a null entry, which is how a vanished citizen looks to the
      // ledger.
      for (const auto& w : list)
        if (w.id == id) found.push_back(&w);
      return found;
    };
  }
};

// Rates come in the order of the Resource enum: food, wood, stone, iron, gold, faith. Staff ids
// fill the slots from the first one on, with 0 for an empty slot, and there may be no more of them
// than the building has slots. SetMinimums runs last, when the rates and the staff are already in
// place.
L Building(const std::string& name, std::array<int, L::kResources> rates, std::vector<int> staff) {
  L b;
  b.name = name;
  for (int r = 0; r < L::kResources; ++r) b.SetRate(static_cast<L::Resource>(r), rates[r]);
  for (std::size_t s = 0; s < staff.size(); ++s) b.workers[s] = staff[s];
  b.SetMinimums();
  return b;
}

TEST(BuildingProduction, OneRateRuleForEveryLevel) {
  struct Case {
    // The numbers fit a step of a tenth of the base, cut to a whole number but at least 1, added
    // once per level: 25 at level 3 gives 25 + 2 x 3 = 31, and 5 gives 5 + 1 x 3 = 8. A negative
    // base climbs towards zero, so -4 becomes -1, while a base of 0 stays 0 at level 3.
    int base, level, rate;
  } cases[] = {{25, 3, 31}, {5, 3, 8}, {-4, 3, -1}, {0, 3, 0}, {30, 4, 42}, {9, 1, 10}, {10, 1, 11}, {100, 2, 120}};
  for (const auto& c : cases) EXPECT_EQ(L::RateAt(c.base, c.level), c.rate) << c.base << "@L" << c.level;
}

// One tick of one worker per building: which skill works each resource by the name words, what the
// worker's record counts (the truncated shares) and what stays untruncated.
TEST(BuildingProduction, ShareTablePerResourceAndNameWord) {
  struct Case {
    const char* what;
    const char* name;
    std::array<int, L::kResources> rates;  // food, wood, stone, iron, gold, faith
    L::Worker worker;
    std::array<float, L::kResources> totals;
    std::array<int, L::kResources> recorded;
  };
  const auto worker = [](int happiness, auto set) {
    // The id must match the one in the staff list handed to Building below, or the ledger would
    // not find this worker and the totals would stay at zero.
    L::Worker w;
    w.id = 7;
    w.happiness = happiness;
    set(w);
    return w;
  };
  // A share is the rate times happiness times skill plus bonus, both in percent. The farm gives 10
  // x 0.8 x 0.5 = 4, and the dock gives 10 x 0.75 = 7.5, which counts as 7. The mine's gold is 4 x
  // 0.6 = 2.4, halved to 1.2 and counted as 1. Several workers also carry a high skill that must
  // not count, such as fishing 100 on the farm, so picking the wrong skill would change the total.
  const Case cases[] = {
      {"farm: farming", "BUILDING_FARM", {10, 0, 0, 0, 0, 0},
       worker(80, [](L::Worker& w) { w.farming = 50; w.fishing = 100; }), {4, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}},
      {"dock: fishing with its bonus", "BUILDING_DOCK", {10, 0, 0, 0, 0, 0},
       worker(100, [](L::Worker& w) { w.fishing = 60; w.fishingBonus = 15; w.farming = 100; }),
       {7, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}},
      {"camp: gathering", "BUILDING_SAWMILL", {0, 12, 0, 0, 0, 0},
       worker(50, [](L::Worker& w) { w.gathering = 70; w.gatheringBonus = 30; }), {0, 6, 0, 0, 0, 0},
       {0, 6, 0, 0, 0, 0}},
      {"mine: iron and gold halved", "BUILDING_MINE", {0, 0, 0, 10, 4, 0},
       worker(100, [](L::Worker& w) { w.mining = 60; }), {0, 0, 0, 3, 1, 0}, {0, 0, 0, 3, 1, 0}},
      {"forge: iron by craft, kept whole", "BUILDING_FORGE", {0, 0, 0, 10, 0, 0},
       worker(100, [](L::Worker& w) { w.craft = 50; w.craftingBonus = 50; }), {0, 0, 0, 2.5f, 0, 0},
       {0, 0, 0, 0, 0, 0}},
      {"market: gold by trade", "BUILDING_MARKET", {0, 0, 0, 0, 10, 0},
       worker(50, [](L::Worker& w) { w.trade = 50; w.tradingBonus = 10; }), {0, 0, 0, 0, 3, 0},
       {0, 0, 0, 0, 3, 0}},
      {"workshop: gold from no one", "BUILDING_WORKSHOP", {0, 0, 0, 0, 10, 0},
       worker(100, [](L::Worker& w) { w.trade = 100; w.craft = 100; }), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"upkeep: gold by combat, whatever the mood", "BUILDING_BARRACKS", {0, 0, 0, 0, -2, 0},
       worker(0, [](L::Worker& w) { w.combat = 50; }), {0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 0}},
      {"church: faith by leadership", "BUILDING_CHURCH", {0, 0, 0, 0, 0, 5},
       worker(100, [](L::Worker& w) { w.leadership = 40; w.leadershipBonus = 10; }), {0, 0, 0, 0, 0, 2},
       {0, 0, 0, 0, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh building for each case keeps totals from leaking into the next one, since Accumulate
    // adds to what is already there.
    L b = Building(c.name, c.rates, {7});
    Roster roster{{c.worker}};
    const L::Tick tick = b.Accumulate(roster.Finder(), 1);
    for (int r = 0; r < L::kResources; ++r) {
      EXPECT_FLOAT_EQ(b.overTime[r], c.totals[r]) << "resource " << r;
      // The first index is the worker's slot, here the only staffed one. The record can differ
      // from the total: the forge holds 2.5 iron while its worker is credited with 0, and upkeep
      // of -1 gold is not credited at all.
      EXPECT_EQ(tick.obtained[0][r], c.recorded[r]) << "resource " << r;
    }
  }
}

// A worker id with no citizen in the roster adds nothing, and with the first slot empty the minimum
// rule does not lift the total.
TEST(BuildingProduction, WorkersMissingFromTheRosterAddNothing) {
  // The first slot is empty and the second names a citizen who does not exist, so the two ways of
  // having no worker are covered together.
  L b = Building("BUILDING_FARM", {10, 0, 0, 0, 0, 0}, {0, 99});
  Roster roster;
  b.Accumulate(roster.Finder(), 1);
  EXPECT_EQ(b.overTime[L::Food], 0.0f) << "worker1 empty: no minimum rule either";
}

// Two ticks of a steady share: the map scales each tick's shares, the clamp holds the bounds and the
// minimum rule lifts what a staffed first slot produces.
TEST(BuildingProduction, MapModifierClampAndMinimumOverTwoTicks) {
  struct Case {
    const char* what;
    const char* name;
    std::array<int, L::kResources> rates;
    std::vector<L::Worker> staff;
    int buildIndex;
    L::Resource resource;
    float afterOne, afterTwo;
  };
  // Skills left out keep their defaults. Happiness 0 brings the two idle miners' shares to nothing
  // despite mining 100, so whatever their mine shows comes from the minimum rule alone.
  L::Worker farmer{.id = 1, .happiness = 80, .farming = 50};
  L::Worker idle1{.id = 1, .happiness = 0, .mining = 100};
  L::Worker idle2{.id = 2, .happiness = 0, .mining = 100};
  L::Worker trader{.id = 1, .happiness = 100, .trade = 100};
  L::Worker guard{.id = 1, .happiness = 100, .combat = 40};
  L::Worker general{.id = 1, .happiness = 100, .combat = 100};
  // The second tick tells a floor from an addition: the idle mine stays at 1 instead of reaching
  // 2. The guard's share is -1 x 0.4 = -0.4, which becomes -1 on the first tick, and the second
  // adds the plain share for -1.4. On the fertile map 4 x 1.15 = 4.6 is added each tick, giving
  // 9.2.
  const Case cases[] = {
      {"plain map", "BUILDING_FARM", {10, 0, 0, 0, 0, 0}, {farmer}, 1, L::Food, 4.0f, 8.0f},
      {"fertile map: each tick's share x 1.15", "BUILDING_FARM", {10, 0, 0, 0, 0, 0}, {farmer}, 2, L::Food, 4.6f,
       9.2f},
      {"rocky map: food x 0.85", "BUILDING_FARM", {10, 0, 0, 0, 0, 0}, {farmer}, 3, L::Food, 3.4f, 6.8f},
      {"nobody happy: the minimum rule gives stone", "BUILDING_MINE", {0, 0, 20, 0, 0, 0}, {idle1, idle2}, 1,
       L::Stone, 1.0f, 1.0f},
      {"nobody happy: and iron", "BUILDING_MINE", {0, 0, 20, 0, 0, 0}, {idle1, idle2}, 1, L::Iron, 1.0f, 1.0f},
      {"nobody happy: and gold", "BUILDING_MINE", {0, 0, 20, 0, 0, 0}, {idle1, idle2}, 1, L::Gold, 1.0f, 1.0f},
      {"a negative food total clamps to 1", "BUILDING_INN", {-3, 0, 0, 0, 0, 0}, {trader}, 1, L::Food, 1.0f,
       1.0f},
      {"a small upkeep rounds away from zero, then adds up", "BUILDING_BARRACKS", {0, 0, 0, 0, -1, 0}, {guard},
       1, L::Gold, -1.0f, -1.4f},
      {"gold upkeep clamps at -999", "BUILDING_BARRACKS", {0, 0, 0, 0, -1500, 0}, {general}, 1, L::Gold, -999.0f,
       -999.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> ids;
    for (const auto& w : c.staff) ids.push_back(w.id);
    L b = Building(c.name, c.rates, ids);
    Roster roster{c.staff};
    b.Accumulate(roster.Finder(), c.buildIndex);
    // The scaled totals are float sums such as 4.6 + 4.6, so they are compared within a small
    // tolerance rather than exactly.
    EXPECT_NEAR(b.overTime[c.resource], c.afterOne, 1e-4f);
    b.Accumulate(roster.Finder(), c.buildIndex);
    EXPECT_NEAR(b.overTime[c.resource], c.afterTwo, 1e-4f);
  }

  L full = Building("BUILDING_FARM", {10, 0, 0, 0, 0, 0}, {1});
  // One fertile tick adds 4.6, which would bring the total to 1002.6 without the upper bound.
  full.overTime[L::Food] = 998.0f;
  Roster roster{{farmer}};
  full.Accumulate(roster.Finder(), 2);
  EXPECT_EQ(full.overTime[L::Food], 999.0f) << "an uncollected total stops at 999";
  // Truncation goes towards zero on both sides, so 9.2 pays 9 and -1.7 costs only 1. The totals
  // are then cleared completely, which means the fractions are dropped and not carried into the
  // next period.
  full.overTime = {9.2f, 0, 0, 0, -1.7f, 0};
  EXPECT_EQ(full.Collect(), (std::array<int, L::kResources>{9, 0, 0, 0, -1, 0})) << "collecting truncates";
  EXPECT_EQ(full.overTime, (std::array<float, L::kResources>{})) << "and empties the building";
}

TEST(BuildingProduction, HandOverAfterATick) {
  using H = L::Handover;
  // A negative gold total goes to the kingdom whatever the flags say, so upkeep is charged even
  // with the building switched off and manual gathering chosen. A positive total moves only while
  // the building is generating: straight to the kingdom with automatic gathering, otherwise
  // through an icon, which is asked for only if none is showing.
  struct Case {
    float food, gold;
    bool autoGather, generating, iconShowing;
    H expected;
  } cases[] = {
      {4, 0, true, true, false, H::ToKingdom},   {4, 0, true, false, false, H::Nothing},
      {4, 0, false, true, false, H::ShowIcon},   {4, 0, false, true, true, H::Nothing},
      {4, 0, false, false, false, H::Nothing},   {0, -1, false, false, true, H::ToKingdom},
      {0, -1, true, true, false, H::ToKingdom},  {0, 0, false, true, false, H::Nothing},
  };
  for (const auto& c : cases) {
    L b;
    b.overTime[L::Food] = c.food;
    b.overTime[L::Gold] = c.gold;
    EXPECT_EQ(b.AfterTick(c.autoGather, c.generating, c.iconShowing), c.expected)
        << c.food << " " << c.gold << " auto " << c.autoGather << " on " << c.generating << " icon "
        << c.iconShowing;
  }
}

TEST(BuildingProduction, SlotsTakeEachCitizenOnce) {
  L b;
  EXPECT_TRUE(b.Hire(5));
  EXPECT_FALSE(b.Hire(5)) << "a citizen already at work is not hired twice";
  EXPECT_TRUE(b.Hire(6));
  EXPECT_EQ(b.workers[0], 5);
  EXPECT_EQ(b.workers[1], 6);
  EXPECT_TRUE(b.Fire(5));
  EXPECT_FALSE(b.Fire(42));
  // Firing leaves a gap and the others keep their places: 6 stays in the second slot while 8 takes
  // the first one that 5 left. Code that reads slots must therefore expect zeros between workers.
  EXPECT_TRUE(b.Hire(8));
  EXPECT_EQ(b.workers[0], 8) << "the first empty slot is taken";
  // Two slots are taken at this point, so eight more hires fill all ten.
  for (int id = 100; id < 108; ++id) EXPECT_TRUE(b.Hire(id));
  EXPECT_FALSE(b.HasWorkingSpace());
  EXPECT_FALSE(b.Hire(200)) << "a full building takes nobody";
  // Sheltered citizens live in an array of their own, so a building full of workers still takes
  // one in. The same rule against duplicates holds there.
  EXPECT_TRUE(b.Shelter(3));
  EXPECT_FALSE(b.Shelter(3));
  EXPECT_TRUE(b.EmptyBed(3));
  EXPECT_EQ(b.users, (std::array<int, L::kSlots>{}));
}

TEST(BuildingProduction, SkillToTrainByRateAndName) {
  // The name decides when the rate alone is not enough: gold trains combat, craft or trade
  // depending on the building. The mine has both a stone and a gold rate but trains a single
  // skill. A building without rates trains nothing.
  struct Case {
    const char* name;
    std::array<int, L::kResources> rates;
    BuildingSkill skill;
  } cases[] = {
      {"BUILDING_DOCK", {5, 0, 0, 0, 0, 0}, BuildingSkill::Fishing},
      {"BUILDING_FARM", {5, 0, 0, 0, 0, 0}, BuildingSkill::Farming},
      {"BUILDING_MINE", {0, 0, 3, 0, 2, 0}, BuildingSkill::Mining},
      {"BUILDING_CHURCH", {0, 0, 0, 0, 0, 2}, BuildingSkill::Leadership},
      {"BUILDING_ARENA", {0, 0, 0, 0, 5, 0}, BuildingSkill::Combat},
      {"BUILDING_WORKSHOP", {0, 0, 0, 0, 5, 0}, BuildingSkill::Craft},
      {"BUILDING_MARKET", {0, 0, 0, 0, 5, 0}, BuildingSkill::Trade},
      {"BUILDING_HOUSE", {0, 0, 0, 0, 0, 0}, BuildingSkill::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Building(c.name, c.rates, {}).SkillToTrain(0), static_cast<int>(c.skill)) << c.name;
}

TEST(BuildingProduction, IncomeEstimate) {
  Roster roster{{L::Worker{.id = 1, .happiness = 100, .mining = 100}, L::Worker{.id = 2, .happiness = 50}}};
  // Entry 0 is housing and the six resources follow, each one place later than in the Resource
  // enum, so gold sits at 5. Income adds to the vector, which is why the mine's 3 is still there
  // after the second building has been counted.
  std::vector<int> income(7, 0);
  Building("BUILDING_MINE", {0, 0, 0, 0, 9, 0}, {1}).Income(income, roster.Finder());
  EXPECT_EQ(income[5], 3);
  L hall = Building("BUILDING_BARRACKS", {-2, 0, 0, 0, 0, 0}, {2});
  hall.housing = 4;
  hall.Income(income, roster.Finder());
  EXPECT_EQ(income, (std::vector<int>{4, -1, 0, 0, 0, 3, 0})) << "a staffed upkeep shows at least -1";
}

// The component in a game scene: the loop on real time, the period read before each wait, the collect
// icon or the kingdom, and the row written at a pause.
class BuildingProductionScene : public kingdomtest::KingdomScene {
 protected:
  // An ASSERT that fails in the base SetUp leaves only that function, so the check after the call
  // keeps this one from building on a scene that was never finished.
  void SetUp() override {
    KingdomScene::SetUp();
    if (HasFatalFailure()) return;
    // The gathering buttons with one pool, "wheat", of a bare button.
    engine::GameObject* gathering = engine::GameObject::Create("Gatherer");
    pool = gathering->AddComponent<PoolingSystem>();
    engine::GameObject* wheat = engine::GameObject::Create("wheat");
    wheat->SetActive(false);
    wheat->AddComponent<engine::RectTransform>();
    wheat->AddComponent<engine::Button>();
    pool->poolingItems.push_back({engine::Ref<engine::GameObject>(wheat), 2});
    // The tick test recognises the button by the name "wheat", so copies must carry the name of
    // the object they were made from.
    pool->copiesKeepName = true;
    gatherer = gathering->AddComponent<ResourcesGatheringUIManager>();
    hub->resourceGatherer = gatherer;
    // Storage is far above the 8 food that the tests bring in, and the stock starts at 0, so the
    // kingdom's food can be read as exactly what the farm has paid.
    kingdom->ledger.storage = 10'000;
    kingdom->ledger.food = 0;
    // With the farm's rate of 10 this worker makes 10 x 0.8 x 0.5 = 4 food a tick, and the
    // expected totals in the scene tests rest on that.
    CitizenStats* farmer = AddCitizen(21, "Farmer");
    farmer->SetFarming(50);
    farmer->SetHappiness(80);
  }

  // The object stays inactive until its fields, entrance and model are in place, so activating it
  // at the end meets a complete building. The building's ledger.food is a rate per tick, unlike
  // the kingdom's ledger.food, which is a stock. Each call points link at the newest farm's model,
  // so a test using link should build just one farm.
  BuildingStats* Farm(int id) {
    engine::GameObject* object = engine::GameObject::Create("Farm");
    object->SetActive(false);
    auto* farm = object->AddComponent<BuildingStats>();
    farm->id = id;
    farm->buldingKind = 4;
    farm->SetName("BUILDING_FARM");
    farm->NameForResourceGatheringButton();
    farm->ledger.food = 10;
    farm->ledger.workers[0] = 21;
    farm->entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    engine::GameObject* model = engine::GameObject::Create("Model", object->transform());
    model->AddComponent<engine::MeshRenderer>()->SetVisible(true);  // on screen
    link = model->AddComponent<VisibleHelpFor3DUILink>();
    object->SetActive(true);
    return farm;
  }
  // The pool's copies handed out and not yet back.
  int ButtonsShown() const {
    // Copies stay in the pool's lists when they are handed back, so the active ones are counted
    // and not the length of the lists. Empty references are skipped.
    int shown = 0;
    for (const auto& copies : pool->pooledItems)
      for (const auto& copy : copies) shown += copy && copy->activeSelf() ? 1 : 0;
    return shown;
  }

  PoolingSystem* pool = nullptr;
  ResourcesGatheringUIManager* gatherer = nullptr;
  VisibleHelpFor3DUILink* link = nullptr;
};

TEST_F(BuildingProductionScene, TicksOnTheRegistrysPeriodAndShowsTheCollectIcon) {
  engine::PlayerPrefs::SetInt("AutoResGather", 0);
  BuildingStats* farm = Farm(5);
  buildings->resourcesAcumulationInterval = 10.0f;  // set after the farm started, as the difficulty is
  // The first tick is due at 3 + 1 + 10 = 14 s. The clock stops at 13.5 s to see nothing and at
  // 14.5 s to see one tick, and each further 10 s then holds exactly one more.
  engine.RunSeconds(3.0 + 1.0 + 9.5);
  EXPECT_EQ(farm->ledger.overTime[BuildingLedger::Food], 0.0f) << "no tick before 3 s + 1 s + one period";
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(farm->ledger.overTime[BuildingLedger::Food], 4.0f);
  EXPECT_EQ(ButtonsShown(), 1);
  EXPECT_TRUE(link->enabled() && link->GatheringButton);
  EXPECT_EQ(link->GatheringButton->gameObject()->name(), "wheat");
  EXPECT_EQ(farm->skilltotrain, static_cast<int>(BuildingSkill::Farming));
  const auto* farmer = citizens->citizenList.back().get();
  EXPECT_EQ(farmer->record.FoodObtained, 4);

  engine.RunSeconds(10.0);
  EXPECT_FLOAT_EQ(farm->ledger.overTime[BuildingLedger::Food], 8.0f);
  EXPECT_EQ(ButtonsShown(), 1) << "a showing icon is not asked for again";
  // Collecting pays both ticks at once, 4 + 4, and takes the icon down: the link is switched off
  // and also lets go of its button.
  farm->AddKingdomResources();
  EXPECT_EQ(kingdom->ledger.food, 8);
  EXPECT_FALSE(link->enabled() || link->GatheringButton);

  farm->FireMe(21);
  engine.RunSeconds(10.0);
  EXPECT_EQ(farm->ledger.overTime[BuildingLedger::Food], 0.0f) << "nobody at work, nothing made";
}

// Ticks in one frame find their workers through an index of the roster made once a frame: a citizen who
// joins the roster, or leaves it, between two ticks of the same frame is seen by the second.
TEST_F(BuildingProductionScene, ATickSeesTheRosterAsItIsEvenWithinOneFrame) {
  // No frame is run in this test, so the three ticks share one frame and an index that was not
  // refreshed would show up in the totals. Worker 22 has a slot before the citizen exists, which
  // leaves the first tick to worker 21 alone.
  BuildingStats* farm = Farm(5);
  farm->ledger.workers[1] = 22;
  farm->AcumulateResources();
  EXPECT_FLOAT_EQ(farm->ledger.overTime[BuildingLedger::Food], 4.0f) << "worker 21 alone";
  CitizenStats* second = AddCitizen(22, "Farmer");
  second->SetFarming(100);
  second->SetHappiness(100);
  farm->AcumulateResources();
  EXPECT_FLOAT_EQ(farm->ledger.overTime[BuildingLedger::Food], 4.0f + 4.0f + 10.0f) << "the new citizen counts";
  citizens->citizenList.erase(citizens->citizenList.begin());  // worker 21 leaves the roster
  farm->AcumulateResources();
  EXPECT_FLOAT_EQ(farm->ledger.overTime[BuildingLedger::Food], 18.0f + 10.0f) << "the one who left does not";
  // Only the two ticks after joining count for this citizen, 10 food each. The tick before that
  // adds nothing to the record.
  EXPECT_EQ(second->record.FoodObtained, 20);
}

TEST_F(BuildingProductionScene, AutomaticGatheringPaysTheKingdomEachTick) {
  engine::PlayerPrefs::SetInt("AutoResGather", 1);
  Farm(5);
  buildings->resourcesAcumulationInterval = 10.0f;
  // This stops at 14.5 s, half a second after the first tick. The food is already in the kingdom
  // by then, and no button was handed out on the way.
  engine.RunSeconds(3.0 + 1.0 + 10.5);
  EXPECT_EQ(kingdom->ledger.food, 4);
  EXPECT_EQ(ButtonsShown(), 0);
  engine.RunSeconds(10.0);
  EXPECT_EQ(kingdom->ledger.food, 8);
  // Set back to manual gathering, because other tests here read the farm's uncollected total
  // without setting the preference themselves.
  engine::PlayerPrefs::SetInt("AutoResGather", 0);
}

TEST_F(BuildingProductionScene, ThePauseAndTheLeavingWorkerWriteTheRow) {
  // The table is read afresh on each call, so the result is what has been stored at that moment.
  // An unknown id gives a default row, which is why the checks after the pause look for values
  // that a default row does not have.
  const auto saved = [this](int id) {
    for (const auto& row : database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings"))
      if (row.Id == id) return row;
    return SQL::Tablas::Playerbuildings{};
  };
  // The row goes in at level 1 and without a worker, while the live farm is at level 3 with worker
  // 21. Finding the live values afterwards shows that the pause wrote them.
  SQL::Tablas::Playerbuildings row;
  row.Id = 7;
  row.Buildingkind = 4;
  row.Level = 1;
  data->InsertBuilding(row);
  BuildingStats* farm = Farm(7);
  farm->ledger.level = 3;
  farm->ledger.users[0] = 9;
  farm->rotation = 90;
  farm->OnApplicationPause(true);
  const auto paused = saved(7);
  EXPECT_EQ(paused.Worker1, 21);
  EXPECT_EQ(paused.Level, 3);
  EXPECT_EQ(paused.Rotation, 90);
  EXPECT_EQ(paused.User1, 0) << "shelter slots are never stored";
  // No pause follows this call, so the empty slot in the row shows that firing a worker saves the
  // building by itself.
  farm->FireMe(21);
  EXPECT_EQ(saved(7).Worker1, 0);
}

}  // namespace
