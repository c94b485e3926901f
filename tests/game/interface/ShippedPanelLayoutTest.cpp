#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace {

using engine::GameObject;

void EveryNode(GameObject* node, const std::function<void(GameObject*)>& visit) {
  visit(node);
  for (int i = 0; i < node->transform()->childCount(); ++i)
    EveryNode(node->transform()->GetChild(i)->gameObject(), visit);
}

// The windows that open over the map, each shown whole: every button lies on the screen and none
// covers all of it (a button without a place of its own would fill the screen and take every tap).
TEST(ShippedPanelLayoutTest, EveryButtonOfTheMapsWindowsHasAPlaceOnTheScreen) {
  engine::UiLayout::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/ui");
  for (const char* file : {"DailyRewards.json", "OfflinePanel.json", "EventPanel.json"}) {
    SCOPED_TRACE(file);
    engine::Engine engine;
    engine::LogCapture log;  // references to the map's controllers stay unresolved here
    GameObject* canvas = GameObject::Create("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* holder = GameObject::Create("Layout", canvas->transform());
    holder->SetActive(false);  // the layout is placed when its holder wakes
    holder->AddComponent<engine::UiLayout>()->layout = file;
    holder->SetActive(true);
    engine.RunFrames(1);
    ASSERT_GT(holder->transform()->childCount(), 0) << log.Text();
    EveryNode(holder, [](GameObject* node) { node->SetActive(true); });
    engine.RunFrames(1);
    int buttons = 0;
    EveryNode(holder, [&](GameObject* node) {
      if (!node->GetComponent<engine::Button>()) return;
      ++buttons;
      const engine::Rect r = engine::RectTransform::ScreenRect(node);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= 1280 && r.yMax() <= 720) << node->name();
      EXPECT_LT(r.width * r.height, 0.25f * 1280 * 720) << node->name() << " covers the screen";
    });
    EXPECT_GT(buttons, 1);
  }
}

}  // namespace
