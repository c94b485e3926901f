#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/Meals.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using SQL::Tablas::Playercitizens;

// Meals, famine and the kingdom-wide needs on the first slot's roster (the King, Id 1, and a farmer, Id 2).
class FeedingTest : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    kingdom->SetStorage(100000);
    citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(
        database->GetTable<Playercitizens>("Playercitizens"));
  }
  CitizenStats* Citizen(int id, int level, int hp, int maxHP, int hunger, int happiness,
                        const std::string& kind = "Farmer") {
    CitizenStats* c = AddCitizen(id, kind, "Wat", level);
    c->SetMaxHP(maxHP);
    c->SetHP(hp);
    c->SetHunger(hunger);
    c->SetHappiness(happiness);
    return c;
  }
};

// One meal, with and without food in store.
TEST_F(FeedingTest, OneMealFollowsTheTable) {
  struct Case {
    const char* what;
    int food, level, hp, hunger, happiness;
    int eaten, hpAfter, hungerAfter, happinessAfter;
    bool starving;
  };
  const Case cases[] = {
      {"no food: hunger falls", 0, 20, 50, 60, 70, 0, 50, 59, 70, false},
      {"no food: 49 or less also saddens", 0, 20, 50, 50, 70, 0, 50, 49, 69, false},
      {"no food: 0 starts starving", 0, 20, 50, 1, 70, 0, 50, 0, 69, true},
      {"no food: no floor", 0, 20, 50, -3, 5, 0, 50, -4, 4, false},
      {"level 20 eats 1 and heals", 100, 20, 50, 40, 70, 1, 51, 41, 70, false},
      {"level 60 eats 2", 100, 60, 50, 40, 70, 2, 51, 41, 70, false},
      {"level 120 eats 2", 100, 120, 50, 40, 70, 2, 51, 41, 70, false},
      {"full health gains no hunger", 100, 20, 100, 40, 70, 1, 100, 40, 70, false},
      {"hunger stays at 100", 100, 20, 50, 100, 70, 1, 51, 100, 70, false},
      {"full health at 0 hunger starves though it eats", 100, 20, 100, 0, 70, 1, 100, 0, 70, true},
  };
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kingdom->SetFood(c.food);
    CitizenStats* citizen = Citizen(id++, c.level, c.hp, 100, c.hunger, c.happiness);
    citizen->Eat();
    EXPECT_EQ(c.food - kingdom->Food(), c.eaten);
    EXPECT_EQ(citizen->HP(), c.hpAfter);
    EXPECT_EQ(citizen->Hunger(), c.hungerAfter);
    EXPECT_EQ(citizen->Happiness(), c.happinessAfter);
    EXPECT_EQ(citizen->starving(), c.starving);
  }
  EXPECT_EQ(Meals::FoodPortion(50), 1);
  EXPECT_EQ(Meals::FoodPortion(51), 2);
  EXPECT_EQ(Meals::FoodPortion(150), 2);
}

// The citizens eat first, then three mounts eat 6, with food or without; the dead King neither eats nor
// heals nor starves.
TEST_F(FeedingTest, MountsEatAfterTheCitizensAndTheDeadKingIsSkipped) {
  CitizenStats* king = Citizen(1, 10, 0, 100, 1, 50, "King");
  king->SetDead(true);
  CitizenStats* first = Citizen(2, 1, 50, 100, 40, 50);
  CitizenStats* second = Citizen(3, 1, 50, 100, 40, 50);
  for (int i = 0; i < 3; ++i) stable->kingdomMounts.emplace_back(engine::GameObject::Create("Horse")->AddComponent<MountStats>());
  kingdom->SetFood(7);
  citizens->needs.Feed();
  EXPECT_EQ(kingdom->Food(), 0);
  EXPECT_EQ(first->Hunger(), 41);
  EXPECT_EQ(second->Hunger(), 41) << "the mounts ate before the second citizen";
  EXPECT_EQ(king->HP(), 0);
  EXPECT_EQ(king->Hunger(), 1);
  EXPECT_FALSE(king->starving());

  citizens->needs.Feed();
  EXPECT_EQ(kingdom->Food(), 0);
  EXPECT_EQ(first->Hunger(), 40);
  EXPECT_EQ(king->Hunger(), 1);
}

// A period set while the feeding waits keeps the wait in progress; the next waits take the new one.
TEST_F(FeedingTest, ANewPeriodAppliesFromTheNextWait) {
  Citizen(2, 1, 50, 100, 40, 50);
  kingdom->SetFood(1000);
  citizens->StartCoroutine("EatTimer", citizens->EatTimer());
  engine.RunSeconds(10.0);
  citizens->SetEatInterval(30.0f);
  const auto eaten = [this] { return 1000 - kingdom->Food(); };
  engine.RunSeconds(49.0);
  EXPECT_EQ(eaten(), 0) << "at 59 s";
  engine.RunSeconds(2.0);
  EXPECT_EQ(eaten(), 1) << "at 61 s";
  engine.RunSeconds(28.0);
  EXPECT_EQ(eaten(), 1) << "at 89 s";
  engine.RunSeconds(2.0);
  EXPECT_EQ(eaten(), 2) << "at 91 s";
}

