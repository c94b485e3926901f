/*
 * Casts spells in a small scene and reads what they do to units while they last and after they
 * end. A test usually sets one row of the spell book with Only, puts units in place, then calls
 * Cast, which selects, places and launches the spell. RunSeconds then moves the scene's clock in
 * frames of 0.02 s, so the waits are chosen to land clearly before or after a catch, a tick or an
 * end, not on it. Only must come before Cast, and a starting pace must be read before the cast
 * that changes it. The first test needs no cast: it checks the plain arithmetic of SpellRules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SpellScene.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/SpellEffects.h"
#include "game/combat/SpellRules.h"

namespace {

// A unit whose death is only counted: the pact's victim.
class Victim : public Character {
 public:
  int deaths = 0;
  // Counting without dying leaves the unit in the scene, so a second kill would show up as 2.
  void DieNow() override { ++deaths; }
};

class SpellEffectsTest : public combattest::SpellScene {
 protected:
  // One spell, numbered `id`, with these numbers; the rows before it are the shipped ones.
  void Only(Spells spell, int strenght, float duration) {
    // The rows are read from the database again on each call, so numbers set for an earlier spell
    // in the same test do not carry over.
    auto rows = database->GetTable<SQL::Tablas::SpellData>("Spells");
    // Spell numbers start at 1 and rows at 0, hence the minus one; at() throws if the book has no
    // such row.
    auto& row = rows.at(static_cast<std::size_t>(static_cast<int>(spell) - 1));
    row.Strenght = strenght;
    row.Duration = duration;
    Book(rows);
    // Faith is set again with each call, so a test that goes through several spells starts each of
    // them with the same amount.
    kingdom->ledger.faith = 10'000;
  }
  struct Pace {
    float animator, agent, angular;
  };
  static Pace PaceOf(Character* unit) {
    return {unit->myanimator->speed, unit->agent->speed, unit->agent->angularSpeed};
  }
  // The float comparison allows for rounding, since a pace that is raised and then lowered again
  // need not come back to the exact same bits.
  static void ExpectPace(Character* unit, Pace expected) {
    const Pace p = PaceOf(unit);
    EXPECT_FLOAT_EQ(p.animator, expected.animator);
    EXPECT_FLOAT_EQ(p.agent, expected.agent);
    EXPECT_FLOAT_EQ(p.angular, expected.angular);
  }
};

TEST_F(SpellEffectsTest, ThePaceTheBubbleTheTicksAndTheSizesOfTheRules) {
  const auto six = SpellRules::Pace(6), three = SpellRules::Pace(3);
  EXPECT_EQ((std::vector<float>{six.animator, six.agent, six.angular}), (std::vector<float>{1, 6, 2}));
  // A strength of 3 gives the animator nothing, which is why the arrow in the next test slows the
  // agent and its turning but leaves the animator as it was.
  EXPECT_EQ((std::vector<float>{three.animator, three.agent, three.angular}), (std::vector<float>{0, 3, 1}));
  // The seconds are cut, not rounded: 9.9 gives 9.
  EXPECT_EQ(SpellRules::InvulnerableSeconds(9.9f), 9);
  // The tick at the launch counts, and one that would fall exactly on the end does not. For 20 s
  // every 7 s they come at 0, 7 and 14; for 10 s every 3 s at 0, 3, 6 and 9; for 9 s every 3 s at
  // 0, 3 and 6 only.
  EXPECT_EQ(SpellRules::Ticks(20.0f, 7.0f), 3);
  EXPECT_EQ(SpellRules::Ticks(10.0f, 3.0f), 4);
  EXPECT_EQ(SpellRules::Ticks(9.0f, 3.0f), 3);
  struct Case {
    engine::Vector3 scale;
    float effect;
    bool aboveFour;
  };
  // The two rules part at a scale of exactly 4: it already takes the larger effect size, 8, but
  // does not yet count as above four.
  for (const Case& c : {Case{{1, 1, 1}, 3, false}, Case{{4, 4, 4}, 8, false}, Case{{5, 5, 5}, 8, true}}) {
    SCOPED_TRACE(c.scale.x);
    EXPECT_FLOAT_EQ(SpellRules::EffectScale(c.scale, 3, 8), c.effect);
    EXPECT_EQ(SpellRules::AboveUniformFour(c.scale), c.aboveFour);
  }
}

// Each of these ends where it began: the change at the catch, taken back at the end.
TEST_F(SpellEffectsTest, SpeedArrowBubbleAndIceBlockTakeTheirChangesBackAtTheEnd) {
  Character* citizen = Unit(false, {0, 0, 0});
  Character* enemy = Unit(true, {20, 0, 0});
  const Pace before = PaceOf(citizen);

  Only(Spells::SpeedBurst, 6, 3.0f);
  Cast(static_cast<int>(Spells::SpeedBurst), {}, citizen);
  engine.RunSeconds(0.4);
  // These are the three parts of Pace(6), added to the pace read before the cast; ArrowToTheKnee
  // below takes the parts of Pace(3) away instead.
  ExpectPace(citizen, {before.animator + 1, before.agent + 6, before.angular + 2});
  ASSERT_TRUE(spells->spellParticles);
  EXPECT_EQ(spells->spellParticles->GetComponent<engine::FollowGameObject>()->obj.get(), citizen->gameObject());
  engine.RunSeconds(3.0);
  ExpectPace(citizen, before);

  const Pace enemyBefore = PaceOf(enemy);
  Only(Spells::ArrowToTheKnee, 3, 2.0f);
  Cast(static_cast<int>(Spells::ArrowToTheKnee), {}, enemy);
  engine.RunSeconds(0.4);
  ExpectPace(enemy, {enemyBefore.animator, enemyBefore.agent - 3, enemyBefore.angular - 1});
  engine.RunSeconds(2.0);
  ExpectPace(enemy, enemyBefore);

  Only(Spells::PerfectBubble, 0, 9.9f);
  Cast(static_cast<int>(Spells::PerfectBubble), {}, citizen);
  engine.RunSeconds(0.4);
  EXPECT_TRUE(citizen->Invulnerable());
  EXPECT_EQ(citizen->unit.timerInvuln, 9);
  engine.RunSeconds(10.0);
  EXPECT_FALSE(citizen->Invulnerable());
  EXPECT_EQ(citizen->unit.timerInvuln, 0);

  Only(Spells::IceBlock, 15, 3.0f);
  // The bonus starts from a known 0, so the -15 below is the spell's strength alone and the return
  // to 0 shows that it was given back.
  enemy->SetCombat_Bonus(0);
  Cast(static_cast<int>(Spells::IceBlock), {}, enemy);
  engine.RunSeconds(0.4);
  EXPECT_FALSE(enemy->agent->enabled());
  EXPECT_FLOAT_EQ(enemy->myanimator->speed, 0.0f);
  EXPECT_EQ(enemy->Combat_Bonus(), -15);
  EXPECT_FALSE(spells->spellParticles->activeSelf()) << "the spell's own effect gives way to the ice";
  engine.RunSeconds(0.3);
  engine::GameObject* ice = engine::GameObject::Find("IcePrision");
  ASSERT_NE(ice, nullptr) << "the ice prison comes 0.2 s after the catch";
  // The scene's effect templates are set to 100 s, so a 3 here can only come from the spell
  // writing its own duration over it.
  EXPECT_EQ(ice->GetComponent<DisableAfter>()->duration, 3.0f);
  EXPECT_EQ(ice->transform()->localScale(), (engine::Vector3{3, 3, 3}));
  engine.RunSeconds(3.0);
  EXPECT_TRUE(enemy->agent->enabled());
  EXPECT_FLOAT_EQ(enemy->myanimator->speed, 1.0f);
  EXPECT_EQ(enemy->Combat_Bonus(), 0);
}

// A unit that walks out of the area and back in while it is on is caught again, and the end takes back
// both.
TEST_F(SpellEffectsTest, AUnitCaughtTwiceByLionsGuardGetsTwiceTheBonusAndLosesItAtTheEnd) {
  Only(Spells::LionsGuard, 15, 4.0f);
  Character* citizen = Unit(false, {1, 0, 0});
  Cast(static_cast<int>(Spells::LionsGuard), {0, 0, 0});
  engine.RunSeconds(0.6);
  EXPECT_EQ(citizen->Combat_Bonus(), 15);
  citizen->transform()->SetPosition({40, 0, 0});
  engine.RunSeconds(0.2);
  citizen->transform()->SetPosition({1, 0, 0});
  engine.RunSeconds(0.2);
  EXPECT_EQ(citizen->Combat_Bonus(), 30);
  // The list holds one entry per catch, not per unit. The same citizen stands in it twice, which
  // matches the 15 + 15 it has gained and the 30 it must lose.
  EXPECT_EQ(spells->targetsUndeSpell.size(), 2u);
  engine.RunSeconds(3.5);
  EXPECT_EQ(citizen->Combat_Bonus(), 0);
}

// The first tick comes at the launch, the next every interval while the spell lasts.
TEST_F(SpellEffectsTest, RegenerationHealsEverySevenSecondsAndBurningFlamesHurtsEveryThree) {
  struct Case {
    Spells spell;
    bool enemy;
    float duration;
    std::vector<double> at;
    std::vector<int> hp;
  };
  // The times sit just around the ticks. Healing starts from 100: 115 at once, still 115 at 6.9 s,
  // 130 after 7 s and 145 after 14 s; 21 s is past the end, so no fourth tick comes. The flames
  // start from 200 and take 20 at 0, 3, 6 and 9 s.
  const Case cases[] = {
      {Spells::Regeneration, false, 20.0f, {0.1, 6.9, 7.1, 14.1, 21.0}, {115, 115, 130, 145, 145}},
      {Spells::BurningFlames, true, 10.0f, {0.1, 3.1, 6.1, 9.1, 12.5}, {180, 160, 140, 120, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SpellName(c.spell));
    Only(c.spell, c.spell == Spells::Regeneration ? 15 : 20, c.duration);
    Character* unit = Unit(c.enemy, {0, 0, 0});
    Character* bystander = Unit(c.enemy, {0.3f, 0, 0});
    unit->SetHP(c.enemy ? 200 : 100);
    bystander->SetHP(c.enemy ? 200 : 100);
    Cast(static_cast<int>(c.spell), {}, unit);
    double now = 0;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      // RunSeconds takes a length of time, not a moment, so only the difference from the last
      // reading is run.
      engine.RunSeconds(c.at[i] - now);
      now = c.at[i];
      EXPECT_EQ(unit->HP(), c.hp[i]) << "at " << now << " s";
    }
    EXPECT_EQ(bystander->HP(), c.enemy ? 200 : 100) << "only the unit it was placed on";
    // Both cases run in one scene and place their units on the same spots, so the old ones must be
    // out of the way before the next cast.
    unit->gameObject()->SetActive(false);
    bystander->gameObject()->SetActive(false);
    enemies->enemyList.clear();
  }
}

// With one enemy alive the berserker only gets stronger; with two it also turns, and turns back.
TEST_F(SpellEffectsTest, TheBerserkerTurnsOnlyWithTwoEnemiesAndGetsItsBonusBack) {
  Only(Spells::Berserker, 20, 2.0f);
  Character* enemy = Unit(true, {0, 0, 0});
  Cast(static_cast<int>(Spells::Berserker), {}, enemy);
  engine.RunSeconds(0.6);
  EXPECT_EQ(enemy->Combat_Bonus(), 20);
  EXPECT_TRUE(enemy->isEnemy);
  engine.RunSeconds(2.0);
  EXPECT_EQ(enemy->Combat_Bonus(), 0);
  EXPECT_TRUE(enemy->isEnemy);

  // The second enemy only has to be alive; it stands 30 away and takes no part. The book still
  // holds the row set above, so the spell is cast again without Only.
  Unit(true, {30, 0, 0});
  Cast(static_cast<int>(Spells::Berserker), {}, enemy);
  engine.RunSeconds(0.6);
  EXPECT_FALSE(enemy->isEnemy) << "it fights for the kingdom";
  EXPECT_FALSE(enemy->Controlable());
  engine.RunSeconds(2.0);
  EXPECT_TRUE(enemy->isEnemy);
  EXPECT_EQ(enemy->Combat_Bonus(), 0);
}

// The pact outlives its spell: cast in peace, its unit dies when the next invasion is over; its bonus
// stays. A unit inside a building at a check is spared.
TEST_F(SpellEffectsTest, ThePactKillsItsUnitWhenTheNextInvasionIsOverAndKeepsItsBonus) {
  Only(Spells::DevilPact, 50, 2.0f);
  // The unit is built by hand because Unit cannot make a Victim; it gets the tag and collider that
  // Unit would give.
  auto* object = engine::GameObject::Create("Pact");
  object->SetTag("Citizen");
  object->AddComponent<engine::CapsuleCollider>();
  auto* unit = object->AddComponent<Victim>();
  Cast(static_cast<int>(Spells::DevilPact), {}, unit);
  engine.RunSeconds(3.0);
  EXPECT_EQ(unit->Combat_Bonus(), 50);
  EXPECT_FALSE(spells->CastingSpell());
  engine.RunSeconds(20.0);
  EXPECT_EQ(unit->deaths, 0) << "no invasion yet";
  enemies->kingdomUnderAttack = true;
  engine.RunSeconds(12.0);
  EXPECT_EQ(unit->deaths, 0);
  enemies->kingdomUnderAttack = false;
  // The death is not expected at the moment the invasion ends but at a later check, and 5.5 s
  // leaves room for one.
  engine.RunSeconds(5.5);
  EXPECT_EQ(unit->deaths, 1);
  EXPECT_EQ(unit->Combat_Bonus(), 50);
  engine.RunSeconds(20.0);
  EXPECT_EQ(unit->deaths, 1) << "once";
}

// Ice Age gives the pace back to exactly the enemies it slowed: one that died meanwhile too, none that
// came after it.
TEST_F(SpellEffectsTest, IceAgeGivesThePaceBackToExactlyTheEnemiesItSlowed) {
  Only(Spells::IceAge, 0, 3.0f);
  Character* first = Unit(true, {0, 0, 0});
  Character* second = Unit(true, {10, 0, 0});
  const Pace before = PaceOf(first);
  Cast(static_cast<int>(Spells::IceAge), {5, 0, 5});
  // No time is run before this, so the slowing must happen within the launch itself.
  ExpectPace(first, {before.animator - 0.5f, before.agent - 2, before.angular - 50});
  ExpectPace(second, {before.animator - 0.5f, before.agent - 2, before.angular - 50});
  Character* late = Unit(true, {20, 0, 0});
  // Now the enemy list no longer matches those that were slowed: second is gone from it and late
  // has joined. An end that walked this list would leave second slow and make late too fast, by 2
  // for its agent.
  second->gameObject()->SetActive(false);
  enemies->enemyList.erase(enemies->enemyList.begin() + 1);
  engine.RunSeconds(3.5);
  ExpectPace(first, before);
  ExpectPace(second, before);
  ExpectPace(late, before);
}

// Five skeletons on the ground round the marker; at the end every one goes back with the effect over it,
// one killed meanwhile too, and their trees leave the budget's lists.
TEST_F(SpellEffectsTest, SkeletonSquadSummonsFiveOnTheGroundAndDismissesThemAtTheEnd) {
  for (const char* name : {"Skeleton", "SummonedSkeleton"}) {
    auto* figure = engine::GameObject::Create(name);
    figure->SetActive(false);
    figure->AddComponent<engine::NavAgent>();
    auto* tree = figure->AddComponent<engine::BehaviourTree>();
    tree->tree = "UnitCombat.json";
    auto* unit = figure->AddComponent<CitizenStats>();
    unit->combatBehavoiur = tree;
    pool->AddPoolingItemWithoutInstance(figure);
  }
  // A fixed seed makes the drawn places the same on every run.
  engine::Random::InitState(39);
  Only(Spells::SkeletonSquad, 0, 6.0f);
  Cast(static_cast<int>(Spells::SkeletonSquad), {10, 0, 10});
  engine.RunSeconds(0.2);
  ASSERT_EQ(spells->SpellSummons.size(), 5u);
  for (const auto& summoned : spells->SpellSummons) {
    ASSERT_TRUE(summoned);
    const engine::Vector3 at = summoned->transform()->position();
    // The limit holds for each axis by itself, so a skeleton may stand in a corner of the square,
    // more than 4 from the marker.
    EXPECT_LE(std::abs(at.x - 10), 4.0f);
    EXPECT_LE(std::abs(at.z - 10), 4.0f);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 1.0f, engine::NavMesh::AllAreas));
    EXPECT_FALSE(summoned->GetComponent<CitizenStats>()->Controlable());
  }
  // These must be copies: the spell empties its own lists at the end, and loops over those would
  // then check nothing and pass.
  const auto figures = spells->SpellSummons;
  const auto marks = spells->SummonEffects;
  EXPECT_EQ(marks.size(), 5u);
  EXPECT_EQ(citizens->budget.summonedCombatBehaviours.size(), 5u);
  figures.front()->SetActive(false);
  engine.RunSeconds(6.0);
  for (const auto& figure : figures) EXPECT_FALSE(figure->activeSelf());
  // An effect reference that has become empty counts as gone too.
  for (const auto& mark : marks) EXPECT_FALSE(mark && mark->activeSelf()) << "an effect stayed out of its pool";
  EXPECT_TRUE(spells->SpellSummons.empty());
  EXPECT_TRUE(citizens->budget.summonedCombatBehaviours.empty());
  EXPECT_TRUE(citizens->budget.citizenCombatBehaviours.empty());
  EXPECT_TRUE(citizens->citizenList.empty()) << "summons join no list of the roster";
}

// Far from any ground the draws stop: nothing is summoned and the miss is logged.
TEST_F(SpellEffectsTest, ASummonFarFromTheGroundIsLoggedAndSkipped) {
  // The capture must exist before the cast, or the error would be logged unseen.
  engine::LogCapture log;
  Only(Spells::DarkGolem, 0, 2.0f);
  Cast(static_cast<int>(Spells::DarkGolem), {5000, 0, 5000});
  engine.RunSeconds(0.2);
  EXPECT_TRUE(spells->SpellSummons.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ground")) << log.Text();
  engine.RunSeconds(2.5);
  // A summon that failed does not hold the spell open; it still ends after its 2 s.
  EXPECT_FALSE(spells->CastingSpell());
}

// Healing Rain heals every citizen outside by its strength, at most to the maximum; one at work is left.
TEST_F(SpellEffectsTest, HealingRainHealsEveryCitizenOutside) {
  Only(Spells::HealingRain, 25, 1.0f);
  Character* hurt = Unit(false, {0, 0, 0});
  Character* nearlyWhole = Unit(false, {50, 0, 0});
  Character* working = Unit(false, {-50, 0, 0});
  hurt->SetHP(100);
  // 190 + 25 would be 215, above the maximum of 200 that Unit sets, so this one shows the cap.
  nearlyWhole->SetHP(190);
  working->SetHP(100);
  working->SetWorking(true);
  Cast(static_cast<int>(Spells::HealingRain), {0, 0, -25});
  EXPECT_EQ(hurt->HP(), 125);
  EXPECT_EQ(nearlyWhole->HP(), 200);
  EXPECT_EQ(working->HP(), 100);
}

}  // namespace
