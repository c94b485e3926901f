/*
 * Takes one fighting citizen through choosing a target, giving and taking blows, alarm and calm,
 * and then checks the marker and the icon that belong to the selected citizen. SetUp places the
 * fighter in a wave under way, and each test adds its enemies through Enemy, which appends to the
 * list that GetCombatTarget searches, so the order of those calls decides the outcome. Blows, hits
 * and heals are called directly, and their effects are read from hit points, the citizen's record,
 * floating texts and HUD calls. Frames are run only where a marker or an icon has to catch up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FollowGameObject.h"
#include "engine/core/Transform.h"
#include "game/citizens/AttitudeIcon.h"
#include "game/combat/WaveScene.h"

namespace {

using combattest::WaveScene;

// A citizen of the player's (with its record) against enemies of a wave under way.
class CitizenCombatTest : public WaveScene {
 protected:
  // WaveScene::SetUp has to come first, because the enemies and AddCitizen used below belong to
  // the scene. A maximum of 150 holds one whole hundred, which the flee test relies on, and a text
  // over a unit passes only when that unit is seen, hence the call to Seen.
  void SetUp() override {
    WaveScene::SetUp();
    enemies->kingdomUnderAttack = true;
    fighter = AddCitizen(5, "Soldier");
    fighter->record.Id = 5;
    fighter->SetHP(150);
    fighter->SetMaxHP(150);
    fighter->combatAttitude = true;
    fighter->enemyControl = enemies;
    combattest::Seen(*fighter->transform());
  }
  // Puts the new unit at the end of enemyList, so the calls in a test fix the order in which
  // targets are considered. The figure asked for is "Enemy" plus the kind, such as
  // EnemyOrcSoldier.
  EnemyStats* Enemy(const engine::Vector3& at, const std::string& race = "Orc", const std::string& kind = "OrcSoldier") {
    auto* figure = Figure("Enemy" + kind);
    figure->SetActive(true);
    auto* unit = figure->GetComponent<EnemyStats>();
    unit->transform()->SetPosition(at);
    unit->SetRace(race);
    unit->SetKind(kind);
    unit->SetHP(40);
    unit->SetMaxHP(40);
    enemies->enemyList.emplace_back(unit);
    return unit;
  }
  CitizenStats* fighter = nullptr;
};

TEST_F(CitizenCombatTest, TheFirstEnemyWithinRootFifteenIsChosenAndAHugeBossIsReachedFromTenAtMost) {
  // Squared distances from the origin are 2500, 9 and 1 against a limit of 15: the first is too
  // far, the second is taken and the third, though nearer, is not considered.
  Enemy({50, 0, 0});
  EnemyStats* near = Enemy({3, 0, 0});
  Enemy({1, 0, 0});
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target.get(), near) << "the first close one in list order, not the nearest";
  EXPECT_FLOAT_EQ(fighter->unit.Combat_Distance, 3.5f);

  // Without clearing the list the enemy at 3 would be chosen again. The boss at 40 is beyond the
  // close limit and is taken as the nearest one left; its radius of 2 at scale 6 makes 12, which
  // alone exceeds the cap of 10.
  enemies->enemyList.clear();
  EnemyStats* boss = Enemy({40, 0, 0}, "Beast", "BOSS");
  boss->transform()->SetLocalScale({6, 6, 6});
  boss->agent->radius = 2.0f;
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target.get(), boss);
  EXPECT_FLOAT_EQ(fighter->unit.Combat_Distance, 10.0f);

  // The boss is the only entry, so passing it over must also drop the target chosen before.
  boss->SetDead(true);
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target, nullptr) << "the dead are passed over";
}

TEST_F(CitizenCombatTest, AKillCountsInEveryCounterBeforeTheHitAndEveryTenthTeachesACombatPoint) {
  fighter->SetCombat(1000);  // every roll kills
  // Nine kills are on this counter, so the next is the tenth: combat rises from 1000 to 1001 and
  // the counter returns to 0. The tally in the record is separate and goes on from 1 to 2.
  fighter->defeatedEnemies = 9;
  EnemyStats* boss = Enemy({1, 0, 0}, "Orc", "BOSS");
  EnemyStats* next = Enemy({2, 0, 0});
  boss->SetInvulnerable(true);
  fighter->combat_target = boss;
  // No frames run here, so the target and the reached flag are set by hand before each blow.
  fighter->SetTargetReached(true);
  fighter->AttackResult();

  EXPECT_EQ(fighter->record.DefeatedEnemies, 1);
  EXPECT_EQ(fighter->record.DefeatedOrcs, 1);
  EXPECT_EQ(fighter->record.DefeatedBosses, 1);
  EXPECT_EQ(fighter->record.DefeatedHumans, 0);
  EXPECT_EQ(boss->HP(), 40) << "kept as it is: an invulnerable target's kill still counts";
  EXPECT_EQ(fighter->Combat(), 1001) << "the tenth kill";
  EXPECT_EQ(fighter->defeatedEnemies, 0);
  EXPECT_EQ(enemies->floatingTexts.Of("Bonus").back(), "+1 " + citizens->combatText);
  EXPECT_EQ(fighter->combat_target.get(), boss) << "the first within reach again, listed first";

  // The boss was added first, so begin() is its entry.
  enemies->enemyList.erase(enemies->enemyList.begin());
  fighter->combat_target = next;
  fighter->SetTargetReached(true);
  fighter->AttackResult();
  EXPECT_EQ(next->HP(), 0);
  EXPECT_TRUE(next->Dead());
  EXPECT_EQ(fighter->record.DefeatedEnemies, 2);

  // A stray shot counts nothing.
  EnemyStats* stray = Enemy({4, 0, 0});
  // The stray target dies as well, yet the record stays at 2.
  fighter->AttackToEnemy(stray);
  EXPECT_EQ(stray->HP(), 0);
  EXPECT_EQ(fighter->record.DefeatedEnemies, 2);
}

TEST_F(CitizenCombatTest, HitsCountInjuriesAFighterFleesBelowItsShareOnlyFromAWholeHundredAndHealsAlwaysCount) {
  // The limit applies to each whole hundred of the maximum: 150 / 100 is 1, so the threshold is 30
  // x 1 = 30. The first hit leaves 50 and the fighter stays; the second leaves exactly 30, which
  // is enough to flee.
  fighter->FleeIfLowHP = true;
  fighter->HPLimitToFlee = 30;
  fighter->GetHit(100);
  EXPECT_EQ(fighter->HP(), 50);
  EXPECT_TRUE(fighter->combatAttitude) << "50 is above 30 x 1";
  fighter->GetHit(20);
  EXPECT_FALSE(fighter->combatAttitude) << "30 left: it leaves the fight";
  EXPECT_EQ(fighter->record.Injuries, 2);
  EXPECT_EQ(enemies->floatingTexts.Of("default"), (std::vector<std::string>{"100", "20"}));

  CitizenStats* small = AddCitizen(6, "Farmer");
  small->record.Id = 6;
  small->enemyControl = enemies;
  // 99 / 100 is 0 in whole numbers, so the threshold is 0 and the 10 - 9 = 1 hit point left is
  // still above it.
  small->SetMaxHP(99);
  small->SetHP(10);
  small->combatAttitude = true;
  small->FleeIfLowHP = true;
  small->HPLimitToFlee = 30;
  small->GetHit(9);
  EXPECT_TRUE(small->combatAttitude) << "a maximum below 100 never flees";

  fighter->SetInvulnerable(true);
  fighter->GetHit(25);
  EXPECT_EQ(fighter->HP(), 30);
  EXPECT_EQ(enemies->floatingTexts.Of("Bonus").back(), citizens->InvulString);

  fighter->SetHP(150);
  // Hit points stop at the maximum, but the text shows the 10 asked for, not the 0 gained.
  fighter->Heal(10);
  EXPECT_EQ(fighter->HP(), 150);
  EXPECT_EQ(fighter->record.TimesHealed, 1) << "healed at full hit points still counts";
  EXPECT_EQ(enemies->floatingTexts.Of("Heal").back(), "+10");

  small->SetInvulnerable(false);
  // Emptied so that the exact comparison below covers only the calls this death causes.
  ui->hudCalls.clear();
  small->GetHit(1000);
  EXPECT_TRUE(small->Dead());
  EXPECT_EQ(Calls("AdviseToUserSmall("), std::vector<std::string>{"AdviseToUserSmall(Wat " +
                                                                    TextOf("USER_ADVISE_DIED_COMBAT") + ")"});
}

TEST_F(CitizenCombatTest, AlertWakesTheCombatTreeAndCalmDownEndsTheFight) {
  fighter->Alert();
  EXPECT_TRUE(fighter->Fighting);
  fighter->combat_target = Enemy({1, 0, 0});
  fighter->SetTargetReached(true);
  fighter->CalmDown();
  EXPECT_FALSE(fighter->Fighting);
  EXPECT_FALSE(fighter->TargetReached());
  EXPECT_FALSE(fighter->Attacking());
  // ChangeAttitude flips the attitude, so false here also shows that CalmDown had left it true.
  fighter->ChangeAttitude();
  EXPECT_FALSE(fighter->combatAttitude);
}

// The selected citizen's target is marked by the first copy of the roster's attack-effect pool, which
// follows it; the same copy moves to the next target, and goes when the citizen turns peaceful or the
// wave ends. Another citizen's choice marks nothing.
TEST_F(CitizenCombatTest, TheSelectedCitizensTargetIsMarkedByOneFollowingMarker) {
  auto* templateObject = engine::GameObject::Create("TargetParticles");
  templateObject->SetActive(false);
  templateObject->AddComponent<engine::FollowGameObject>();
  auto* attack = engine::GameObject::Create("AttackParticles")->AddComponent<PoolingSystem>();
  attack->AddPoolingItemWithoutInstance(templateObject);
  citizens->AttackParticle = attack;
  EnemyStats* first = Enemy({3, 0, 0});
  EnemyStats* second = Enemy({20, 0, 0});

  fighter->GetCombatTarget();
  EXPECT_EQ(citizens->targetMarker.First(), nullptr) << "nobody selected, nothing marked";

  // The same target is chosen again, so a marker depends on who is selected at the time of the
  // choice, not on a change of target.
  citizens->selectedcitizen = fighter;
  fighter->GetCombatTarget();
  engine::GameObject* marker = citizens->targetMarker.First();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf());
  first->transform()->SetPosition({4, 0, 2});
  engine.RunFrames(2);  // a physics step
  EXPECT_LT((marker->transform()->position() - engine::Vector3(4, 0, 2)).magnitude(), 0.05f) << "it follows its target";

  first->SetDead(true);
  fighter->GetCombatTarget();
  ASSERT_EQ(fighter->combat_target.get(), second);
  engine.RunFrames(1);
  EXPECT_EQ(citizens->targetMarker.First(), marker);
  EXPECT_EQ(attack->pooledItems.front().size(), 1u) << "one marker, moved";
  EXPECT_LT((marker->transform()->position() - engine::Vector3(20, 0, 0)).magnitude(), 0.05f);

  fighter->ChangeAttitude();
  EXPECT_FALSE(marker->activeSelf()) << "a peaceful citizen marks nothing";
  // Turning back into a fighter and choosing again shows the same copy, which gives GeneralCalm
  // something to hide.
  fighter->ChangeAttitude();
  fighter->GetCombatTarget();
  EXPECT_TRUE(marker->activeSelf());
  citizens->GeneralCalm();
  EXPECT_FALSE(marker->activeSelf()) << "the wave is over";
}

// Over the selected citizen's head, at its figure's place for it: a fighter's icon or a peaceful one's;
// nothing for a citizen inside a building, nor without a selection.
TEST_F(CitizenCombatTest, TheSelectedCitizensAttitudeShowsOverItsHead) {
  engine::GameObject::Create("StateIconPosition", fighter->transform())->transform()->SetLocalPosition({0, 2.2f, 0});
  fighter->transform()->SetPosition({10, 0, 5});
  auto* iconObject = engine::GameObject::Create("AttitudeIcon");
  engine::GameObject* fighting = engine::GameObject::Create("Fighting", iconObject->transform());
  engine::GameObject* peaceful = engine::GameObject::Create("Peaceful", iconObject->transform());
  iconObject->AddComponent<AttitudeIcon>();
  // Fighting comes first in the pair; comparing both at once also catches two icons showing
  // together.
  const auto shown = [&] { return std::pair{fighting->activeSelf(), peaceful->activeSelf()}; };

  engine.RunFrames(1);
  EXPECT_EQ(shown(), std::pair(false, false));
  citizens->selectedcitizen = fighter;
  engine.RunFrames(1);
  EXPECT_EQ(shown(), std::pair(true, false));
  EXPECT_EQ(iconObject->transform()->position(), engine::Vector3(10, 2.2f, 5));
  fighter->ChangeAttitude();
  engine.RunFrames(1);
  EXPECT_EQ(shown(), std::pair(false, true));
  fighter->SetWorking(true);
  engine.RunFrames(1);
  EXPECT_EQ(shown(), std::pair(false, false)) << "inside its workplace";
  fighter->SetWorking(false);
  citizens->selectedcitizen = nullptr;
  engine.RunFrames(1);
  EXPECT_EQ(shown(), std::pair(false, false));
}

}  // namespace
