/*
 * Orders given to the whole kingdom are followed from the setter to what they change: the saved
 * row, the list in memory, the living citizens and the workers of the buildings. The fixture loads
 * the five command rows from the database first, since the setters update both copies. The focus
 * tests then build workplaces with a known number of free slots and jobless citizens with one
 * known skill, give one order, and read the result from the buildings' worker slots and the
 * citizens' work building. An attack on the kingdom makes both focus orders end in advice instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/citizens/StandingCommands.h"
#include "game/data/tables/CitizenCommands.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

class StandingCommandsTest : public citizentest::CitizenGround {
 protected:
  void SetUp() override {
    CitizenGround::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so without this check
    // the lines below would run on a scene that is not set up.
    if (HasFatalFailure()) return;
    // The list in memory starts as a copy of the five rows; the setters are expected to keep the
    // two in step.
    data->citizenCommands = database->GetTable<CitizenCommands>("CitizenCommands");
    ASSERT_EQ(data->citizenCommands.size(), 5u);
  }

  // The slot's row of a command, read from the file.
  int Saved(const std::string& id) {
    // Exactly one row must match. A missing or doubled row gives -12345, a number no test stores,
    // so it cannot be mistaken for a real value such as 0.
    const auto rows = database->dbManagerUser->Query<CitizenCommands>("SELECT * FROM CitizenCommands WHERE Id = ?", id);
    return rows.size() == 1 ? rows.front().Value : -12345;
  }
  // Reads the list in memory with the same fallback as Saved, so a setter that updates only one of
  // the two places is caught.
  int Listed(AllCitizenCommands command) { return citizens->commands.CommandValue(command, -12345); }

  // A jobless citizen with one skill.
  CitizenStats* Jobless(int id, void (CitizenStats::*skill)(int), int value = 10, int level = 1) {
    CitizenStats* citizen = Walker(id);
    citizen->SetLevel(level);
    // All six skills go to 0 first, so the one set afterwards is the only reason an order can have
    // to pick this citizen.
    for (auto set : {&CitizenStats::SetFarming, &CitizenStats::SetFishing, &CitizenStats::SetGathering,
                     &CitizenStats::SetMining, &CitizenStats::SetTrade, &CitizenStats::SetLeadership})
      (citizen->*set)(0);
    // With a null skill the citizen keeps six zeros: unfit for a resource focus, but still a
    // candidate for training.
    if (skill) (citizen->*skill)(value);
    return citizen;
  }
  // A building of that kind, name key and rates with `free` free worker slots (the others taken by
  // citizens the roster does not hold).
  BuildingStats* Workplace(int id, int kind, const std::string& name, int free, int food = 0, int stone = 0,
                           int gold = 0) {
    // The place follows from the id: building 5 stands at x = -5 and building 6 at x = -4, so
    // buildings with different ids do not share a spot.
    BuildingStats* b = Building(id, {-10.0f + static_cast<float>(id), 0, -20});
    b->buldingKind = kind;
    b->SetName(name);
    b->ledger.food = food;
    b->ledger.stone = stone;
    b->ledger.gold = gold;
    // Fills every slot but the free ones. Building 5 gets the ids 950, 951 and so on, building 6
    // starts at 960; being 900 or more, they are told apart from the test's own citizens.
    for (int s = 0; s < BuildingLedger::kSlots - free; ++s) b->HireMe(900 + id * 10 + s);
    return b;
  }
  // The test's own citizens in slot order, which is also the order they were hired in. Empty slots
  // hold 0 and the fillers start at 900, so a citizen under test needs an id below 900.
  static std::vector<int> Staff(const BuildingStats* b) {
    std::vector<int> ids;
    for (int id : b->workers)
      if (id != 0 && id < 900) ids.push_back(id);
    return ids;
  }
};

TEST_F(StandingCommandsTest, EachSetterWritesItsRowAndTheListAndTheFleeCommandReachesTheLiving) {
  // The setters have different names, so each case wraps its own in a lambda without captures,
  // which converts to the plain function pointer held here.
  struct Case {
    void (*set)(CitizenController&, int);
    AllCitizenCommands command;
    int value;
  };
  const Case cases[] = {
      {[](CitizenController& r, int v) { r.SetOffensiveAttitudeOnCombatCommand(v); },
       AllCitizenCommands::OffensiveAttitudeIfLevelX, 40},
      {[](CitizenController& r, int v) { r.SeUseMountsOnCombatCommand(v); },
       AllCitizenCommands::UseMountsAtCombatBeggining, 1000},
      {[](CitizenController& r, int v) { r.SetBossFightCommand(v); }, AllCitizenCommands::FightBossIfLevelX, 999},
      {[](CitizenController& r, int v) { r.SetTrainingFocusCommand(v); },
       AllCitizenCommands::FocusOnTrainingIfLevelX, 60},
      {[](CitizenController& r, int v) { r.SetCombatHPAmountToFleeCommand(v); },
       AllCitizenCommands::FleeFromCombatIfHPLowerThan, 30},
  };
  for (const Case& c : cases) {
    const std::string id(CommandName(c.command));
    SCOPED_TRACE(id);
    c.set(*citizens, c.value);
    EXPECT_EQ(Saved(id), c.value);
    EXPECT_EQ(Listed(c.command), c.value);
  }
  EXPECT_EQ(data->citizenCommands[0].Id, "OffensiveAttitudeIfLevelX") << "the list keeps the rows' order";

  CitizenStats* a = Walker(2);
  CitizenStats* b = Walker(3);
  // The flee order is given again now that two walkers exist, because it must also be copied into
  // each living citizen, not just stored.
  citizens->SetCombatHPAmountToFleeCommand(30);
  for (CitizenStats* c : {a, b}) EXPECT_TRUE(c->FleeIfLowHP && c->HPLimitToFlee == 30);
  // 0 means off: the flag drops and the row becomes 0, while each citizen's limit keeps the 30
  // from before.
  citizens->SetCombatHPAmountToFleeCommand(0);
  for (CitizenStats* c : {a, b}) EXPECT_FALSE(c->FleeIfLowHP);
  EXPECT_EQ(Saved("FleeFromCombatIfHPLowerThan"), 0);
  EXPECT_EQ(b->HPLimitToFlee, 30) << "switched off, the limit stays as it was";

  // A command the loading did not list still reaches its row, and says so.
  data->citizenCommands.clear();
  citizens->SetBossFightCommand(20);
  EXPECT_EQ(Saved("FightBossIfLevelX"), 20);
}

TEST_F(StandingCommandsTest, TheChoiceNamesTheResourceAndTheBuildingTheSkill) {
  // 0 and 1 both mean food, and numbers outside the list, here 6 and -1, fall back to food as
  // well.
  const std::pair<int, KingdomField> choices[] = {{0, KingdomField::Food},  {1, KingdomField::Food},
                                                  {2, KingdomField::Wood},  {3, KingdomField::Stone},
                                                  {4, KingdomField::Faith}, {5, KingdomField::Gold},
                                                  {6, KingdomField::Food},  {-1, KingdomField::Food}};
  for (const auto& [res, field] : choices) EXPECT_EQ(StandingCommands::FocusResource(res), field) << res;

  CitizenStats* c = AddCitizen(2, "Farmer");
  // Each skill gets a different value, so the number returned tells which skill was read.
  c->SetFarming(1);
  c->SetFishing(2);
  c->SetGathering(3);
  c->SetMining(4);
  c->SetTrade(5);
  c->SetLeadership(6);
  struct Case {
    KingdomField resource;
    int suggested, skill;
  };
  // The suggested number matters where one resource has two trades: food takes farming for 0 and
  // fishing for 1, gold takes trade for 0 and mining for 1. Iron has no related skill and gives 0.
  const Case cases[] = {{KingdomField::Food, 0, 1},  {KingdomField::Food, 1, 2},  {KingdomField::Wood, 0, 3},
                        {KingdomField::Stone, 0, 4}, {KingdomField::Gold, 1, 4},  {KingdomField::Gold, 0, 5},
                        {KingdomField::Faith, 0, 6}, {KingdomField::Iron, 0, 0}};
  for (const Case& k : cases)
    EXPECT_EQ(StandingCommands::GetCitizenResourceRelatedSkill(k.resource, k.suggested, *c), k.skill)
        << static_cast<int>(k.resource) << "/" << k.suggested;
}

TEST_F(StandingCommandsTest, AResourceFocusFillsFreeSlotsWithTheLastSkilledJoblessInBuildingOrder) {
  // A dock then a farm: the dock takes the fishers, the farm the farmers.
  BuildingStats* dock = Workplace(5, 8, "BUILDING_DOCK", 1, /*food*/ 4);
  // The farm and the lumberjack share kind 3, so the kind alone cannot tell which of them belongs
  // to the food order.
  BuildingStats* farm = Workplace(6, 3, "BUILDING_FARM", 2, /*food*/ 4);
  BuildingStats* woods = Workplace(7, 3, "BUILDING_LUMBERJACK", 2);
  // Workplace has no parameter for wood, so the rate is set here. With wood 3 and food 0, this
  // building must be passed over by a food order.
  woods->ledger.wood = 3;
  CitizenStats* fisherA = Jobless(2, &CitizenStats::SetFishing);
  CitizenStats* a = Jobless(3, &CitizenStats::SetFarming);
  CitizenStats* b = Jobless(4, &CitizenStats::SetFarming);
  CitizenStats* fisherB = Jobless(5, &CitizenStats::SetFishing);
  CitizenStats* c = Jobless(6, &CitizenStats::SetFarming);
  CitizenStats* idle = Jobless(7, nullptr);
  engine.RunFrames(1);

  // Choice 0 is food. The dock comes first and takes fisher 5 rather than fisher 2; the farm then
  // takes farmer 6 and, for its second slot, farmer 4. Farmer 3 and fisher 2 are left over because
  // no slot remains.
  citizens->ResourceFocusCommand(0);
  EXPECT_EQ(Staff(dock), std::vector<int>{5}) << "the last fisher takes the dock's one slot";
  EXPECT_EQ(Staff(farm), (std::vector<int>{6, 4})) << "C the first slot, B the second";
  EXPECT_EQ(fisherA->WorkBuilding(), 0);
  EXPECT_EQ(a->WorkBuilding(), 0);
  EXPECT_EQ(idle->WorkBuilding(), 0) << "without the skill, nobody is sent";
  EXPECT_TRUE(Staff(woods).empty()) << "only the chosen resource";
  EXPECT_EQ(b->WorkBuilding(), 6);
  EXPECT_EQ(c->WorkBuilding(), 6);
  EXPECT_EQ(fisherB->WorkBuilding(), 5);
  EXPECT_TRUE(Advice().empty());
}

