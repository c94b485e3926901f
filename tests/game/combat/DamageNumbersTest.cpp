// The texts over units in a fight: the one gate every text goes through (no menu open, the unit's
// equipment seen on screen) and the scene's display that shows them, with the null back end drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/FloatingTextDisplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDump.h"
#include "tests/game/combat/WaveScene.h"

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;
constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

class DamageNumbersTest : public combattest::WaveScene {
 protected:
  void SetUp() override {
    WaveScene::SetUp();
    if (HasFatalFailure()) return;
    engine::ModelCatalogue::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/models");
    frames = std::make_unique<engine::FrameRenderer>(engine, nothing);
    canvases = std::make_unique<engine::CanvasRenderer>(*frames);
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0, 10, -15});
    eye->transform()->SetEulerAngles({33.7f, 0, 0});  // looking at the origin
    canvas = engine::GameObject::Create("FloatingCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* node = engine::GameObject::Create("FloatingTexts", canvas->transform());
    node->SetActive(false);
    display = node->AddComponent<engine::FloatingTextDisplay>();
    display->poolAmount = 2;
    display->styles = {{"default", Red, 24, true, 2.0f, 1.5f, 1.0f},
                       {"Miss", engine::Color::white(), 20, true, 2.0f, 1.0f, 0.5f}};
    node->SetActive(true);
  }
  void TearDown() override {
    canvases.reset();
    frames.reset();
    WaveScene::TearDown();
  }
  // A figure at `at` whose equipment is drawn, as the shipped figures are.
  engine::Transform* Unit(const engine::Vector3& at) {
    engine::GameObject* figure = engine::GameObject::Create("Figure");
    figure->transform()->SetPosition(at);
    engine::GameObject::Create("Body", figure->transform());
    auto* equipment = engine::GameObject::Create("Equipment", figure->transform());
    auto* renderer = equipment->AddComponent<engine::MeshRenderer>();
    renderer->model = "shadow";
    renderer->palette = "shadow";
    return figure->transform();
  }
  std::string Dump() const { return engine::UiDump::Write({canvas}, true); }

  engine::NullRenderer nothing;
  std::unique_ptr<engine::FrameRenderer> frames;
  std::unique_ptr<engine::CanvasRenderer> canvases;
  engine::GameObject* canvas = nullptr;
  engine::FloatingTextDisplay* display = nullptr;
};

// The gate: a number over a unit in view with no menu open shows; with a menu open, over a unit whose
// equipment is put away (inside a building) or over one the camera does not see, it is dropped.
TEST_F(DamageNumbersTest, ANumberShowsOnlyOverAUnitSeenWhileNoMenuIsOpen) {
  struct Case {
    const char* what;
    engine::Vector3 at;
    bool menu, putAway, shown;
  };
  const Case cases[] = {
      {"in view", {0, 0, 0}, false, false, true},
      {"a menu open", {0, 0, 0}, true, false, false},
      {"its equipment put away", {0, 0, 0}, false, true, false},
      {"behind the camera", {0, 0, -40}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display->Clear();
    engine::Transform* unit = Unit(c.at);
    if (c.putAway) unit->GetChild(1)->gameObject()->SetActive(false);
    input->menusActive = c.menu;
    engine.RunFrames(2);
    enemies->floatingTexts.DamageNumbers("17", unit);
    const Texts expected = c.shown ? Texts{{"17", "default"}} : Texts{};
    EXPECT_EQ(display->Showing(), expected);
    EXPECT_EQ(Dump().find("text=\"17\"") != std::string::npos, c.shown);
    input->menusActive = false;
    engine::GameObject::Destroy(unit->gameObject());
    engine.RunFrames(1);
  }
  EXPECT_EQ(enemies->floatingTexts.passed, 1u);
  EXPECT_EQ(enemies->floatingTexts.dropped, 3u);
}

// A shown text rises over its point in its style's colour and is gone, out of the dump, when its time is
// over; a style the display does not have shows in its first. The labels come back to the pool: the
// third text at once makes one, and three more later make none.
TEST_F(DamageNumbersTest, ATextRisesInItsStyleAndItsLabelGoesBackToThePool) {
  engine::Transform* unit = Unit({0, 0, 0});
  engine.RunFrames(2);
  enemies->floatingTexts.Show("MISS", "Miss", unit);
  enemies->floatingTexts.DamageNumbers("9", unit);
  enemies->floatingTexts.Show("+4", "Heal", unit);
  EXPECT_EQ(display->Showing(), (Texts{{"MISS", "Miss"}, {"9", "default"}, {"+4", "default"}}));
  EXPECT_EQ(display->poolGrowth(), 1);

  const auto label = [&](const std::string& text) -> const engine::GameObject* {
    for (int i = 0; i < display->transform()->childCount(); ++i) {
      const engine::GameObject* node = display->transform()->GetChild(i)->gameObject();
      if (node->activeSelf() && node->GetComponent<engine::Text>()->text == text) return node;
    }
    return nullptr;
  };
  ASSERT_TRUE(label("9"));
  EXPECT_EQ(label("9")->GetComponent<engine::Text>()->color, Red);
  const float low = engine::RectTransform::ScreenRect(label("9")).center().y;
  engine.RunSeconds(0.6);
  ASSERT_TRUE(label("9"));
  EXPECT_GT(engine::RectTransform::ScreenRect(label("9")).center().y, low + 5.0f) << "it rises";
  EXPECT_FALSE(label("MISS")) << "the miss lasts half a second";
  engine.RunSeconds(0.5);
  EXPECT_EQ(display->shownCount(), 0);
  EXPECT_EQ(Dump().find("text=\"9\""), std::string::npos);

  for (const char* text : {"1", "2", "3"}) enemies->floatingTexts.DamageNumbers(text, unit);
  EXPECT_EQ(display->shownCount(), 3);
  EXPECT_EQ(display->poolGrowth(), 1) << "the labels given back are taken again";
}

}  // namespace
