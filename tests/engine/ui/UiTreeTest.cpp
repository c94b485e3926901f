/*
 * Checks how a UI tree read from JSON is dumped as text, addressed by path, placed under another
 * object and ordered for drawing. The first tests share one menu layout, loaded either as a scene
 * or from a file through UiLayout, and look at the resulting nodes, toggles and log. The last
 * builds its canvases in code, across two scenes, to check their drawing order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// A small menu in the scene file format: nodes by name and child order, an inactive panel, a
// disabled label, texts that need escaping.
const char* const menuLayout = R"({
  "objects": [{
    "name": "Canvas",
    "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Title", "components": [{"type": "RichText", "fields": {"text": "Say \"hi\"\r\nC:\\"}}]},
      {"name": "Loading", "components": [{"type": "Image", "fields": {"fillAmount": 0.25, "sprite": "UI/Bar"}}]},
      {"name": "Sound", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}],
       "children": [
         {"name": "On", "components": [{"type": "Toggle", "fields": {"isOn": true, "group": {"$ref": "Canvas/Sound"}}}]},
         {"name": "Off", "components": [{"type": "Toggle", "fields": {"group": {"$ref": "Canvas/Sound"}}}]}]},
      {"name": "Panel", "active": false, "children": [
         {"name": "Hint", "components": [{"type": "Text", "enabled": false, "fields": {"text": "tab\there"}}]},
         {"name": "Hint", "components": [{"type": "Text", "fields": {"text": "second"}}]}]}
    ]
  }]
})";

// Keeps an engine alive for the length of a test, since scenes and objects are made through static
// calls that take no engine.
class UiTreeTest : public ::testing::Test {
 protected:
  // Loads the document as a scene, so that its objects wake as a scene's do.
  GameObject* Build(const char* document) {
    // Text that is not valid JSON throws here, before any scene is touched. The parsed document is
    // then copied into the loader, so it does not depend on this call's locals.
    const json parsed = json::parse(document);
    engine::SceneManager::SetBuildSettings({{"Menu", "", [parsed](engine::Scene scene) {
                                               engine::SceneReader::ReadScene(parsed, scene, "menu");
                                             }}});
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
    // Returns the first root, which for the menu layout is the Canvas object.
    return engine::SceneManager::GetActiveScene().GetRootGameObjects().at(0);
  }
  engine::Engine engine;
};

TEST_F(UiTreeTest, DumpWritesOneNodeALineWithItsState) {
  engine::LogCapture log;
  GameObject* canvas = Build(menuLayout);
  // Stops here if the layout did not load cleanly, since comparing the dump of a half-read tree
  // would only hide the real cause.
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
  // Two spaces of indent stand for one level, and quotes, backslashes, tabs and line ends are
  // written as escapes so that a node stays on one line. The inactive mark is on Panel alone and
  // is not repeated on its children, while the disabled mark belongs to the first Hint's own text.
  EXPECT_EQ(engine::UiDump::Write(canvas),
            "Canvas canvas\n"
            "  Title rich=\"Say \\\"hi\\\"\\r\\nC:\\\\\"\n"
            "  Loading fill=0.25 sprite=\"UI/Bar\"\n"
            "  Sound toggle-group switch-off\n"
            "    On toggle=on\n"
            "    Off toggle=off\n"
            "  Panel [inactive]\n"
            "    Hint (disabled) text=\"tab\\there\"\n"
            "    Hint text=\"second\"\n");

  // The group read from the layout governs its toggles once they are in play.
  engine::UiPath::Find(canvas, "Sound/Off")->GetComponent<engine::Toggle>()->Click();
  // On was loaded as on. Clicking Off can turn it off only if both toggles found the group that
  // their "$ref" names.
  EXPECT_FALSE(engine::UiPath::Find(canvas, "Sound/On")->GetComponent<engine::Toggle>()->isOn);
  engine::UiPath::Find(canvas, "Loading")->GetComponent<engine::Image>()->SetFillAmount(3.0f);
  // A fill of 3 is limited to 1. The space after the 1 in the searched text rules out a longer
  // number.
  EXPECT_NE(engine::UiDump::Write(canvas).find("Loading fill=1 "), std::string::npos);
}

// A path step is either a child's name or "#" with its position counted from 0. Two children are
// called Hint, so the name finds the first and the second needs "#1". A step that leads nowhere or
// has no number after "#" gives null, and an empty path gives the canvas itself.
TEST_F(UiTreeTest, PathsNameNodesByNameOrPositionInactiveOnesIncluded) {
  GameObject* canvas = Build(menuLayout);
  auto* panel = canvas->GetComponent<engine::Canvas>();
  EXPECT_EQ(panel->FindNode("Panel/Hint")->GetComponent<engine::Text>()->text, "tab\there");
  EXPECT_EQ(panel->FindNode("Panel/#1")->GetComponent<engine::Text>()->text, "second");
  EXPECT_EQ(panel->FindNode("#2/#0")->name(), "On");
  EXPECT_EQ(panel->FindNode(""), canvas);
  EXPECT_EQ(panel->FindNode("Panel/#2"), nullptr);
  EXPECT_EQ(panel->FindNode("Panel/Nope"), nullptr);
  EXPECT_EQ(panel->FindNode("#x"), nullptr);
  // The written path begins with the root's own name, whereas FindNode starts below it, so the
  // result cannot be fed back to FindNode unchanged.
  EXPECT_EQ(engine::UiPath::Of(panel->FindNode("Sound/Off")), "Canvas/Sound/Off");
}

TEST_F(UiTreeTest, ALayoutIsPlacedUnderItsObjectWithItsReferencesInside) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("thornvale-ui-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before a layout reads it.
  std::ofstream(folder / "Menu.json") << menuLayout;
  engine::UiLayout::SetFolder(folder.string());

  GameObject* holder = GameObject::Create("Holder");
  // The object stays inactive until the layout's file name is set, and switching it on afterwards
  // brings the tree in. The other two holders follow the same order.
  holder->SetActive(false);
  auto* first = holder->AddComponent<engine::UiLayout>();
  first->layout = "Menu.json";
  holder->SetActive(true);
  GameObject* second = GameObject::Create("Other");
  second->SetActive(false);
  second->AddComponent<engine::UiLayout>()->layout = "Menu.json";
  second->SetActive(true);

  ASSERT_NE(first->placed(), nullptr);
  EXPECT_EQ(engine::UiPath::Of(first->placed()), "Holder/Canvas");
  // Each copy's group governs its own toggles.
  auto* off = engine::UiPath::Find(second, "Canvas/Sound/Off")->GetComponent<engine::Toggle>();
  // The file says "Canvas/Sound" without naming a holder, and two trees now contain that path. The
  // reference has to lead to the group in the toggle's own copy.
  EXPECT_EQ(off->group.get(),
            engine::UiPath::Find(second, "Canvas/Sound")->GetComponent<engine::ToggleGroup>());
  off->Click();
  // Clicking Off in the second copy must leave the first copy's On as it was loaded.
  EXPECT_TRUE(engine::UiPath::Find(holder, "Canvas/Sound/On")->GetComponent<engine::Toggle>()->isOn);

  // The capture begins after the two good layouts, so it covers just the missing file. The failure
  // is logged and the object is left without children.
  engine::LogCapture log;
  GameObject* missing = GameObject::Create("Missing");
  missing->SetActive(false);
  missing->AddComponent<engine::UiLayout>()->layout = "Nowhere.json";
  missing->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere.json")) << log.Text();
  EXPECT_EQ(missing->transform()->childCount(), 0);

  // The folder is set through a static call and would outlast this test, so it is reset before the
  // directory is removed.
  engine::UiLayout::SetFolder({});
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Canvases are drawn lowest sorting order first; equal orders keep the order of the scenes' walk.
TEST(RootCanvasesTest, OnlyActiveTopCanvasesOfLoadedScenesInSortingThenSceneOrder) {
  engine::Engine engine;
  // Makes an object with a canvas of the given order. Without a parent it becomes a root of the
  // scene being loaded.
  auto canvas = [](const char* name, int order, engine::Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::Canvas>()->sortingOrder = order;
    return object;
  };
  engine::SceneManager::SetBuildSettings(
      {{"Main", "", [&](engine::Scene) {
          // Holder has no canvas, so Hud counts as a top canvas although it is not a root object.
          // Inner has the lowest order of all and would come first if nested canvases were listed.
          GameObject* holder = GameObject::Create("Holder");
          GameObject* hud = canvas("Hud", 0, holder->transform());
          canvas("Inner", -5, hud->transform());
          canvas("Top", 10);
          canvas("Hidden", 0)->SetActive(false);
          canvas("Late", 0);
        }},
       {"Extra", "", [&](engine::Scene) { canvas("ExtraFirst", 0); }}});
  engine::SceneManager::LoadScene(0);
  engine.RunFrames(1);
  engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
  engine.RunFrames(1);
  // Hud and Late share order 0, so their place in the scene decides between them. Putting Holder
  // in front makes Hud the earlier one.
  GameObject::Find("Holder")->transform()->SetAsFirstSibling();
  auto names = [] {
    std::vector<std::string> drawn;
    for (engine::Canvas* c : engine::Canvas::RootCanvases()) drawn.push_back(c->gameObject()->name());
    return drawn;
  };
  // The three canvases of order 0 come first, those of Main before the one in the scene added
  // later, and Top follows with order 10.
  EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Late", "ExtraFirst", "Top"}))
      << "an inner canvas is its root's, a hidden one is not drawn";
  // Moving Late ahead of Holder swaps it with Hud. ExtraFirst keeps its place, because the move is
  // within Main, and Top is still last by its order.
  GameObject::Find("Late")->transform()->SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"Late", "Hud", "ExtraFirst", "Top"}));
  engine::SceneManager::UnloadSceneAsync("Extra");
  // Unloading is asynchronous, so frames are run before the list is read again without ExtraFirst.
  engine.RunFrames(2);
  EXPECT_EQ(names(), (std::vector<std::string>{"Late", "Hud", "Top"}));
}

}  // namespace
