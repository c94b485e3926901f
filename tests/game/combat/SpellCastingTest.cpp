#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SpellScene.h"
#include "game/combat/SpellRules.h"

namespace {

using Casting = SpellRules::Casting;

class SpellCastingTest : public combattest::SpellScene {};

// ---- The rules with no scene.

TEST_F(SpellCastingTest, TheRadiusGivesTheCollidersSizeAndWhetherTheMarkersShow) {
  struct Case {
    int radius;
    std::optional<float> collider;
    bool marker;
    bool markersLeftAlone;
  };
  for (const Case& c : {Case{-1, std::nullopt, false, true}, Case{0, std::nullopt, false, false},
                        Case{1, 0.5f, true, false}, Case{7, 7.0f, true, false}}) {
    SCOPED_TRACE(c.radius);
    EXPECT_EQ(SpellRules::ColliderRadius(c.radius), c.collider);
    EXPECT_EQ(SpellRules::ShowsMarker(c.radius), c.marker);
    EXPECT_EQ(SpellRules::LeavesMarkers(c.radius), c.markersLeftAlone);
  }
}

// A spell that catches once keeps its collider for 1.5 s even when its duration is shorter, and ends
// right after; one that keeps catching ends with its duration, or its delay when that is longer.
TEST_F(SpellCastingTest, TheColliderIsOnFromTheDelayToTheEndOrForOnePointFiveSeconds) {
  struct Case {
    SpellRules::Numbers spell;
    float on, off, end;
  };
  const Case cases[] = {
      {{1, 7, 8.0f, 0.5f, true}, 0.5f, 8.0f, 8.0f},
      {{1, 4, 3.0f, 0.8f, false}, 0.8f, 2.3f, 3.0f},
      {{1, 1, 1.5f, 0.2f, false}, 0.2f, 1.7f, 1.7f},
      {{1, 4, 0.2f, 0.5f, true}, 0.5f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell.duration);
    const auto t = SpellRules::Times(c.spell);
    EXPECT_FLOAT_EQ(t.colliderOn, c.on);
    EXPECT_FLOAT_EQ(t.colliderOff, c.off);
    EXPECT_FLOAT_EQ(t.end, c.end);
  }
}

TEST_F(SpellCastingTest, HealingAndOwnSideSpellsActOnTheKingdomDamageAndEnemySpellsOnEnemies) {
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    const bool onEnemies = type == 1 || type == 4;
    EXPECT_EQ(SpellRules::ActsOn(type, true), onEnemies);
    EXPECT_EQ(SpellRules::ActsOn(type, false), !onEnemies);
  }
}

std::string StateOf(const Casting& c) {
  if (c.CastingSpell) return "casting";
  if (c.launched) return "launched";
  if (c.spellLocationSelected) return "placed";
  if (c.waitSpellConfirmation) return "selected";
  return "idle";
}

Casting In(const std::string& state) {
  Casting c;
  if (state == "idle") return c;
  c.SelectSpell(10, 10);
  if (state == "selected") return c;
  c.Place();
  if (state == "placed") return c;
  c.LaunchSpell(10, 10);
  if (state == "launched") return c;
  c.Begin();
  return c;
}