// Both buildings yield gold, yet each asks for its own skill. The mine also yields stone, which
// must not keep it out of a gold order. Miner 4 is taken before miner 2, being later in the list.
TEST_F(StandingCommandsTest, AGoldFocusStaffsAMineWithMinersAndAMarketWithTraders) {
  BuildingStats* mine = Workplace(5, 3, "BUILDING_MINE", 1, 0, /*stone*/ 2, /*gold*/ 2);
  BuildingStats* market = Workplace(6, 15, "BUILDING_MARKET", 1, 0, 0, /*gold*/ 2);
  Jobless(2, &CitizenStats::SetMining);
  Jobless(3, &CitizenStats::SetTrade);
  Jobless(4, &CitizenStats::SetMining);
  engine.RunFrames(1);
  citizens->ResourceFocusCommand(5);
  EXPECT_EQ(Staff(mine), std::vector<int>{4});
  EXPECT_EQ(Staff(market), std::vector<int>{3});
}

TEST_F(StandingCommandsTest, AFighterInAFightStaysTheCandidateAndItsSlotsStayFree) {
  BuildingStats* farm = Workplace(5, 3, "BUILDING_FARM", 2, /*food*/ 4);
  CitizenStats* a = Jobless(2, &CitizenStats::SetFarming);
  CitizenStats* fighter = Jobless(3, &CitizenStats::SetFarming);
  // Citizen 3 is the last farmer and so the first choice. Since it is fighting it cannot be sent,
  // and the order does not fall back to citizen 2: both slots stay empty although a free farmer is
  // there.
  fighter->combatAttitude = fighter->Fighting = true;
  engine.RunFrames(1);
  citizens->ResourceFocusCommand(1);
  EXPECT_TRUE(Staff(farm).empty());
  EXPECT_EQ(a->WorkBuilding(), 0);
  EXPECT_EQ(fighter->WorkBuilding(), 0);
}

