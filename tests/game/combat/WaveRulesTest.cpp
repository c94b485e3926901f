/*
 * Checks the wave arithmetic as plain calls with no scene: the make-up and gold of the next wave,
 * the bonus of a tier, the score of a battle and the reward for it. Random draws come from a
 * ScriptedRange, which is given its values in advance and keeps the bounds it was asked for. That
 * lets a test check both the result and the draws behind it.
 */
#include <gtest/gtest.h>

#include "game/combat/ScriptedRange.h"
#include "game/combat/WaveRules.h"

namespace {

using combattest::From;
using combattest::ScriptedRange;

TEST(WaveRulesTest, TheNextWaveGrowsWithTheLastWaveAndThePopulationByTheMultipliersWholePart) {
  struct Case {
    int lastWave, citizens;
    float multiplier;
    int waveNum, scum, normal, elite, gold;
  };
  // Gold in these rows is 10 plus 1 per scum, 2 per normal and 3 per elite: 10 + 18 + 6 + 3 = 37.
  const Case cases[] = {
      {0, 3, 1.0f, 1, 1, 0, 0, 11},      // a new kingdom of three
      {0, 8, 1.0f, 1, 3, 0, 0, 13},      // eight citizens on NORMAL
      {12, 23, 1.0f, 13, 18, 3, 1, 37},  // NORMAL
      {12, 23, 0.75f, 13, 13, 1, 0, 25}, // EASY: the citizens count for nothing
      {12, 23, 1.2f, 13, 18, 3, 1, 37},  // HARD counts as NORMAL
      {0, 0, 0.75f, 1, 1, 0, 0, 11},     // never fewer than one
  };
  for (const Case& c : cases) {
    // Made anew for each row, so that asked holds the draws of this call alone.
    ScriptedRange faction({3});
    const auto wave = WaveRules::Compose(c.lastWave, 2, c.citizens, c.multiplier, From(faction));
    SCOPED_TRACE(testing::Message() << "W " << c.lastWave << ", n " << c.citizens << ", m " << c.multiplier);
    EXPECT_EQ(wave.waveNum, c.waveNum);
    EXPECT_EQ(wave.scum, c.scum);
    EXPECT_EQ(wave.normal, c.normal);
    EXPECT_EQ(wave.elite, c.elite);
    EXPECT_EQ(wave.goldReward, c.gold);
    EXPECT_EQ(wave.faction, 3);
    EXPECT_EQ(wave.startPositions, 2);
    EXPECT_EQ(faction.asked, (std::vector<std::pair<int, int>>{{0, 5}})) << "the faction is one of five";
  }
}

TEST(WaveRulesTest, TheTierBonusByTierAndWaveForPlainFiguresAndBossFigures) {
  struct Case {
    int rank, waveNum;
    bool boss;
    int combat, hP;
  };
  // Tiers 0 to 3 fit half the wave number, cut down, plus 0, 10, 20 or 50: wave 13 gives 6, so
  // tier 2 has 26.
  const Case cases[] = {
      {1, 13, false, 16, 0}, {2, 13, false, 26, 0}, {3, 13, false, 56, 0},
      {4, 20, true, 20, 200},  // the boss of wave 20
      {1, 20, false, 20, 0},   // a minion it summons
      {4, 13, false, 22, 13},  // a plain figure spawned as a boss
      {0, 13, false, 6, 0},
  };
  for (const Case& c : cases) {
    const auto bonus = WaveRules::TierBonus(c.rank, c.waveNum, c.boss);
    EXPECT_EQ(bonus.combat, c.combat) << "tier " << c.rank << " wave " << c.waveNum;
    EXPECT_EQ(bonus.hP, c.hP) << "tier " << c.rank << " wave " << c.waveNum;
  }
}

TEST(WaveRulesTest, TheScoreFollowsTheCasualtiesAgainstTheDefeatedAndOnABossWaveTheCasualtiesAlone) {
  struct Case {
    int waveNum, casualties, defeated, score;
  };
  // With nobody defeated, no loss still scores 5 and a single loss 0. On wave 20 the defeated do
  // not matter: 4 lost against 1 scores 5.
  const Case cases[] = {
      {13, 0, 22, 5}, {13, 4, 22, 4},  {13, 6, 22, 3},  {13, 8, 22, 2},  {13, 12, 22, 1}, {13, 15, 22, 0},
      {13, 0, 0, 5},  {13, 1, 0, 0},   {20, 4, 1, 5},   {20, 5, 1, 4},   {20, 14, 1, 3},  {20, 19, 1, 2},
      {20, 24, 1, 1}, {20, 25, 90, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WaveRules::Score(c.waveNum, c.casualties, c.defeated), c.score)
        << "wave " << c.waveNum << ", C " << c.casualties << ", D " << c.defeated;
}

TEST(WaveRulesTest, RewardsFillTheSlotsBelowTheScoreWithTheirOwnDrawsThenCutGoldIronAndFaith) {
  WaveRules::Composition wave13;
  wave13.waveNum = 13;
  wave13.scum = 18;
  wave13.normal = 3;
  wave13.elite = 1;

  ScriptedRange tens({10, 10, 10, 10, 10});
  // Each slot holds 25 + 10 = 35 before the cuts; two thirds of it is 23 for gold and faith, half
  // is 17 for iron.
  EXPECT_EQ(WaveRules::Rewards(wave13, 5, From(tens)), (WaveRules::Amounts{23, 17, 35, 35, 23}));
  EXPECT_EQ(tens.asked, (std::vector<std::pair<int, int>>(5, {5, 30}))) << "one draw of 5 to 29 per slot";

  ScriptedRange differ({5, 29, 7});
  EXPECT_EQ(WaveRules::Rewards(wave13, 3, From(differ)), (WaveRules::Amounts{13, 22, 22, 0, 0}))
      << "15 + 5, 15 + 29 halved, 15 + 7; the slots from the score on stay empty";

  // Score 1 pays gold only, with no random part: 15 cut to two thirds.
  ScriptedRange one({29});
  // Had the scripted 29 been added, this would be 29 instead of 10.
  EXPECT_EQ(WaveRules::Rewards(wave13, 1, From(one)), (WaveRules::Amounts{10, 0, 0, 0, 0}));
  EXPECT_EQ(WaveRules::Rewards(wave13, 0, From(one)), (WaveRules::Amounts{}));

  WaveRules::Composition boss = wave13;
  // Only the number differs from wave 13, so it alone makes this a boss wave.
  boss.waveNum = 20;
  ScriptedRange none({});
  EXPECT_EQ(WaveRules::Rewards(boss, 5, From(none)), (WaveRules::Amounts{})) << "a boss wave pays only its drops";
  EXPECT_TRUE(none.asked.empty());

  // Slot 3 is paid from a score of 4 on.
  EXPECT_EQ(WaveRules::RewardKinds()[3], KingdomField::Stone);
}

}  // namespace