// Every state against every step of the player; a spell costs 10 and "short" means 9 faith. From the
// faith taken to the end nothing the player does reaches the spell: no second payment, no new
// selection or placement, no cancel.
TEST_F(SpellCastingTest, EachStateAnswersTheSelectionTheTapTheLaunchAndTheCancel) {
  struct Case {
    const char* state;
    const char* step;
    const char* answer;
    const char* after;
  };
  const Case cases[] = {
      {"idle", "select", "selected", "selected"},
      {"idle", "select short", "no faith", "idle"},
      {"idle", "tap", "ignored", "idle"},
      {"idle", "launch", "not placed", "idle"},
      {"idle", "cancel", "cancelled", "idle"},
      {"selected", "select", "selected", "selected"},
      {"selected", "select short", "no faith", "selected"},
      {"selected", "tap", "placed", "placed"},
      {"selected", "launch", "not placed", "selected"},
      {"selected", "cancel", "cancelled", "idle"},
      {"placed", "select", "selected, placement cleared", "selected"},
      {"placed", "select short", "no faith", "placed"},
      {"placed", "tap", "placed", "placed"},
      {"placed", "launch", "launched", "launched"},
      {"placed", "launch short", "no faith", "placed"},
      {"placed", "cancel", "cancelled", "idle"},
      {"launched", "select", "one only", "launched"},
      {"launched", "tap", "ignored", "launched"},
      {"launched", "launch", "busy", "launched"},
      {"launched", "cancel", "refused", "launched"},
      {"casting", "select", "one only", "casting"},
      {"casting", "tap", "ignored", "casting"},
      {"casting", "launch", "busy", "casting"},
      {"casting", "cancel", "refused", "casting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " / " + c.step);
    Casting casting = In(c.state);
    const std::string step = c.step;
    std::string answer;
    if (step.rfind("select", 0) == 0) {
      bool cleared = false;
      switch (casting.SelectSpell(10, step == "select" ? 10 : 9, &cleared)) {
        case Casting::Select::Selected: answer = cleared ? "selected, placement cleared" : "selected"; break;
        case Casting::Select::CastOneOnly: answer = "one only"; break;
        case Casting::Select::InsufficientFaith: answer = "no faith"; break;
      }
    } else if (step == "tap") {
      answer = casting.Place() ? "placed" : "ignored";
    } else if (step.rfind("launch", 0) == 0) {
      switch (casting.LaunchSpell(10, step == "launch" ? 10 : 9)) {
        case Casting::Launch::Launched: answer = "launched"; break;
        case Casting::Launch::NotPlaced: answer = "not placed"; break;
        case Casting::Launch::InsufficientFaith: answer = "no faith"; break;
        case Casting::Launch::Busy: answer = "busy"; break;
      }
    } else {
      answer = casting.Cancel() ? "cancelled" : "refused";
    }
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(StateOf(casting), c.after);
  }
}

// ---- The controller in a scene.

TEST_F(SpellCastingTest, TheBookNumbersItsRowsReportsWholeProgressAndNamesOnlyTheFirst41Effects) {
  auto rows = database->GetTable<SQL::Tablas::SpellData>("Spells");
  ASSERT_EQ(rows.size(), 41u);
  rows.push_back(rows.front());
  rows.back().Name = "Extra";
  rows.back().Id = 99;
  Book(rows);
  ASSERT_EQ(spells->SpellBook.size(), 42u);
  for (int i = 1; i <= 42; ++i) {
    const Spell* spell = spells->SpellBook[static_cast<std::size_t>(i - 1)].get();
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->ID, i) << "numbered by position, not by the row's own id";
    EXPECT_EQ(spell->particleName, i <= 41 ? static_cast<Spells>(i) : Spells::None);
    if (i <= 41) {
      EXPECT_EQ(spell->Name, SpellName(static_cast<Spells>(i))) << "the shipped rows follow the names";
    }
  }
  const auto progress = Calls("UpdateLoadingCategory(PRAYING_FOR_GODS_FAVOR");
  ASSERT_EQ(progress.size(), 42u);
  EXPECT_EQ(progress.front(), "UpdateLoadingCategory(PRAYING_FOR_GODS_FAVOR, 0)");
  EXPECT_EQ(progress[40], "UpdateLoadingCategory(PRAYING_FOR_GODS_FAVOR, 0)");
  EXPECT_EQ(progress.back(), "UpdateLoadingCategory(PRAYING_FOR_GODS_FAVOR, 1)");
}

