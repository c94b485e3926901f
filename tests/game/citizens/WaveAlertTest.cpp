/*
 * Follows what the start and end of a wave do to the citizens. The rules are first tested as plain
 * functions of command, level and state; the scene then runs GeneralAlert and GeneralCalm over a
 * list of recording citizens. An alert reads the standing command for its kind of wave, sets
 * attitudes and hands out the slayer bonus, and the calm-down takes back just what was given, even
 * when the calls do not come in pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/citizens/CitizenStats.h"
#include "game/citizens/WaveAlert.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

TEST(WaveAlertRules, ACommandActsUpTo999AndALevelAtItsValueIsAFighter) {
  struct Case {
    int command, level;
    bool combatant, hasMount, mounted;
    bool changes, mounts;
  };
  // ChangesAttitude answers whether the stance must flip, not what it should be: with command 10,
  // a fighter of level 9 gives true and a peaceful one false.
  const Case cases[] = {
      {999, 999, false, true, false, true, true},    // 999 is a level
      {1000, 5000, false, true, false, false, false},  // 1000 switches the command off
      {10, 10, false, true, false, true, true},       // exactly the level
      {10, 10, true, true, true, false, false},       // already a fighter, already riding
      {10, 9, true, false, false, true, false},       // below the level: back to peace; no mount
      {10, 9, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("command " + std::to_string(c.command) + ", level " + std::to_string(c.level));
    EXPECT_EQ(WaveAlert::ChangesAttitude(c.command, c.level, c.combatant), c.changes);
    EXPECT_EQ(WaveAlert::Mounts(c.command, c.level, c.hasMount, c.mounted), c.mounts);
  }
  EXPECT_EQ(WaveAlert::CommandValue({{"FightBossIfLevelX", 7}}, "OffensiveAttitudeIfLevelX"), WaveAlert::Off)
      << "a missing row is off";
}

// A citizen that records what the wave does to it.
class Probe : public CitizenStats {
 public:
  // A toggle, so an alert that called it for a citizen already in the right stance would turn that
  // citizen the wrong way.
  void ChangeAttitude() override { combatAttitude = !combatAttitude; }
  void Alert() override { ++alerts; }
  void CalmDown() override { ++calms; }
  int alerts = 0;
  int calms = 0;
};

class Wave : public kingdomtest::KingdomScene {
 protected:
  Probe* Citizen(int id, int level, bool combatant = false) {
    auto* citizen = engine::GameObject::Create("C" + std::to_string(id))->AddComponent<Probe>();
    citizen->SetId(id);
    citizen->SetLevel(level);
    citizen->combatAttitude = combatant;
    // The alert and the calm-down work through this list, so a probe has to be in it to be
    // reached.
    citizens->citizenList.emplace_back(citizen);
    return citizen;
  }
  void Command(const std::string& id, int value) { database->UpdateData(CitizenCommands{id, value}); }
};

TEST_F(Wave, TheStandingCommandsSetTheAttitudesAndABossWaveReadsOnlyItsOwn) {
  Probe* king = Citizen(1, 50);
  Probe* veteran = Citizen(2, 20);
  Probe* edge = Citizen(3, 10);
  Probe* novice = Citizen(4, 3, true);
  Command("OffensiveAttitudeIfLevelX", 10);
  Command("FightBossIfLevelX", 1000);

  // With the command at 10, levels 50, 20 and 10 take up arms, while the novice of level 3 starts
  // as a fighter and is turned back.
  citizens->GeneralAlert(false);
  EXPECT_TRUE(king->combatAttitude && veteran->combatAttitude && edge->combatAttitude);
  EXPECT_FALSE(novice->combatAttitude);
  for (Probe* c : {king, veteran, edge, novice}) EXPECT_EQ(c->alerts, 1);

  // Both stances are set against the offensive command, so a boss wave that read it by mistake
  // would flip them.
  novice->combatAttitude = true;
  edge->combatAttitude = false;
  citizens->GeneralAlert(true);
  EXPECT_TRUE(novice->combatAttitude) << "the boss command is off: nobody changes";
  EXPECT_FALSE(edge->combatAttitude);

  Command("FightBossIfLevelX", 20);
  // The changed row counts from this alert on: level 20 meets the command exactly and keeps
  // fighting, levels 3 and 10 do not.
  citizens->GeneralAlert(true);
  EXPECT_FALSE(novice->combatAttitude);
  EXPECT_FALSE(edge->combatAttitude);
  EXPECT_TRUE(veteran->combatAttitude);
  citizens->GeneralCalm();
  for (Probe* c : {king, veteran, edge, novice}) EXPECT_EQ(c->calms, 1);
}

TEST_F(Wave, TheSlayerBonusLeavesExactlyWhoGotItAndNeverStacks) {
  Probe* king = Citizen(1, 50);
  Probe* slayer = Citizen(2, 20);
  Probe* fallen = Citizen(3, 20);
  Probe* other = Citizen(4, 20);
  // The King has the matching badge too, so only being the King can explain his missing bonus.
  for (Probe* c : {king, slayer, fallen}) c->record.OrcSlayergBadge = true;
  other->record.HumanSlayerBadge = true;
  enemies->waveNum = 3;
  enemies->waveFaction = 1;

  citizens->GeneralAlert(false);
  EXPECT_EQ(king->Combat_Bonus(), 0) << "not the King";
  EXPECT_EQ(slayer->Combat_Bonus(), 15);
  EXPECT_EQ(fallen->Combat_Bonus(), 15);
  EXPECT_EQ(other->Combat_Bonus(), 0) << "another faction's badge";

  // Death takes the bonuses; the revived citizen is back in the list with none.
  citizens->CitizenDie(fallen);
  // The revival is played by hand: bonus to 0 and back into the living list. A calm-down that took
  // 15 from every badge holder would leave this one at -15.
  fallen->SetCombat_Bonus(0);
  citizens->deadCitizenList.clear();
  citizens->citizenList.emplace_back(fallen);
  citizens->GeneralCalm();
  EXPECT_EQ(slayer->Combat_Bonus(), 0);
  EXPECT_EQ(fallen->Combat_Bonus(), 0) << "not -15";

  citizens->GeneralAlert(false);
  // Adding again without taking the first bonus back would give 30.
  citizens->GeneralAlert(false);  // the last wave ended without its calm-down
  EXPECT_EQ(slayer->Combat_Bonus(), 15);
  citizens->GeneralCalm();
  // A second calm-down finds nothing left to take; otherwise the slayer would drop to -15.
  citizens->GeneralCalm();
  EXPECT_EQ(slayer->Combat_Bonus(), 0);

  enemies->waveNum = 10;
  citizens->GeneralAlert(true);
  EXPECT_EQ(slayer->Combat_Bonus(), 0) << "no slayer bonus on a boss wave";
}

}  // namespace
