#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/WelcomePanel.h"

namespace {

using engine::GameObject;

// The shipped HUD placed on its own, with no scene around it.
class ShippedHud : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiLayout::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/ui");
    GameObject* canvas = GameObject::Create("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* holder = GameObject::Create("HudLayout", canvas->transform());
    holder->SetActive(false);
    auto* layout = holder->AddComponent<engine::UiLayout>();
    layout->layout = "Hud.json";
    holder->SetActive(true);
    root = layout->placed();
    ASSERT_NE(root, nullptr);
  }

  engine::Engine engine;
  GameObject* root = nullptr;
};

TEST_F(ShippedHud, TheWelcomePanelFindsEachOfItsNodes) {
  engine::LogCapture log;
  WelcomePanel panel;
  panel.Bind(root, "Hud.json");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
  EXPECT_TRUE(panel.open());
  EXPECT_TRUE(panel.WelcomePannelCloseButton && panel.WelcomePanelLoadingAmount && panel.MountsAmount);
}

// A layout that lost a node: the panel says which node of which layout, and goes on with the rest.
TEST_F(ShippedHud, AMissingNodeIsLoggedWithItsLayoutAndThePanelGoesOn) {
  GameObject* gear = PanelBinder::FindByName(root, "GearAmount");
  ASSERT_NE(gear, nullptr);
  gear->SetName("Renamed");
  engine::LogCapture log;
  WelcomePanel panel;
  panel.Bind(root, "Hud.json");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WelcomePanel: the node 'GearAmount' is not in the layout Hud.json"))
      << log.Text();
  EXPECT_FALSE(panel.GearAmount);

  panel.ShowStatistics();  // nothing to count from: the castle alone, no gear
  EXPECT_EQ(panel.ConstructionsText->text, "1");
  EXPECT_EQ(gear->GetComponent<engine::TextGraphic>()->text, "");
  panel.Completed();
  EXPECT_TRUE(panel.WelcomePannelCloseButton->activeSelf());

  // Without its root every node is missing, and every call is a no-op.
  GameObject* bare = GameObject::Create("Bare");
  WelcomePanel lost;
  log.Clear();
  lost.Bind(bare, "Bare.json");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'WelcomePannel' is not in the layout Bare.json"));
  lost.Open();
  lost.ShowStatistics();
  lost.UpdateLoadingCategory("DOING_INVENTORY", 0.5f);
  lost.Completed();
  lost.Close();
  EXPECT_FALSE(lost.open());
}

}  // namespace