// Faith equal to the cost is enough to choose; at the launch it is looked at again, a shortfall is
// advised and the spell stays placed; the launch takes exactly the cost (the boost doubles gains, not
// payments); a second press of the launch button, a new selection or a cancel change nothing while the
// spell runs; at its end it is idle again.
TEST_F(SpellCastingTest, FaithIsCheckedAtSelectionAndAtLaunchAndOneLaunchPaysOnce) {
  ShippedBook();
  const int fireball = static_cast<int>(Spells::Fireball);
  kingdom->ledger.faith = 30;
  kingdom->ledger.RSB = 2;
  spells->SelectSpell(fireball);
  EXPECT_EQ(Calls("SpellSelectedSuccess("), std::vector<std::string>{"SpellSelectedSuccess()"});
  EXPECT_TRUE(spells->WaitSpellConfirmation());
  spells->PlaceSpell({3, 0, 4}, ground);
  EXPECT_EQ(Calls("SpellLocationSelected(").size(), 1u);
  EXPECT_EQ(spells->spellLocation, (engine::Vector3{3, 0, 4}));
  EXPECT_TRUE(spells->areaSpellPlacementParticles->activeSelf());
  EXPECT_EQ(spells->areaSpellPlacementParticles->transform()->position(), (engine::Vector3{3, 0.5f, 4}));
  EXPECT_EQ(spells->areaSpellPlacementParticles->transform()->localScale(), (engine::Vector3{4, 4, 4}));

  kingdom->ledger.faith = 29;
  spells->LaunchSpell();
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_INSUFFICIENT_FAITH")});
  EXPECT_EQ(kingdom->ledger.faith, 29);
  EXPECT_TRUE(spells->spellLocationSelected()) << "still placed";

  kingdom->ledger.faith = 100;
  spells->LaunchSpell();
  EXPECT_EQ(kingdom->ledger.faith, 70);
  EXPECT_TRUE(spells->CastingSpell());
  EXPECT_FALSE(spells->areaSpellPlacementParticles->activeSelf()) << "the marker gives way to the effect";
  ASSERT_TRUE(spells->spellParticles);
  EXPECT_EQ(spells->spellParticles->name(), "Fireball");
  EXPECT_EQ(spells->spellParticles->transform()->position(), (engine::Vector3{3, 0, 4}));
  EXPECT_FLOAT_EQ(spells->SpellAreaCollider->radius, 4.0f);

  spells->LaunchSpell();
  spells->SelectSpell(fireball);
  spells->CancelSpell();
  spells->PlaceSpell({9, 0, 9}, ground);
  EXPECT_EQ(kingdom->ledger.faith, 70) << "paid once";
  EXPECT_EQ(Advice().back(), AdviceOf("USER_ADVISE_CAST_ONE_SPELL_ONLY"));
  EXPECT_TRUE(spells->CastingSpell()) << "the cancel button leaves a running spell alone";
  EXPECT_EQ(spells->spellLocation, (engine::Vector3{3, 0, 4}));

  engine.RunSeconds(2.9);
  EXPECT_TRUE(spells->CastingSpell());
  engine.RunSeconds(0.2);
  EXPECT_FALSE(spells->CastingSpell());
  EXPECT_FALSE(spells->WaitSpellConfirmation());
  EXPECT_FALSE(spells->spellLocationSelected());
  EXPECT_FALSE(spells->ActiveSpell);
  EXPECT_FALSE(spells->SpellAreaCollider->enabled());
  EXPECT_EQ(Calls("SpellSelectedFailed("), std::vector<std::string>{"SpellSelectedFailed(false)"});
  EXPECT_FALSE(engine::GameObject::Find("Fireball") && engine::GameObject::Find("Fireball")->activeSelf())
      << "the effect is back in its pool";
}

