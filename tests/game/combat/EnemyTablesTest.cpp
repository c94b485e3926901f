/*
 * Pins the tables that turn a faction, a tier and an index into an enemy to spawn, along with the
 * lookups by kind for positions, mounts and template names. Draw and DrawBoss take their numbers
 * from a ScriptedRange, so each case decides which entry comes out, and the recorded ranges show
 * how many entries a table offers. The lookups take no draws and depend on their arguments alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/citizens/CitizenKind.h"
#include "game/combat/EnemyTables.h"
#include "game/combat/ScriptedRange.h"

namespace {

using combattest::From;
using combattest::ScriptedRange;

TEST(EnemyTablesTest, AHumanScumWaveAlternatesThievesAndMilitiaWithoutDrawing) {
  // The script is empty because the index alone decides for faction 2 at tier 1: even gives Thief,
  // odd gives Soldier2.
  ScriptedRange none({});
  std::vector<std::string> kinds;
  for (int i = 0; i < 5; ++i) {
    const auto spawn = EnemyTables::Draw(2, 1, i, From(none));
    ASSERT_TRUE(spawn);
    EXPECT_TRUE(spawn->enemyTemplate);
    kinds.push_back(spawn->kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Thief", "Soldier2", "Thief", "Soldier2", "Thief"}));
  EXPECT_TRUE(none.asked.empty());
}

TEST(EnemyTablesTest, DrawsPickTheEntryTheGroupInsideItAndTheRidersConcreteKindWithItsMount) {
  // The first draw picks the entry and a second one, where given, the kind inside it. For faction
  // 0 at tier 2, draws 4 and 2 lead to the riders and then to SkeletonArcher, with its rider kind
  // and mount filled in. At tier 3 both 4, 1 and 4, 2 give Lich, yet the second number is still
  // used up.
  struct Case {
    int faction, tier;
    std::vector<int> draws;
    std::string kind;
    bool enemyTemplate;
    std::string riderKind, mount;
    int entries;  // the first draw's range is 1 to this
  };
  const Case cases[] = {
      {0, 1, {1}, "Skeleton", true, "", "", 3},
      {0, 2, {3}, "ReaperGhost", false, "", "", 4},
      {0, 2, {4, 2}, "SkeletonArcher", true, "UndeadRider", "MountainGoat", 4},
      {0, 3, {4, 1}, "Lich", true, "UndeadEliteRider", "MountainGoat", 4},
      {0, 3, {4, 2}, "Lich", true, "UndeadEliteRider", "MountainGoat", 4},
      {1, 2, {3, 1}, "OrcSoldier", true, "OrcRider", "Boar", 3},
      {1, 3, {3, 2}, "OrcWarlord", true, "OrcEliteRider", "Boar", 3},
      {2, 2, {3, 2}, "Ranger", true, "HumanRider", "Horse", 3},
      {2, 3, {3, 1}, "Knight", true, "HumanEliteRider", "ArmoredHorse", 3},
      {2, 3, {2}, "Mimic", false, "", "", 3},
      {3, 1, {2, 3}, "Snake3", false, "", "", 8},
      {3, 1, {6, 4}, "AgroFlower4", false, "", "", 8},
      {3, 2, {11}, "FireSlime", false, "", "", 11},
      {3, 3, {6}, "RainbowSlime", false, "", "", 6},
      {4, 1, {7}, "IceSlime", false, "", "", 7},
      {4, 3, {5}, "AbyssMotherWorm", false, "", "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "faction " << c.faction << " tier " << c.tier << " -> " << c.kind);
    ScriptedRange source(c.draws);
    const auto spawn = EnemyTables::Draw(c.faction, c.tier, 0, From(source));
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->kind, c.kind);
    EXPECT_EQ(spawn->enemyTemplate, c.enemyTemplate);
    EXPECT_EQ(spawn->riderKind, c.riderKind);
    EXPECT_EQ(spawn->mount, c.mount);
    EXPECT_TRUE(source.Exhausted());
    ASSERT_FALSE(source.asked.empty());
    // The upper end is left out, so a table of 8 entries asks for 1 to 9.
    EXPECT_EQ(source.asked.front(), (std::pair<int, int>{1, c.entries + 1}));
  }
  // A faction or tier outside the tables gives an empty result, so callers must test it before
  // use.
  EXPECT_FALSE(EnemyTables::Draw(5, 1, 0));
  EXPECT_FALSE(EnemyTables::Draw(1, 4, 0));
}

TEST(EnemyTablesTest, EveryKindTheTablesSpawnHasARowPositionOrIsFoundByKindAndPositionsFollowTheGameData) {
  struct Case {
    const char* kind;
    int position;
  };
  // Position 0 stands for no row: Lich, which the tables do spawn, and NoSuchKind give the same
  // answer, so 0 does not tell a known kind from an unknown one.
  const Case cases[] = {{"AbyssWorm", 32},     {"MagmaFushroom", 85}, {"SkeletonThief", 90}, {"RedVeinGolem", 91},
                        {"SlimeKing", 101},    {"Soldier2", 12},      {"Thief", 29},         {"OrcArcher", 88},
                        {"SkeletonArcher", 89}, {"Zombie", 103},      {"Lich", 0},           {"RinoBeetle", 0},
                        {"Farmer", 0},         {"NoSuchKind", 0}};
  for (const Case& c : cases) EXPECT_EQ(EnemyTables::EnemyDBPosition(c.kind), c.position) << c.kind;

  std::set<std::string> bosses(EnemyTables::Bosses().begin(), EnemyTables::Bosses().end());
  EXPECT_EQ(bosses.size(), 17u);
  for (const auto& boss : bosses) EXPECT_TRUE(CitizenKindFromName(boss)) << boss;
  // Bosses are counted from 0, so 16 is the highest of the 17, whereas Draw counts its entries
  // from 1.
  ScriptedRange last({16});
  EXPECT_EQ(EnemyTables::DrawBoss(From(last)), "SlimeKing");
}

TEST(EnemyTablesTest, MountsOfRidingKindsAndTheFactionLabels) {
  EXPECT_EQ(EnemyTables::MountForEnemy("SkeletonWarrior")->type, "MountainGoat");
  EXPECT_EQ(EnemyTables::MountForEnemy("SkeletonWarrior")->number, 13);
  EXPECT_EQ(EnemyTables::MountForEnemy("Knight")->number, 3);
  EXPECT_EQ(EnemyTables::MountForEnemy("OrcArcher")->number, 5);
  EXPECT_EQ(EnemyTables::MountForEnemy("Ranger")->number, 1);
  // A kind that does not ride has no mount, so the result must be tested before it is followed.
  EXPECT_FALSE(EnemyTables::MountForEnemy("ReaperGhost"));

  EXPECT_EQ(EnemyTables::FactionKey(4), "WATERDWELLERS");
  // Besides the factions, -1 is accepted and gives the label for bosses.
  EXPECT_EQ(EnemyTables::FactionKey(-1), "BOSS");
  EXPECT_FLOAT_EQ(EnemyTables::FactionColour(3).r, 121 / 255.0f);
  EXPECT_FLOAT_EQ(EnemyTables::FactionColour(0).g, 0.5f);
  // The flag is the enemyTemplate that Draw returns: true puts "Enemy" before the kind, false
  // leaves the name as it is.
  EXPECT_EQ(EnemyTables::TemplateName("Thief", true), "EnemyThief");
  EXPECT_EQ(EnemyTables::TemplateName("Spider", false), "Spider");
}

}  // namespace
