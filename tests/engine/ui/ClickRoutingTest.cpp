/*
 * Drives the UI from scene data through to the calls and drawing it produces. Most tests describe
 * a menu as JSON, load it as the sole scene, queue pointer events and tick the engine, then
 * compare what ClickTarget wrote down, or the state of a control, with what is expected. Events
 * count y from the top of the screen and boxes count it from the bottom, so y goes in as 720 - y.
 * The loaded documents keep the menu as first root and the Logic object with ClickTarget as
 * second, because the fixture finds both by position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiPath.h"

// What the menu's buttons call in these tests.
class ClickTarget : public engine::Component {
 public:
  // Operations append in the order they run, argument included, so comparing the whole list checks
  // which calls ran, how often, in what order and with what value.
  std::vector<std::string> heard;
  void Open() { heard.push_back("Open"); }
  void Pick(int slot) { heard.push_back("Pick " + std::to_string(slot)); }
  void Say(std::string word) { heard.push_back("Say " + word); }
  // std::to_string writes a float with six decimals, so a share of 0.25 is heard as "Turn
  // 0.250000".
  void Turn(float share) { heard.push_back("Turn " + std::to_string(share)); }
  void Switch(bool on) { heard.push_back(on ? "Switch on" : "Switch off"); }
};
// Scene data refers to the component and its operations by these names, in "type", "component" and
// "call". An operation that the JSON is to call must be in the list below.
THORNVALE_COMPONENT(ClickTarget);
THORNVALE_CALLS(ClickTarget, Open, Pick, Say, Turn, Switch);

namespace {

using engine::GameObject;
using Button = engine::MouseTouchMapper::Button;
using nlohmann::json;

// Builds one node of a scene document. Anchors and pivot are all at (0, 0), so x and y place the
// box's bottom-left corner relative to its parent's bottom-left corner, and w and h are its plain
// size.
json Box(const char* name, float x, float y, float w, float h, json components = json::array(),
         json children = json::array()) {
  // The RectTransform goes in after the caller's components. Tests depend on that order: they
  // reach a Button behind its picture as components[1], and the RectTransform itself as
  // components.back().
  components.push_back({{"type", "RectTransform"},
                        {"fields",
                         {{"anchorMin", {0, 0}},
                          {"anchorMax", {0, 0}},
                          {"pivot", {0, 0}},
                          {"anchoredPosition", {x, y}},
                          {"sizeDelta", {w, h}}}}});
  return {{"name", name}, {"components", components}, {"children", children}};
}

json Calls(json calls) { return {{"type", "Button"}, {"fields", {{"onClick", calls}}}}; }
// One entry for a list of bound calls, aimed at the ClickTarget on the Logic object. A null arg
// leaves the "arg" key out altogether, which suits Open, which takes nothing, and Switch, whose
// value comes from the toggle.
json Call(const char* call, json arg = nullptr) {
  json c = {{"$ref", "Logic"}, {"component", "ClickTarget"}, {"call", call}};
  if (!arg.is_null()) c["arg"] = arg;
  return c;
}
// With no fields given the image is white and catches presses. A box needs one to be hit by the
// pointer, since a label alone catches nothing.
json Picture(json fields = json::object()) { return {{"type", "Image"}, {"fields", fields}}; }

// On a 1280 x 720 screen, in reference pixels = screen pixels: a button with a label child; a second
// button, half covered by a panel; a button that takes no clicks; one on an inactive panel; a toggle.
json Menu() {
  // Later children lie on top of earlier ones. Covered spans x 400 to 600 and Cover starts at x
  // 500, so Cover hides the right half of Covered and leaves the left half free to click.
  json root = {
      {"name", "Menu"},
      {"components", {{{"type", "Canvas"}}}},
      {"children",
       {Box("Open", 100, 100, 200, 50, {Picture(), Calls({Call("Open"), Call("Pick", 3)})},
            {Box("Caption", 0, 0, 200, 50, {{{"type", "Text"}, {"fields", {{"text", "Open"}}}}})}),
        Box("Covered", 400, 100, 200, 50, {Picture(), Calls({Call("Say", "covered")})}),
        Box("Cover", 500, 0, 300, 300, {Picture({{"color", "#20202080"}})}),
        Box("Ghost", 400, 400, 100, 100,
            {Picture({{"raycastTarget", false}}), Calls({Call("Say", "ghost")})}),
        Box("Locked", 700, 400, 100, 100,
            {Picture(),
             {{"type", "Button"}, {"fields", {{"interactable", false}, {"onClick", {Call("Open")}}}}}}),
        Box("Hidden", 900, 400, 100, 100, {Picture(), Calls({Call("Open")})}),
        Box("Sound", 100, 500, 200, 40, {Picture(), {{"type", "Toggle"}}})}}};
  // Index 5 is Hidden. Adding or moving a child before it in the list above would switch off
  // another box instead.
  root["children"][5]["active"] = false;
  return {{"objects", {root, {{"name", "Logic"}, {"components", {{{"type", "ClickTarget"}}}}}}}};
}

// Holds a running engine with mouse and touch input and the event system on top of it, and gives
// tests short ways to load a menu, find a node and press the screen.
class ClickRoutingTest : public ::testing::Test {
 protected:
  // Replaces the build settings with one scene, loads it and runs a frame before the test looks
  // inside. The loader keeps its own copy of the document, so a temporary may be passed in. The
  // name "menu.json" is the one that load errors are expected to mention.
  void Load(const json& document) {
    engine::SceneManager::SetBuildSettings({{"Menu", "", [document](engine::Scene scene) {
                                               engine::SceneReader::ReadScene(document, scene, "menu.json");
                                             }}});
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
  }
  // Paths start below the menu root, so "Open" is enough to find Menu/Open, and an empty path
  // gives the root itself.
  GameObject* Node(const char* path) {
    return engine::UiPath::Find(engine::SceneManager::GetActiveScene().GetRootGameObjects().at(0), path);
  }
  // Returns the live list, not a copy, so a test can clear it between presses. The at(1) throws if
  // the loaded document has no second root.
  std::vector<std::string>& Heard() {
    return engine::SceneManager::GetActiveScene()
        .GetRootGameObjects()
        .at(1)
        ->GetComponent<ClickTarget>()
        ->heard;
  }
  // A press at screen pixels (from the bottom-left), released `framesLater` frames on at `release`.
  void Press(engine::Vector2 at, engine::Vector2 release, int framesLater = 1) {
    // With the 720 high screen, a press at y 120 from the bottom is sent as 600 from the top. The
    // fixed height means Press suits only screens that are 720 high.
    input.events().MouseButton(Button::Left, true, at.x, 720 - at.y);
    // The tick between the two events lets the press and the release fall in different frames.
    // With framesLater at 1 the loop adds nothing and the release comes in the very next tick;
    // with 3 it would add two more.
    engine.Tick();
    for (int i = 1; i < framesLater; ++i) engine.Tick();
    input.events().MouseButton(Button::Left, false, release.x, 720 - release.y);
    engine.Tick();
  }

  // The order of these three matters: the input system is built on the engine and the event system
  // on the input, and they are destroyed in reverse, so neither outlives what it was given.
  engine::Engine engine;
  engine::InputSystem input{engine};
  engine::EventSystem events{input};
};

// A click needs both ends of the press on the same interactable button, with nothing that catches
// presses lying above it.
TEST_F(ClickRoutingTest, APressAndReleaseOverTheSameButtonRunsItsCallsInOrder) {
  Load(Menu());
  struct Case {
    const char* what;
    engine::Vector2 press, release;
    std::vector<std::string> heard;
  };
  // Open covers x 100 to 300 and y 100 to 150, so (150, 120) is on it and (350, 120) is past its
  // right edge. Both (450, 120) and (550, 120) lie in Covered, but the second is also inside
  // Cover. An empty list means that no operation may run at all.
  const std::vector<Case> cases = {
      {"on the label, which catches nothing: the button under it",
       {150, 120},
       {160, 130},
       {"Open", "Pick 3"}},
      {"released off the button", {150, 120}, {350, 120}, {}},
      {"pressed off the button, released on it", {350, 120}, {150, 120}, {}},
      {"the uncovered part of a covered button", {450, 120}, {450, 120}, {"Say covered"}},
      {"the covered part: the panel on top takes the press", {550, 120}, {550, 120}, {}},
      {"an image that is no raycast target", {450, 450}, {450, 450}, {}},
      {"a button that is not interactable", {750, 450}, {750, 450}, {}},
      {"a button on an inactive panel", {950, 450}, {950, 450}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is loaded once for all cases, so calls from the case before have to be dropped
    // first.
    Heard().clear();
    Press(c.press, c.release);
    EXPECT_EQ(Heard(), c.heard);
  }

  // A button switched off between press and release takes no click.
  Heard().clear();
  // The events are sent by hand because Press gives no chance to change the button between its two
  // halves. The y of 600 is 720 - 120, a point on Open.
  input.events().MouseButton(Button::Left, true, 150, 600);
  engine.Tick();
  Node("Open")->GetComponent<engine::Button>()->interactable = false;
  input.events().MouseButton(Button::Left, false, 150, 600);
  engine.Tick();
  EXPECT_TRUE(Heard().empty());

  // Toggles are clicked the same way.
  auto* sound = Node("Sound")->GetComponent<engine::Toggle>();
  // Sound spans y 500 to 540. The scene data leaves isOn unset and the toggle starts off, so a
  // single click has to turn it on.
  Press({150, 520}, {150, 520});
  EXPECT_TRUE(sound->isOn);
}

// Checks the two questions game code can put to the event system: which nodes lie at a point, and
// whether a given pointer is over the UI.
TEST_F(ClickRoutingTest, ThePointerIsOverTheUiWhereACatchingNodeLiesTopmostFirst) {
  Load(Menu());
  // The point is inside both Cover and Covered. The menu root covers it too but has no image, so
  // it is not among the hits.
  const auto hits = engine::EventSystem::RaycastAll({550, 120});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->name(), "Cover");
  EXPECT_EQ(hits[1]->name(), "Covered");

  input.events().MouseButton(Button::Left, true, 450, 720 - 450);  // the ghost image only
  // The touch has device id 7, yet the test asks for it as pointer 1, so callers must not pass the
  // device's own number. It lies on Open and counts as over the UI, while the mouse, pointer 0, is
  // on an image that catches nothing.
  input.events().DeviceTouch(7, engine::MouseTouchMapper::TouchAction::Down, 150, 720 - 120);
  engine.Tick();
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(0));
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(1));
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject(5)) << "no such finger";
}

TEST_F(ClickRoutingTest, SceneDataNamingAnUnknownOperationIsALoadErrorNamingFileAndNode) {
  struct Case {
    json call;
    const char* error;
  };
  // Four ways for a bound call to fail at load: an operation the component lacks, a component type
  // that does not exist, text where Pick takes an int, and no component named at all.
  const std::vector<Case> cases = {
      {{{"$ref", "Logic"}, {"component", "ClickTarget"}, {"call", "Close"}},
       "ClickTarget has no operation 'Close'"},
      {{{"$ref", "Logic"}, {"component", "NoSuchType"}, {"call", "Open"}}, "no component type 'NoSuchType'"},
      {{{"$ref", "Logic"}, {"component", "ClickTarget"}, {"call", "Pick"}, {"arg", "three"}},
       "expected a whole number"},
      {{{"$ref", "Logic"}, {"call", "Open"}}, "names its \"component\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Created afresh for each case and before the load, so that an error from an earlier case
    // cannot satisfy the checks below.
    engine::LogCapture log;
    json menu = Menu();
    // This path leads to the Button of Open: first root, first child, and the component after its
    // picture. The whole list of calls is replaced by the faulty one, leaving the rest of the menu
    // valid.
    menu["objects"][0]["children"][0]["components"][1]["fields"]["onClick"] = json::array({c.call});
    Load(menu);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "menu.json")) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Menu/Open' Button.onClick")) << log.Text();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << log.Text();
  }
}

TEST_F(ClickRoutingTest, RectanglesFollowAnchorsPivotAndTheScreenScale) {
  struct Case {
    const char* what;
    int width, height;
    engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    engine::Rect expected;
  };
  // The expected rectangles are x, y, width and height in screen pixels. Centred: the anchor is at
  // (640, 360), less half the size gives (540, 310). Top-right: 1280 - 10 - 100 = 1170 and 720 -
  // 20 - 50 = 650. Stretched: a negative size is a margin, so the width is 1280 - 40 = 1240, and
  // centring leaves 20 at the left. The last case has a scale of 2, which turns offset 10 into 20
  // and width 100 into 200.
  const std::vector<Case> cases = {
      {"centred point anchor",
       1280,
       720,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {540, 310, 200, 100}},
      {"top-right corner, pivot top-right, moved in",
       1280,
       720,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {1170, 650, 100, 50}},
      {"stretched across the bottom with margins",
       1280,
       720,
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 10},
       {-40, 60},
       {20, 10, 1240, 60}},
      {"twice the reference screen doubles sizes and offsets",
       2560,
       1440,
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 10},
       {100, 50},
       {20, 20, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scale follows from the screen size, so it is set before the case builds its canvas and
    // node.
    input.SetScreenSize(c.width, c.height);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* node = GameObject::Create("Node");
    node->transform()->SetParent(canvas->transform(), false);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.position;
    rect->sizeDelta = c.size;
    EXPECT_EQ(rect->rect(), c.expected);
    // Moving the pivot to a screen point moves the node there.
    rect->SetPosition({300, 200, 0});
    // The position is that of the pivot in screen pixels, so the same point must come back
    // whatever the pivot, anchors or scale of the case.
    EXPECT_FLOAT_EQ(rect->position().x, 300);
    EXPECT_FLOAT_EQ(rect->position().y, 200);
  }
}

TEST_F(ClickRoutingTest, TheShownTreeBecomesTheRenderersCallsInDrawingOrder) {
  Load(Menu());
  // The recorder stands at the end of the chain: the canvas renderer draws through the frame
  // renderer, which passes the calls to the recorder, and one tick makes it all happen.
  engine::RecordingRenderer recording;
  engine::FrameRenderer frames(engine, recording);
  engine::CanvasRenderer canvases(frames);
  engine.Tick();
  const auto images = recording.LinesStartingWith("image");
  // Seven boxes have images and Hidden is left out. Ghost still counts, since refusing presses
  // does not stop an image from being drawn.
  ASSERT_EQ(images.size(), 6u) << "the inactive panel's image is not drawn";
  EXPECT_EQ(images[0], "image 100 100 200 50 #ffffffff");
  EXPECT_EQ(images[2], "image 500 0 300 300 #20202080") << "the cover after what it covers";
  const auto texts = recording.LinesStartingWith("text");
  ASSERT_EQ(texts.size(), 1u);
  // "Open" at 24 px estimated 48 px wide, centred in the 200 x 50 button: top-left corner (176, 137).
  EXPECT_EQ(texts[0], "text 176 137 size=24 #323232ff \"Open\"");

  // The second argument adds the rect of each node to the dump. Two spaces of indent mark Open as
  // a direct child of the root.
  const std::string dump = engine::UiDump::Write(Node(""), true);
  EXPECT_NE(dump.find("  Open fill=1 button rect=100,100,200,50\n"), std::string::npos) << dump;
}

// Starting at entry 1 of three, the clicks give 2, then wrap to 0, then 1. That brings the choice
// back to NORMAL, which is the text the drawing check at the end looks for.
TEST_F(ClickRoutingTest, ADropdownShowsItsChoiceAndAClickStepsToTheNextEntry) {
  json root = {
      {"name", "Menu"},
      {"components", {{{"type", "Canvas"}}}},
      {"children",
       {Box("Level", 100, 100, 240, 40,
            {Picture(),
             {{"type", "Dropdown"}, {"fields", {{"options", {"EASY", "NORMAL", "HARD"}}, {"value", 1}}}}})}}};
  Load({{"objects", {root, {{"name", "Logic"}, {"components", {{{"type", "ClickTarget"}}}}}}}});
  auto* level = Node("Level")->GetComponent<engine::Dropdown>();
  std::vector<int> heard;
  level->onValueChanged.Subscribe([&](int value) { heard.push_back(value); });
  for (int i = 0; i < 3; ++i) Press({150, 120}, {150, 120});
  EXPECT_EQ(heard, (std::vector<int>{2, 0, 1})) << "after the last entry the first";
  // The press is the same as before, so an unchanged count of three shows that a dropdown which is
  // not interactable ignores it.
  level->interactable = false;
  Press({150, 120}, {150, 120});
  EXPECT_EQ(heard.size(), 3u);

  engine::RecordingRenderer recording;
  engine::FrameRenderer frames(engine, recording);
  engine::CanvasRenderer canvases(frames);
  engine.Tick();
  const auto texts = recording.LinesStartingWith("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("\"NORMAL\""), std::string::npos) << texts[0];
}

// Parsing gives lines, each a list of runs of equal style. A tag that is unknown or has no match
// still disappears from the text but leaves the style as it was.
TEST(RichTextMarkupTest, ColourBoldAndSizeTagsMakeRunsOthersAreDropped) {
  engine::TextStyle base;
  base.size = 20;
  base.color = engine::Color::black();
  // The sample nests a size inside a colour, so K takes both. It also holds an italic tag, which
  // has no effect, a closing bold with nothing open, and a colour that cannot be read, after which
  // x keeps the base black. The line break ends the first line and is not part of any run.
  const auto lines = engine::RichTextMarkup::Parse(
      "<b>Gold</b>: <color=#ffcc00>12 "
      "<size=30>K</size></color><i>!</i>\r\n<color=red>low</color></b><color=nope>x",
      base, true);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> runs;
  // Flattens both lines into strings of the form text|size|b|colour, with nothing between the bars
  // when the run is not bold.
  for (const auto& line : lines)
    for (const auto& run : line)
      runs.push_back(run.text + "|" + std::to_string(static_cast<int>(run.style.size)) +
                     (run.style.bold ? "|b|" : "||") + run.style.color.ToHex());
  EXPECT_EQ(runs, (std::vector<std::string>{"Gold|20|b|#000000ff", ": |20||#000000ff", "12 |20||#ffcc00ff",
                                            "K|30||#ffcc00ff", "!|20||#000000ff", "low|20||#ff0000ff",
                                            "x|20||#000000ff"}));
  // A lone "<" that starts no tag is text and must survive the stripping.
  EXPECT_EQ(engine::RichTextMarkup::Strip("<b>a</b><color=#fff>b</color> < c"), "ab < c");
  // A plain label shows its tags as written.
  EXPECT_EQ(engine::RichTextMarkup::Parse("<b>a</b>", base, false).at(0).at(0).text, "<b>a</b>");
}

}  // namespace

namespace {

// A slider 200 pixels wide from x = 100: the press sets the value under the finger, the value follows
// the finger beyond the bar's end (clamped), and each change runs the bound operation with the value.
TEST_F(ClickRoutingTest, ASliderFollowsTheFingerThatPressedItAndPassesItsValueOn) {
  // There is no "arg" here, because the slider supplies its own value to the call.
  json turn = {{"$ref", "Logic"}, {"component", "ClickTarget"}, {"call", "Turn"}};
  json root = {{"name", "Menu"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {Box("Rotation", 100, 300, 200, 20,
                     {Picture(), {{"type", "Slider"}, {"fields", {{"onValueChangedCalls", {turn}}}}}})}}};
  Load({{"objects", {root, {{"name", "Logic"}, {"components", {{{"type", "ClickTarget"}}}}}}}});
  auto* slider = Node("Rotation")->GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  // The press is at x 150, so the value is (150 - 100) / 200 = 0.25. Moving to 250 gives 0.75, and
  // 450 would give 1.75, which is clamped to 1. The moves go to y 400, well above the bar's 300 to
  // 320, and still count since the press began on it. The release at the last point changes
  // nothing and adds no fourth call.
  input.events().MouseButton(Button::Left, true, 150, 720 - 310);
  engine.Tick();
  input.events().MouseMotion(250, 720 - 400);
  engine.Tick();
  input.events().MouseMotion(450, 720 - 400);
  engine.Tick();
  input.events().MouseButton(Button::Left, false, 450, 720 - 400);
  engine.Tick();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Turn 0.250000", "Turn 0.750000", "Turn 1.000000"}));

  // A press beside the bar moves nothing.
  input.events().MouseButton(Button::Left, true, 90, 720 - 310);
  engine.Tick();
  input.events().MouseButton(Button::Left, false, 90, 720 - 310);
  engine.Tick();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
}

// A toggle bound in scene data: each tap runs the operation with the new state, a change from code
// that tells its listeners runs it too, and a silent one does not.
TEST_F(ClickRoutingTest, AToggleRunsItsBoundOperationWithItsNewStateUnlessSetSilently) {
  json root = {{"name", "Menu"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {Box("DayNight", 100, 300, 200, 40,
                     {Picture(), {{"type", "Toggle"}, {"fields", {{"onValueChangedCalls", {Call("Switch")}}}}}})}}};
  Load({{"objects", {root, {{"name", "Logic"}, {"components", {{{"type", "ClickTarget"}}}}}}}});
  auto* toggle = Node("DayNight")->GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  // Two taps give on and off, and SetIsOn(true) gives the second on. After the silent change the
  // toggle is already off, so SetIsOn(false) changes nothing and runs nothing. That is why three
  // calls are heard and not four.
  Press({150, 320}, {150, 320});
  Press({150, 320}, {150, 320});
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Switch on", "Switch off", "Switch on"}));
  EXPECT_FALSE(toggle->isOn);
}

// A list of six rows of 50 in a window 120 high: only the rows wholly inside the window are drawn and take
// presses; a finger dragged up over the window (on a row or in a gap) scrolls the list, clicking no row,
// never past its ends; a short press still clicks the row under it.
TEST_F(ClickRoutingTest, AScrollingListShowsAndClicksOnlyTheRowsInItsWindow) {
  // Rows hang from the top edge of the content: their anchor is at its top left and their pivot at
  // their own bottom left. Row i therefore has its bottom at -50 * (i + 1), so Row0 fills the
  // first 50 pixels below the edge and Row5 ends at -300.
  json rows = json::array();
  for (int i = 0; i < 6; ++i) {
    json row = Box("Row", 0, -50.0f * (i + 1), 200, 50, {Picture(), Calls({Call("Pick", i)})});
    row["name"] = "Row" + std::to_string(i);
    row["components"].back()["fields"]["anchorMin"] = {0, 1};
    row["components"].back()["fields"]["anchorMax"] = {0, 1};
    rows.push_back(row);
  }
  // The content is given no height of its own, so the scrolling range has to come from the rows.
  // Its pivot at the top keeps the first row against the top of the window.
  json content = Box("Content", 0, 0, 200, 0, {}, rows);
  content["components"].back()["fields"]["anchorMin"] = {0, 1};
  content["components"].back()["fields"]["anchorMax"] = {1, 1};
  content["components"].back()["fields"]["pivot"] = {0, 1};
  json window = Box("Viewport", 100, 300, 200, 120, {{{"type", "ScrollRect"}}}, {content});
  const json canvas = {{"type", "Canvas"}}, target = {{"type", "ClickTarget"}};
  // The list lies on a panel that catches presses in the list's gaps.
  const json panel = Box("Panel", 0, 0, 1280, 720, {Picture()}, json::array({window}));
  const json menu = {{"name", "Menu"}, {"components", json::array({canvas})}, {"children", json::array({panel})}};
  const json logic = {{"name", "Logic"}, {"components", json::array({target})}};
  Load({{"objects", json::array({menu, logic})}});
  // Walks the nodes as they are shown at the moment of the call and keeps those whose name begins
  // with "Row", so the panel and the window do not appear in the result.
  const auto shown = [] {
    std::vector<std::string> names;
    engine::CanvasWalk::ForEachShown([&](GameObject& node, const engine::Rect&) {
      if (node.name().rfind("Row", 0) == 0) names.push_back(node.name());
    });
    return names;
  };
  auto* list = Node("Panel/Viewport")->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  // The window spans y 300 to 420. Row0 takes 370 to 420 and Row1 320 to 370, but Row2 would reach
  // down to 270. The range to scroll is the six rows less the window: 300 - 120 = 180.
  EXPECT_EQ(shown(), (std::vector<std::string>{"Row0", "Row1"})) << "the third row is cut by the window";
  EXPECT_FLOAT_EQ(list->MaxOffset(), 180.0f);

  // Up by 50 from the first row: the list moves with the finger, no row is clicked.
  input.events().MouseButton(Button::Left, true, 150, 720 - 390);
  engine.Tick();
  // The finger goes from 390 to 440 in steps, ending above the window's top, and the full 50
  // pixels count. Row0 is now at 420 to 470, out of the window, and Row1 has taken its place.
  for (float y : {400.0f, 420.0f, 440.0f}) {
    input.events().MouseMotion(150, 720 - y);
    engine.Tick();
  }
  input.events().MouseButton(Button::Left, false, 150, 720 - 440);
  engine.Tick();
  EXPECT_TRUE(Heard().empty());
  EXPECT_FLOAT_EQ(list->offset, 50.0f);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Row1", "Row2"}));
  // A short press clicks the row under it, and a row outside the window takes none.
  Press({150, 390}, {152, 388});
  Press({150, 200}, {150, 200});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Pick 1"}));

  // A drag that starts in the window below the last shown row, on the panel, scrolls too.
  input.events().MouseButton(Button::Left, true, 150, 720 - 310);
  engine.Tick();
  for (float y : {320.0f, 340.0f}) {
    input.events().MouseMotion(150, 720 - y);
    engine.Tick();
  }
  input.events().MouseButton(Button::Left, false, 150, 720 - 340);
  engine.Tick();
  EXPECT_FLOAT_EQ(list->offset, 80.0f);

  // The request goes far beyond the end and stops at 180. Row5 then sits exactly on the window's
  // lower edge at 300, and Row3, at 400 to 450, is cut by the upper one.
  list->Scroll(1000.0f);
  EXPECT_FLOAT_EQ(list->offset, 180.0f);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Row4", "Row5"}));
  list->ResetToTop();
  EXPECT_FLOAT_EQ(list->offset, 0.0f);
}

}  // namespace