// One starvation a unit: a second feeding at 0 hunger starts it afresh, never beside the first. It
// takes a hit point every 10 s and ends in death with the citizen's name and the advice.
TEST_F(FeedingTest, OneStarvationRunsToDeathWithItsAdvice) {
  Citizen(1, 10, 100, 100, 50, 50, "King");
  CitizenStats* citizen = Citizen(2, 1, 3, 3, 0, 50);
  kingdom->SetFood(10);
  citizen->Eat();
  engine.RunSeconds(5.0);
  citizen->Eat();
  EXPECT_EQ(citizen->Hunger(), 0);
  engine.RunSeconds(9.0);
  EXPECT_EQ(citizen->HP(), 3) << "14 s: the restarted starvation has not struck yet";
  engine.RunSeconds(2.0);
  EXPECT_EQ(citizen->HP(), 2) << "16 s";
  engine.RunSeconds(10.0);
  EXPECT_EQ(citizen->HP(), 1) << "26 s: one loss each 10 s";
  engine.RunSeconds(10.0);
  EXPECT_TRUE(citizen->Dead());
  ASSERT_EQ(citizens->deadCitizenList.size(), 1u);
  EXPECT_EQ(citizens->deadCitizenList.front()->Id(), 2);
  EXPECT_EQ(Calls("AdviseToUserSmall("),
            std::vector<std::string>{"AdviseToUserSmall(Wat" + TextOf("USER_ADVISE_DIED_STARVATION") + ")"});
}

// A meal without food takes a starving citizen to -1 and ends its starvation.
TEST_F(FeedingTest, HungerBelowZeroEndsTheStarvation) {
  CitizenStats* citizen = Citizen(2, 1, 5, 10, 1, 50);
  kingdom->SetFood(0);
  citizen->Eat();
  EXPECT_TRUE(citizen->starving());
  citizen->Eat();
  engine.RunSeconds(11.0);
  EXPECT_EQ(citizen->Hunger(), -1);
  EXPECT_EQ(citizen->HP(), 5);
  EXPECT_FALSE(citizen->starving());
}

// The consumables: the potion's cap, the mushroom's clamp at both ends of its draw, the counters, and
// nothing without stock; the selected citizen's button goes with the last of a good.
TEST_F(FeedingTest, ConsumablesAndTheirButtons) {
  CitizenStats* citizen = Citizen(2, 1, 90, 100, 50, 50);
  kingdom->SetPotions(1);
  citizen->UsePotion();
  EXPECT_EQ(citizen->HP(), 100);
  EXPECT_EQ(kingdom->Potions(), 0);
  citizen->SetHP(40);
  citizen->UsePotion();
  EXPECT_EQ(citizen->HP(), 40) << "no potion left";
  EXPECT_EQ(citizen->record.PotionsConsumed, 1);

  EXPECT_EQ(Meals::AfterMushroom(10, Meals::MushroomLeast), 0);
  EXPECT_EQ(Meals::AfterMushroom(95, Meals::MushroomMost), 100);
  EXPECT_EQ(Meals::AfterMushroom(50, -15), 35);
  kingdom->SetMushrooms(20);
  for (int i = 0; i < 20; ++i) {
    citizen->SetHappiness(i % 2 ? 3 : 97);
    citizen->UseMushroom();
    EXPECT_GE(citizen->Happiness(), 0);
    EXPECT_LE(citizen->Happiness(), 100);
  }
  EXPECT_EQ(citizen->record.MushroomsConsumed, 20);
  kingdom->SetBeer(1);
  citizen->SetHappiness(98);
  citizen->UseBeer();
  EXPECT_EQ(citizen->Happiness(), 100);

  citizens->SelectCitizen(citizen);
  kingdom->SetFood(1);
  citizen->SetHunger(30);
  citizens->CitizenEat();
  EXPECT_EQ(kingdom->Food(), 0);
  citizens->CitizenEat();
  EXPECT_EQ(citizen->Hunger(), 30) << "the second meal found no food: fed once, hungry once";
  EXPECT_EQ(Calls("ShowConsumableButton("),
            (std::vector<std::string>{"ShowConsumableButton(Food, false)", "ShowConsumableButton(Food, false)"}));
}

// Kingdom-wide changes spare the King, keep happiness and hunger within 0 to 100, save each changed
// citizen with updateDB only, and never take a living citizen's last hit point.
TEST_F(FeedingTest, KingdomWideChangesSpareTheKingAndSaveWhenAsked) {
  CitizenStats* king = Citizen(1, 10, 100, 100, 50, 20, "King");
  CitizenStats* farmer = Citizen(2, 5, 10, 100, 50, 20);
  const int kingSaved = SavedCitizen(1).Happiness;
  citizens->ManageHappiness(-50, true);
  EXPECT_EQ(farmer->Happiness(), 0);
  EXPECT_EQ(king->Happiness(), 20);
  EXPECT_EQ(SavedCitizen(2).Happiness, 0);
  EXPECT_EQ(SavedCitizen(1).Happiness, kingSaved);

  farmer->SetHappiness(80);
  citizens->ManageHappiness(50, false);
  EXPECT_EQ(farmer->Happiness(), 100);
  EXPECT_EQ(SavedCitizen(2).Happiness, 0) << "not saved without updateDB";

  citizens->ManageHunger(-70, false);
  EXPECT_EQ(farmer->Hunger(), 0);
  EXPECT_EQ(king->Hunger(), 50);

  citizens->ManageHP(-15, false);
  EXPECT_EQ(farmer->HP(), 1);
  citizens->ManageHP(-5, false);
  EXPECT_EQ(farmer->HP(), 1);
  citizens->ManageHP(30, false);
  EXPECT_EQ(farmer->HP(), 31);
  EXPECT_EQ(king->HP(), 100);

  citizens->IncreaseAllCitizensSkill("Logging", 5);
  citizens->IncreaseAllCitizensSkill("Sailing", 5);
  EXPECT_EQ(farmer->Gathering(), 5);
  EXPECT_EQ(king->Gathering(), 5) << "the King included";
  EXPECT_EQ(farmer->Farming() + farmer->Trade() + farmer->Craft(), 0);
}

}  // namespace