TEST_F(StandingCommandsTest, TheTrainingFocusStoresItsValueAndFillsTheThreeTrainingKinds) {
  BuildingStats* barracks = Workplace(5, 9, "BUILDING_BARRACKS", 1);
  BuildingStats* field = Workplace(6, 10, "BUILDING_TRAININGFIELD", 1);
  BuildingStats* orcs = Workplace(7, 93, "BUILDING_ORCBARRACKS", 1);
  BuildingStats* farm = Workplace(8, 3, "BUILDING_FARM", 1, /*food*/ 4);
  CitizenStats* a = Jobless(2, nullptr);
  Jobless(3, nullptr);
  Jobless(4, nullptr);
  Jobless(10, nullptr);
  // Last in the list, so it would be the first one picked if level 0 did not rule it out.
  CitizenStats* unranked = Jobless(11, nullptr, 0, /*level*/ 0);
  engine.RunFrames(1);
  // The stored value does not hold back the hiring: 1000 is saved, and citizens of level 1 are
  // still sent. From the end of the list, 10 goes to the barracks, 4 to the field and 3 to the orc
  // barracks, which leaves 2 without work.
  citizens->SetTrainingFocusCommand(1000);
  EXPECT_EQ(Saved("FocusOnTrainingIfLevelX"), 1000);
  EXPECT_EQ(Staff(barracks), std::vector<int>{10});
  EXPECT_EQ(Staff(field), std::vector<int>{4});
  EXPECT_EQ(Staff(orcs), std::vector<int>{3});
  EXPECT_TRUE(Staff(farm).empty());
  EXPECT_EQ(a->WorkBuilding(), 0);
  EXPECT_EQ(unranked->WorkBuilding(), 0) << "level 0 is never sent to train";
}

