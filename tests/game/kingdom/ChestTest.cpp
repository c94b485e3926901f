/*
 * Opens chests under a fixed random seed and reads the kingdom's gold before and after. Payment
 * comes about a second after the tap and the chest disappears later, so the tests step the clock
 * past each point in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "game/kingdom/Chest.h"
#include "tests/game/kingdom/KingdomFixture.h"

// The treasure chest on a real hub: its gold, its routine, and a tap while it opens.
namespace {

class Chests : public kingdomtest::KingdomScene {
 protected:
  // A chest with a lid and the two effects it switches off when it goes.
  Chest* MakeChest() {
    engine::GameObject* object = engine::GameObject::Create("Chest");
    // The order matters: the test reaches the lid as child 0 and the sparkles as child 1.
    for (const char* child : {"Lid", "Sparkles", "Glow"}) engine::GameObject::Create(child, object->transform());
    return object->AddComponent<Chest>();
  }
};

TEST_F(Chests, AChestPaysTenToNineteenGoldAndATapWhileOpeningIsIgnored) {
  kingdom->SetStorage(100000);
  engine::Random::InitState(7);
  // Both start outside 10 to 19, so the first payment replaces them; 200 seeded draws are enough
  // to meet both ends.
  int lowest = 100, highest = 0;
  for (int i = 0; i < 200; ++i) {
    Chest* chest = MakeChest();
    const int before = kingdom->Gold();
    chest->OpenChest();
    chest->OpenChest();
    engine.RunSeconds(1.05);
    const int paid = kingdom->Gold() - before;
    lowest = std::min(lowest, paid);
    highest = std::max(highest, paid);
    // A tap after the payment but before the chest goes must not pay again.
    chest->OpenChest();
    engine.RunSeconds(2.6);
    ASSERT_EQ(kingdom->Gold() - before, paid) << "one payment per opening";
    ASSERT_FALSE(chest->gameObject()->activeSelf());
    ASSERT_FALSE(chest->chestOpened);
    ASSERT_FALSE(chest->transform()->GetChild(1)->gameObject()->activeSelf());
    ASSERT_TRUE(chest->transform()->GetChild(0)->gameObject()->activeSelf()) << "the lid stays";
  }
  EXPECT_EQ(lowest, 10);
  EXPECT_EQ(highest, 19);
}

TEST_F(Chests, TheSameSeedPaysTheSameGold) {
  kingdom->SetStorage(100000);
  int paid[2] = {};
  for (int& run : paid) {
    engine::Random::InitState(42);
    const int before = kingdom->Gold();
    // All five are opened before time runs, so the sum covers five draws.
    for (int i = 0; i < 5; ++i) MakeChest()->OpenChest();
    engine.RunSeconds(1.05);
    run = kingdom->Gold() - before;
  }
  EXPECT_EQ(paid[0], paid[1]);
}

}  // namespace