// A single-target spell tapped on the ground stays unplaced; on a unit its ring follows the unit, twice
// as large on a boss. A new selection clears the placement of the one before, so its launch cannot run
// without a target.
TEST_F(SpellCastingTest, ASingleTargetSpellIsPlacedOnAUnitAndANewSelectionClearsThePlacement) {
  ShippedBook();
  kingdom->ledger.faith = 500;
  Character* enemy = Unit(true, {5, 0, 5});
  Character* boss = Unit(true, {-5, 0, 5});
  boss->SetKind("BOSS");
  spells->SelectSpell(static_cast<int>(Spells::Thunder));
  spells->PlaceSpell({1, 0, 1}, ground);
  EXPECT_FALSE(spells->spellLocationSelected());
  EXPECT_TRUE(Calls("SpellLocationSelected(").empty());

  spells->PlaceSpell({}, boss->gameObject());
  EXPECT_EQ(spells->singleSpellTargetSelectedParticles->transform()->localScale(), (engine::Vector3{2, 2, 2}));
  spells->PlaceSpell({}, enemy->gameObject());
  engine::GameObject* ring = spells->singleSpellTargetSelectedParticles.get();
  EXPECT_TRUE(ring->activeSelf());
  EXPECT_EQ(ring->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(ring->GetComponent<engine::FollowGameObject>()->obj.get(), enemy->gameObject());
  EXPECT_EQ(spells->target.get(), enemy);
  EXPECT_EQ(spells->spellLocation, enemy->transform()->position());

  spells->SelectSpell(static_cast<int>(Spells::Heal));
  EXPECT_FALSE(spells->spellLocationSelected());
  EXPECT_FALSE(spells->target);
  EXPECT_FALSE(ring->activeSelf());
  spells->LaunchSpell();
  EXPECT_EQ(kingdom->ledger.faith, 500) << "nothing placed, nothing launched";
  EXPECT_FALSE(spells->CastingSpell());
}

// The area switches on after the spell's delay and catches the enemies within its radius, never the
// kingdom's own; a healing spell the other way round.
TEST_F(SpellCastingTest, TheAreaCatchesFromItsDelayWithinItsRadiusOnItsSideOnly) {
  ShippedBook();
  kingdom->ledger.faith = 500;
  std::vector<Character*> inside = {Unit(true, {2, 0, 0}), Unit(true, {0, 0, -3}), Unit(true, {-2, 0, 2})};
  Character* outside = Unit(true, {6, 0, 0});
  Character* citizen = Unit(false, {0, 0, 1});
  Cast(static_cast<int>(Spells::Fireball), {0, 0, 0});
  engine.RunSeconds(0.6);
  for (Character* unit : inside) EXPECT_EQ(unit->HP(), 200) << "before the delay";
  engine.RunSeconds(0.4);
  for (Character* unit : inside) EXPECT_EQ(unit->HP(), 160);
  EXPECT_EQ(outside->HP(), 200);
  EXPECT_EQ(citizen->HP(), 200);
  engine.RunSeconds(3.0);
  for (Character* unit : inside) EXPECT_EQ(unit->HP(), 160) << "caught once";
  EXPECT_TRUE(spells->targetsUndeSpell.empty()) << "damage lists nobody";
}

// A single-unit spell switches its collider off at the first unit it catches, of either side.
TEST_F(SpellCastingTest, ASingleUnitSpellSwitchesItsColliderOffAtTheFirstCatch) {
  ShippedBook();
  kingdom->ledger.faith = 500;
  Character* citizen = Unit(false, {0, 0, 0});
  Cast(static_cast<int>(Spells::Shock), {}, citizen);
  engine.RunSeconds(0.25);
  EXPECT_FALSE(spells->SpellAreaCollider->enabled());
  EXPECT_EQ(citizen->HP(), 200) << "a damage spell does nothing to the kingdom's own";
}

// A single-target spell's effect hides within a second of its unit going into a building and shows again
// when it comes out.
TEST_F(SpellCastingTest, ASingleTargetEffectHidesWhileItsUnitIsInsideABuilding) {
  ShippedBook();
  kingdom->ledger.faith = 500;
  Character* citizen = Unit(false, {0, 0, 0});
  Cast(static_cast<int>(Spells::LeafShield), {}, citizen);
  engine.RunSeconds(0.1);
  ASSERT_TRUE(spells->spellParticles);
  EXPECT_TRUE(spells->spellParticles->activeSelf());
  citizen->SetWorking(true);
  engine.RunSeconds(1.0);
  EXPECT_FALSE(spells->spellParticles->activeSelf());
  citizen->SetWorking(false);
  engine.RunSeconds(1.0);
  EXPECT_TRUE(spells->spellParticles->activeSelf());
}

}  // namespace