TEST_F(StandingCommandsTest, UnderAttackBothFocusOrdersAreRefusedAndNothingIsStored) {
  BuildingStats* barracks = Workplace(5, 9, "BUILDING_BARRACKS", 1);
  BuildingStats* farm = Workplace(6, 3, "BUILDING_FARM", 1, /*food*/ 4);
  Jobless(2, &CitizenStats::SetFarming);
  engine.RunFrames(1);
  // The later order asks for this value plus 20, so a write that slipped through could not go
  // unnoticed.
  const int before = Saved("FocusOnTrainingIfLevelX");
  enemies->kingdomUnderAttack = true;
  citizens->SetTrainingFocusCommand(before + 20);
  citizens->ResourceFocusCommand(1);
  EXPECT_EQ(Saved("FocusOnTrainingIfLevelX"), before);
  EXPECT_EQ(Listed(AllCitizenCommands::FocusOnTrainingIfLevelX), before);
  EXPECT_TRUE(Staff(barracks).empty() && Staff(farm).empty());
  // One piece of advice for each refused order, so the same text is expected twice.
  EXPECT_EQ(Advice(), std::vector<std::string>(2, AdviceOf("TIP_RESOURCE_COMMAND_DURING_ATTACK")));
}

TEST_F(StandingCommandsTest, AnOffensiveCommandSetInTheMenuActsAtTheNextWavesStart) {
  CitizenStats* veteran = Walker(2);
  veteran->SetLevel(40);
  CitizenStats* novice = Walker(3);
  novice->SetLevel(39);
  // The novice starts as a fighter, so the alert has to turn it back to peace at level 39, one
  // below the command; the veteran at exactly 40 must join.
  novice->combatAttitude = true;
  engine.RunFrames(1);
  citizens->SetOffensiveAttitudeOnCombatCommand(40);
  // 1000 switches the mount command off, which leaves the attitudes as the only thing this alert
  // can change.
  citizens->SeUseMountsOnCombatCommand(1000);
  // false means an ordinary wave, the kind that follows the offensive command rather than the boss
  // one.
  citizens->GeneralAlert(false);
  EXPECT_TRUE(veteran->combatAttitude);
  EXPECT_FALSE(novice->combatAttitude);
}

}  // namespace
