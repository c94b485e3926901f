/*
 * Checks RequirementRules against hand-built kingdoms, with a table of cases first and then sweeps
 * over the numbers 0 to 153. A test fills a Kingdom, whose State() turns it into the
 * RequirementState that the rules read, and compares the answer of Holds with the expected one.
 * The sweeps use a very rich kingdom or an empty state, so that a false answer comes from the rule
 * itself or from having nothing at all. The state points back at the kingdom's ledger, so a
 * Kingdom has to live as long as the states made from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/kingdom/KingdomLedger.h"
#include "game/kingdom/Requirement.h"
#include "game/kingdom/RequirementRules.h"
#include "game/kingdom/RequirementState.h"

// The requirement rules on plain state: no scene, no hub, no file.
namespace {

using R = Requirement;
using Record = SQL::Tablas::PlayerCitizenRecord;

// One kingdom the rules read: a ledger, its buildings, citizens, records, the last wave and objectives.
struct Kingdom {
  KingdomLedger ledger;
  // Kind numbers, one entry per standing building. Repeats matter because the rules count them:
  // {3, 4, 3} is two houses and one building of another kind.
  std::vector<int> buildings;
  std::vector<std::pair<std::string, std::string>> citizens;  // kind, race
  // Kill rules add up one column over these records: 60 and 40 orcs in two records meet a demand
  // for 100, whatever the other columns hold.
  std::vector<Record> records;
  // Empty means nobody is selected, and then even the rule asking for a citizen without a mount is
  // false.
  std::optional<RequirementState::Selected> selected;
  // Bosses are derived from this number, one for each full ten waves: wave 49 gives four and wave
  // 50 gives five.
  int lastWave = 0;
  // Index 0 is objective 1, so objective 14 is read at index 13. An objective beyond the end of
  // the list counts as not done.
  std::vector<bool> objectivesDone;

  Kingdom() { ledger.storage = 100000; }
  // Adds to the list and to the ledger's count together, since some rules look at kinds and others
  // at the number. Returning the kingdom lets a case chain groups, or override the count
  // afterwards, as the case with 15 soldiers and a count of 1 does.
  Kingdom& Citizens(int count, const std::string& kind, const std::string& race = "Human") {
    for (int i = 0; i < count; ++i) citizens.emplace_back(kind, race);
    ledger.nCitizens += count;
    return *this;
  }
  // The citizens' list is built at the moment of the call, so call this after the kingdom is
  // complete. The ledger is not copied: the state keeps a pointer to it, which dangles once the
  // Kingdom is gone.
  RequirementState State() const {
    RequirementState s;
    s.kingdom = &ledger;
    s.buildingKinds = buildings;
    for (const auto& [kind, race] : citizens) s.citizens.push_back({kind, race});
    s.selected = selected;
    s.records = records;
    s.lastWave = lastWave;
    s.objectivesDone = objectivesDone;
    return s;
  }
};

struct Case {
  const char* what;
  R requirement;
  // How the amount is compared depends on the rule: stock must exceed it (100 of 100 fails), the
  // castle level may equal it (3 of 3 holds), and one plantation is enough even with an amount of
  // 5.
  int amount;
  std::function<void(Kingdom&)> setUp;
  bool expected;
};

// Five neighbouring integers, so swapped arguments still compile: the order is humans, orcs,
// undead, beasts, sea dwellers.
Record Kills(int humans, int orcs, int undead, int beasts, int sea) {
  Record r;
  r.DefeatedHumans = humans;
  r.DefeatedOrcs = orcs;
  r.DefeatedUndeads = undead;
  r.DefeatedBeasts = beasts;
  r.DefeatedSeaDwellers = sea;
  return r;
}

// A work of 0 stands for a citizen without a job, which is why the jobless farmer leaves it out.
// The braces fill the fields by position, so this order must match that of
// RequirementState::Selected.
RequirementState::Selected Selected(const char* kind, const char* race, int work = 0, bool mounted = false) {
  return {kind, race, work, mounted};
}

// Many cases come in pairs on either side of a limit, such as 25 and 26 citizens, so that changing
// a strict comparison to an inclusive one, or back, makes one of them fail.
TEST(Requirement, EachFamilyHoldsExactlyAtItsThreshold) {
  const Case cases[] = {
      // Stock is strict: more than the amount, so at least one unit with amount 0.
      {"gold 100 of 100", R::Resources_Gold, 100, [](Kingdom& k) { k.ledger.gold = 100; }, false},
      {"gold 101 of 100", R::Resources_Gold, 100, [](Kingdom& k) { k.ledger.gold = 101; }, true},
      {"no food", R::Resources_Food, 0, [](Kingdom&) {}, false},
      {"one unit of food", R::Resources_Food, 0, [](Kingdom& k) { k.ledger.food = 1; }, true},
      {"housing 5 of 4", R::Resources_Housing, 4, [](Kingdom& k) { k.ledger.housing = 5; }, true},
      {"cannonballs 3 of 3", R::Resources_CanonBall, 3, [](Kingdom& k) { k.ledger.canonBalls = 3; }, false},
      {"a magic pillar", R::Resources_MagicPillar, 0, [](Kingdom& k) { k.ledger.magic_Pillars = 1; }, true},
      {"a mount", R::Resources_Mounts, 0, [](Kingdom& k) { k.ledger.mounts = 1; }, true},
      // Building counts are inclusive, at least one whatever the amount below it.
      {"no house", R::Building_House, 0, [](Kingdom&) {}, false},
      {"one house, amount 0", R::Building_House, 0, [](Kingdom& k) { k.buildings = {3}; }, true},
      {"two houses of 3", R::Building_House, 3, [](Kingdom& k) { k.buildings = {3, 4, 3}; }, false},
      {"three houses of 3", R::Building_House, 3, [](Kingdom& k) { k.buildings = {3, 3, 4, 3}; }, true},
      {"a farm is no house", R::Building_House, 0, [](Kingdom& k) { k.buildings = {4}; }, false},
      {"the mausoleum, the last kind", R::Building_Mausoleum, 0, [](Kingdom& k) { k.buildings = {152}; }, true},
      {"a single pine plantation", R::Building_Plantation, 5, [](Kingdom& k) { k.buildings = {131}; }, true},
      {"an apple farm is no plantation", R::Building_Plantation, 0, [](Kingdom& k) { k.buildings = {133}; },
       false},
      {"an accessories shop is a gear shop", R::Building_AnyGearShop, 0, [](Kingdom& k) { k.buildings = {142}; },
       true},
      {"kind 143 is no gear shop", R::Building_AnyGearShop, 0, [](Kingdom& k) { k.buildings = {143}; }, false},
      {"a thieves' den standing", R::Building_ThiefsDen, 0, [](Kingdom& k) { k.buildings = {27, 81}; }, false},
      // Population ranks are strict.
      {"25 citizens", R::PopulationFirstRank, 0, [](Kingdom& k) { k.ledger.nCitizens = 25; }, false},
      {"26 citizens", R::Objectives_15, 0, [](Kingdom& k) { k.ledger.nCitizens = 26; }, true},
      {"101 citizens", R::PopulationThirdRank, 0, [](Kingdom& k) { k.ledger.nCitizens = 101; }, true},
      // Fighters by kind words; the first rule also counts knights and wants two citizens.
      {"14 soldiers", R::Population_Soldiers, 0, [](Kingdom& k) { k.Citizens(13, "Soldier").Citizens(1, "OrcSoldier", "Orc"); },
       false},
      {"15 with an OrcSoldier", R::Population_Soldiers, 0,
       [](Kingdom& k) { k.Citizens(14, "Soldier").Citizens(1, "OrcSoldier", "Orc"); }, true},
      {"15 knights", R::Population_Soldiers, 0, [](Kingdom& k) { k.Citizens(15, "Knight"); }, true},
      {"15 soldiers but fewer than 2 citizens", R::Population_Soldiers, 0,
       [](Kingdom& k) { k.Citizens(15, "Soldier").ledger.nCitizens = 1; }, false},
      {"15 knights do not make objective 18", R::Objectives_18, 0, [](Kingdom& k) { k.Citizens(15, "Knight"); },
       false},
      {"15 rangers make objective 18", R::Objectives_18, 0, [](Kingdom& k) { k.Citizens(15, "Ranger"); }, true},
      {"50 warriors and captains", R::Population_Soldiers_SecondRank, 0,
       [](Kingdom& k) { k.Citizens(25, "Warrior").Citizens(25, "Captain"); }, true},
      {"49 of them and a knight", R::Population_Soldiers_SecondRank, 0,
       [](Kingdom& k) { k.Citizens(49, "Warrior").Citizens(1, "Knight"); }, false},
      {"kind words are case-sensitive", R::Objectives_18, 0, [](Kingdom& k) { k.Citizens(15, "soldier"); }, false},
      // Many races: an undead race or an orc kind.
      {"a skeleton among humans", R::Population_Multirace, 0,
       [](Kingdom& k) { k.Citizens(1, "King").Citizens(1, "Skeleton", "Undead"); }, true},
      {"humans only", R::Population_Multirace, 0, [](Kingdom& k) { k.Citizens(3, "Farmer"); }, false},
      {"an orc alone", R::Population_Multirace, 0, [](Kingdom& k) { k.Citizens(1, "OrcFarmer", "Orc"); }, false},
      {"1 + 2 orcs above 2", R::Objectives_20, 2, [](Kingdom& k) { k.Citizens(2, "OrcFarmer", "Orc"); }, true},
      {"1 + 2 orcs above 3", R::Objectives_20, 3, [](Kingdom& k) { k.Citizens(2, "OrcFarmer", "Orc"); }, false},
      // The selected citizen.
      {"nobody selected works", R::Citizen_Building_Assigned, 0, [](Kingdom&) {}, false},
      {"nobody selected rides", R::Citizen_Without_Mount, 0, [](Kingdom&) {}, false},
      {"a farmer at work", R::Citizen_Building_Assigned, 0,
       [](Kingdom& k) { k.selected = Selected("Farmer", "Human", 12); }, true},
      {"a jobless farmer", R::Citizen_Building_Assigned, 0, [](Kingdom& k) { k.selected = Selected("Farmer", "Human"); },
       false},
      {"a reaper ghost is undead but no humanoid", R::Citizen_Humanoid, 0,
       [](Kingdom& k) { k.selected = Selected("ReaperGhost", "Undead"); }, false},
      {"a skeleton is a humanoid", R::Citizen_Humanoid, 0, [](Kingdom& k) { k.selected = Selected("Skeleton", "Undead"); },
       true},
      {"a beast is no humanoid", R::Citizen_Humanoid, 0, [](Kingdom& k) { k.selected = Selected("Wolf", "Beast"); },
       false},
      {"a rider has a mount", R::Citizen_Has_Mount, 0,
       [](Kingdom& k) { k.selected = Selected("Knight", "Human", 0, true); }, true},
      {"a rider is not without one", R::Citizen_Without_Mount, 0,
       [](Kingdom& k) { k.selected = Selected("Knight", "Human", 0, true); }, false},
      // Combat: waves, bosses every tenth wave, kills, record sums, deaths.
      {"wave 9", R::Combat_Invasions_10, 0, [](Kingdom& k) { k.lastWave = 9; }, false},
      {"wave 10", R::Combat_Invasions_10, 0, [](Kingdom& k) { k.lastWave = 10; }, true},
      {"a boss at wave 10", R::Combat_Boss_1, 0, [](Kingdom& k) { k.lastWave = 10; }, true},
      {"four bosses at wave 49", R::Combat_Boss_5, 0, [](Kingdom& k) { k.lastWave = 49; }, false},
      {"five bosses at wave 50", R::Combat_Boss_5, 0, [](Kingdom& k) { k.lastWave = 50; }, true},
      {"999 enemies", R::Combat_Enemies_1000, 0, [](Kingdom& k) { k.ledger.defeatedEnemies = 999; }, false},
      {"1000 enemies", R::Combat_Enemies_1000, 0, [](Kingdom& k) { k.ledger.defeatedEnemies = 1000; }, true},
      {"orcs summed over the records", R::Combat_Orcs_100, 0,
       [](Kingdom& k) { k.records = {Kills(0, 60, 0, 0, 0), Kills(500, 40, 0, 0, 0)}; }, true},
      {"99 undead", R::Combat_Undead_100, 0,
       [](Kingdom& k) { k.records = {Kills(0, 0, 50, 0, 0), Kills(0, 0, 49, 500, 500)}; }, false},
      {"sea dwellers 500", R::Combat_SeaDwellers_500, 0, [](Kingdom& k) { k.records = {Kills(0, 0, 0, 0, 500)}; },
       true},
      {"49 deaths", R::Combat_Casualties_50, 0, [](Kingdom& k) { k.ledger.deaths = 49; }, false},
      {"50 deaths", R::Combat_Casualties_50, 0, [](Kingdom& k) { k.ledger.deaths = 50; }, true},
      {"castle 3 of 3", R::CastleLevel, 3, [](Kingdom& k) { k.ledger.castleLevel = 3; }, true},
      {"castle 2 of 3", R::CastleLevel, 3, [](Kingdom& k) { k.ledger.castleLevel = 2; }, false},
      // Objectives by position.
      {"objective 3 with two loaded", R::Objectives_3, 0, [](Kingdom& k) { k.objectivesDone = {true, true}; }, false},
      {"objective 3 done", R::Objectives_3, 0, [](Kingdom& k) { k.objectivesDone = {false, false, true}; }, true},
      {"objective 14 open", R::Objectives_14, 0,
       [](Kingdom& k) { k.objectivesDone = std::vector<bool>(14, true); k.objectivesDone[13] = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new kingdom for each case, so nothing set by an earlier one can satisfy a later one.
    Kingdom kingdom;
    c.setUp(kingdom);
    EXPECT_EQ(RequirementRules::Holds(c.requirement, c.amount, kingdom.State()), c.expected);
  }
}

TEST(Requirement, MembersThatNeverHoldAndNumbersOutsideTheEnumeration) {
  // A kingdom where everything is plentiful: every building kind, a large army of every race, every
  // objective done, a hundred bosses.
  Kingdom rich;
  for (int kind = 0; kind <= 152; ++kind) rich.buildings.push_back(kind);
  // Sixty of each group clears the 50 fighters of the second rank, and the orcs and undead beside
  // humans satisfy the rule for many races.
  rich.Citizens(60, "Soldier").Citizens(60, "OrcSoldier", "Orc").Citizens(60, "Skeleton", "Undead");
  rich.ledger.gold = rich.ledger.food = 5000;
  // One boss per ten waves makes 100, exactly what Combat_Boss_100 asks for.
  rich.lastWave = 1000;
  rich.objectivesDone = std::vector<bool>(75, true);
  rich.selected = Selected("Farmer", "Human", 3, true);
  const RequirementState state = rich.State();

  // None, Building_Amount, sciences, the thieves' den, the player's unlock action, the tree house, spikes.
  for (int n : {0, 4, 52, 60, 71, 81, 150, 151, 152}) EXPECT_FALSE(RequirementRules::Holds(n, 0, state)) << n;
  // The neighbours of the valid range on both sides, and one number far away. The sweeps below end
  // at 153, so a new member at the end of the enumeration would move that bound and the 154 here.
  for (int n : {-1, 154, 1000}) EXPECT_FALSE(RequirementRules::Holds(n, 0, state)) << n;
  // The same kingdom meets what it plainly has, so the members above are false by their rule.
  for (R r : {R::Building_House, R::Population_Soldiers_SecondRank, R::Population_Multirace, R::Combat_Boss_100,
              R::Objectives_14, R::Resources_Gold, R::Citizen_Has_Mount})
    EXPECT_TRUE(RequirementRules::Holds(r, 0, state)) << static_cast<int>(r);
}

// A rule said not to read the citizens' list answers the same without it, for every member: the checks
// that leave the list out (a thousand citizens' kinds) must not change an answer.
TEST(Requirement, ARuleThatDoesNotReadTheCitizensAnswersTheSameWithoutThem) {
  Kingdom rich;
  for (int kind = 0; kind <= 152; ++kind) rich.buildings.push_back(kind);
  rich.Citizens(60, "Soldier").Citizens(60, "OrcSoldier", "Orc").Citizens(60, "Skeleton", "Undead");
  // Kills in every column keep the combat sums from being zero, where comparing false with false
  // would show little.
  rich.records = {Kills(500, 500, 500, 500, 500)};
  rich.lastWave = 1000;
  rich.objectivesDone = std::vector<bool>(75, true);
  rich.selected = Selected("Farmer", "Human", 3, true);
  const RequirementState state = rich.State();
  // Only the list is emptied. Both states still point at the same ledger, so the number of
  // citizens there stays the same and the population ranks answer alike.
  RequirementState withoutCitizens = state;
  withoutCitizens.citizens.clear();
  int reading = 0;
  for (int n = 0; n <= 153; ++n) {
    const auto r = static_cast<R>(n);
    // Members declared as reading the list may rightly change their answer, so they are counted
    // and left out of the comparison.
    if (RequirementRules::ReadsCitizens(r)) {
      ++reading;
      continue;
    }
    // One amount would not be enough. Objectives_20 compares one plus the orcs with the amount: 61
    // with the list and 1 without. At amount 0 both hold, but at 1 only the full state does, so a
    // wrong declaration would show only there.
    for (int amount : {0, 1, 50})
      EXPECT_EQ(RequirementRules::Holds(r, amount, withoutCitizens), RequirementRules::Holds(r, amount, state))
          << n << " amount " << amount;
  }
  EXPECT_GT(reading, 0);
  // These two are named because their answers come from the citizens' kinds and races, which the
  // ledger's count cannot supply.
  for (R r : {R::Population_Soldiers_SecondRank, R::Population_Multirace})
    EXPECT_TRUE(RequirementRules::ReadsCitizens(r)) << static_cast<int>(r);
}

TEST(Requirement, AnEmptyStateHoldsNothingButTheObjectivesOfAmountBelowOne) {
  // Built directly instead of through State(), so no ledger is assigned and the rules have to
  // answer without one.
  const RequirementState empty;
  for (int n = 0; n <= 153; ++n) {
    // 1 + no orcs is above a negative or zero amount: the only member true with nothing.
    const bool expected = n == static_cast<int>(R::Objectives_20);
    // Amount 0 is the easiest demand, yet even CastleLevel, which accepts an equal level, must be
    // false when there is no kingdom to read.
    EXPECT_EQ(RequirementRules::Holds(n, 0, empty), expected) << n;
  }
}

}  // namespace
