#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/RecordingScreens.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

std::vector<std::string> CallsOf(const RecordingScreens& screens) {
  return {screens.calls().begin(), screens.calls().end()};
}

// The stand-in keeps the newest calls only and counts what it let go, so a long benchmark does not grow it.
TEST(RecordingScreens, KeepsTheNewestCallsWithinItsBound) {
  RecordingScreens screens(3);
  screens.AdviseToUser("one");
  screens.UpdateLoadingCategory("DOING_INVENTORY", 0.5f);
  screens.ActivateMenu(true);
  screens.SetCitizenOrders(true);
  screens.UpdateResourceBoost(4);
  EXPECT_EQ(CallsOf(screens), (std::vector<std::string>{"ActivateMenu(true)", "SetCitizenOrders(true)",
                                                        "UpdateResourceBoost(4)"}));
  EXPECT_EQ(screens.dropped(), 2u);
  EXPECT_TRUE(screens.MenusActive());
  EXPECT_TRUE(screens.CitizenOrders());
  RecordingScreens none(0);
  none.AdviseToUser("lost");
  EXPECT_TRUE(none.calls().empty());
  EXPECT_EQ(none.dropped(), 1u);
}

class ScreensDoor : public kingdomtest::KingdomScene {};

// The simulation reaches the HUD through the hub's door: the HUD itself while it lives, the stand-in when
// a scene has none, and nothing (no crash) once the HUD it took is destroyed.
TEST_F(ScreensDoor, TheSimulationTellsTheHudItsStandInOrNothing) {
  auto mounts = std::make_shared<std::vector<SQL::Tablas::PlayerMounts>>();
  stable->TakeHub(*hub);
  ui->hudCalls.clear();
  stable->LoadMounts(mounts);
  EXPECT_EQ(ui->hudCalls, (std::vector<std::string>{"UpdateLoadingCategory(FEEDING_MOUNTS, 1)"}));

  RecordingScreens standIn;
  hub->standInScreens = &standIn;
  engine::Object::Destroy(ui);
  engine.RunFrames(1);
  stable->LoadMounts(mounts);  // the HUD it took is gone: the call is skipped
  EXPECT_TRUE(standIn.calls().empty());
  EXPECT_FALSE(hub->uIC);

  stable->TakeHub(*hub);
  stable->LoadMounts(mounts);
  EXPECT_EQ(CallsOf(standIn), (std::vector<std::string>{"UpdateLoadingCategory(FEEDING_MOUNTS, 1)"}));
  hub->standInScreens = nullptr;
}

}  // namespace
