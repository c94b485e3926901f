/*
 * Checks how mouse, wheel and touch-screen events become the touches a frame sees. Events go into
 * the mapper in window pixels, its step passes touches to the input state, and beginning the frame
 * makes them readable, with y counted from the bottom. A table of gestures drives those parts by
 * hand; a second test runs the same path through the engine's tick, with keys and a feeder added,
 * and the last one checks key names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/MouseTouchMapper.h"

namespace {

using engine::MouseTouchMapper;
using Button = MouseTouchMapper::Button;
using Action = MouseTouchMapper::TouchAction;

// The frame's touches as "finger phase x,y" joined by "; " (positions from the bottom-left).
std::string Describe(const engine::InputState& state) {
  // Stays empty when the frame has no touches, which is what the "" entries expect. Touches keep
  // the state's order, which need not be by finger number.
  std::string out;
  for (const engine::Touch& t : state.touches()) {
    if (!out.empty()) out += "; ";
    // Whole pixels keep the expected texts free of float digits.
    out += fmt::format("{} {} {},{}", t.fingerId, engine::TouchPhaseName(t.phase), std::lround(t.position.x),
                       std::lround(t.position.y));
  }
  return out;
}

// One step of a gesture. Null events mean that nothing new arrives, so the frame shows what the
// mapper carries on by itself, such as the end of a click or the next move of a pinch.
struct Frame {
  // What the desktop reports before the frame (window pixels from the top-left).
  std::function<void(MouseTouchMapper&)> events;
  std::string touches;
};

// The frames run in order on one mapper, so each text depends on those before it. In a pinch each
// finger moves 6 px a frame: a notch up goes from 540 and 740 to 516 and 764 in four moves, a gap
// of 200 growing to 248. A second notch during the pinch adds four more moves, ending at 492 and
// 788.
struct GestureCase {
  const char* name;
  std::vector<Frame> frames;
};

// A 1280 x 720 screen: window y 700 is screen y 20.
const std::vector<GestureCase> gestureCases = {
    {"a quick click begins in one frame and ends in the next",
     {{[](auto& m) {
         // Press and release both arrive before one step. The release is held back a frame, so the
         // touch is seen to begin before it ends.
         m.MouseButton(Button::Left, true, 100, 100);
         m.MouseButton(Button::Left, false, 100, 100);
       },
       "0 began 100,620"},
      {nullptr, "0 ended 100,620"},
      {nullptr, ""}}},
    {"a left drag moves finger 0, stays put without motion, and ends where released",
     {{[](auto& m) { m.MouseButton(Button::Left, true, 10, 10); }, "0 began 10,710"},
      {[](auto& m) { m.MouseMotion(30, 20); }, "0 moved 30,700"},
      {nullptr, "0 stationary 30,700"},
      {[](auto& m) { m.MouseButton(Button::Left, false, 40, 20); }, "0 ended 40,700"}}},
    {"a right drag is finger 0 under the pointer and finger 1 moving along 120 px right of it",
     {{[](auto& m) { m.MouseButton(Button::Right, true, 100, 700); }, "0 began 100,20; 1 began 220,20"},
      {[](auto& m) { m.MouseMotion(150, 650); }, "0 moved 150,70; 1 moved 270,70"},
      {nullptr, "0 stationary 150,70; 1 stationary 270,70"},
      {[](auto& m) { m.MouseButton(Button::Right, false, 160, 650); }, "0 ended 160,70; 1 ended 280,70"},
      {nullptr, ""}}},
    {"a wheel notch up spreads two fingers about the pointer by 12 px a frame over 4 frames",
     {{[](auto& m) { m.MouseWheel(640, 360, 1); }, "0 began 540,360; 1 began 740,360"},
      {nullptr, "0 moved 534,360; 1 moved 746,360"},
      {nullptr, "0 moved 528,360; 1 moved 752,360"},
      {nullptr, "0 moved 522,360; 1 moved 758,360"},
      {nullptr, "0 moved 516,360; 1 moved 764,360"},
      {nullptr, "0 ended 516,360; 1 ended 764,360"},
      {nullptr, ""}}},
    {"a wheel notch down closes them by the same, ending 200 px apart",
     {{[](auto& m) { m.MouseWheel(640, 100, -1); }, "0 began 516,620; 1 began 764,620"},
      {nullptr, "0 moved 522,620; 1 moved 758,620"},
      {nullptr, "0 moved 528,620; 1 moved 752,620"},
      {nullptr, "0 moved 534,620; 1 moved 746,620"},
      {nullptr, "0 moved 540,620; 1 moved 740,620"},
      {nullptr, "0 ended 540,620; 1 ended 740,620"}}},
    {"a notch during a pinch lengthens it",
     {{[](auto& m) { m.MouseWheel(640, 360, 1); }, "0 began 540,360; 1 began 740,360"},
      {nullptr, "0 moved 534,360; 1 moved 746,360"},
      {[](auto& m) { m.MouseWheel(640, 360, 1); }, "0 moved 528,360; 1 moved 752,360"},
      {nullptr, "0 moved 522,360; 1 moved 758,360"},
      {nullptr, "0 moved 516,360; 1 moved 764,360"},
      {nullptr, "0 moved 510,360; 1 moved 770,360"},
      {nullptr, "0 moved 504,360; 1 moved 776,360"},
      {nullptr, "0 moved 498,360; 1 moved 782,360"},
      {nullptr, "0 moved 492,360; 1 moved 788,360"},
      {nullptr, "0 ended 492,360; 1 ended 788,360"}}},
    {"a press during a pinch ends the pinch, and the press begins the frame after",
     {{[](auto& m) { m.MouseWheel(640, 360, 1); }, "0 began 540,360; 1 began 740,360"},
      {[](auto& m) { m.MouseButton(Button::Left, true, 10, 360); }, "0 ended 540,360; 1 ended 740,360"},
      {nullptr, "0 began 10,360"}}},
    {"a right press while the left button holds finger 0 is ignored, and so is the wheel",
     {{[](auto& m) { m.MouseButton(Button::Left, true, 10, 10); }, "0 began 10,710"},
      {[](auto& m) {
         // Both are dropped, not kept for later: the next frame still shows only the left button's
         // finger, at rest.
         m.MouseButton(Button::Right, true, 50, 50);
         m.MouseWheel(50, 50, 2);
       },
       "0 stationary 10,710"},
      {[](auto& m) { m.MouseButton(Button::Right, false, 50, 50); }, "0 stationary 10,710"}}},
    {"touch-screen fingers map straight through, numbered from the lowest free finger",
     {{[](auto& m) {
         // The device's own ids do not matter. Fingers are numbered as they arrive, so 9001
         // becomes 0 and 77 becomes 1.
         m.DeviceTouch(9001, Action::Down, 100, 100);
         m.DeviceTouch(77, Action::Down, 200, 100);
       },
       "0 began 100,620; 1 began 200,620"},
      {[](auto& m) {
         // Lifting finger 0 does not renumber the other, which stays 1 until it is lifted too.
         m.DeviceTouch(9001, Action::Up, 100, 100);
         m.DeviceTouch(77, Action::Move, 210, 110);
       },
       "0 ended 100,620; 1 moved 210,610"},
      {[](auto& m) {
         // Finger 0 is free again, so the new touch takes it, yet it is listed after the older
         // finger 1. The mouse press in the same frame adds no touch while the screen is being
         // touched.
         m.DeviceTouch(5, Action::Down, 300, 300);
         m.MouseButton(Button::Left, true, 1, 1);
       },
       "1 stationary 210,610; 0 began 300,420"}}},
};

TEST(MouseTouchMapperTest, GesturesBecomeTouchesFrameByFrame) {
  for (const GestureCase& c : gestureCases) {
    SCOPED_TRACE(c.name);
    // A fresh state and mapper for each case, so a finger still held at the end of one does not
    // reach the next.
    engine::InputState state;
    // The height is needed to turn y over: window y 100 becomes 720 - 100 = 620.
    state.SetScreenSize(1280, 720);
    MouseTouchMapper mapper(state);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Calling an empty function would throw, so frames without events skip it.
      if (c.frames[i].events) c.frames[i].events(mapper);
      // The step has to come before the frame begins, or the touches would be read a frame late.
      mapper.Step();
      state.BeginFrame();
      EXPECT_EQ(Describe(state), c.frames[i].touches) << "frame " << i + 1;
    }
  }
}

TEST(MouseTouchMapperTest, TheInputSystemBuildsTheStateAtTheStartOfEveryFrame) {
  engine::Engine engine;
  engine::InputSystem input(engine);
  input.SetScreenSize(800, 600);
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);

  // A script's feeder runs first in the frame, so what it pushes is read the same frame.
  int fed = 0;
  input.AddFeeder([&] {
    // The feeder runs once a tick, so Escape goes down in the second tick and not in the first.
    if (++fed == 2) input.events().Key(engine::KeyCode::Escape, true);
  });
  input.events().MouseButton(Button::Left, true, 400, 100);
  engine.Tick();
  EXPECT_TRUE(engine::Input::pointerPressed());
  EXPECT_EQ(engine::Input::touchCount(), 1);
  // Window y 100 on a screen 600 high is 500 from the bottom.
  EXPECT_FLOAT_EQ(engine::Input::pointerPosition().y, 500.0f);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));

  engine.Tick();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
  // No release was sent, so the key still counts as held, but its press is reported for one frame
  // only.
  engine.Tick();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape)) << "went down in the frame before";
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));

  input.events().MouseButton(Button::Left, false, 400, 100);
  engine.Tick();
  EXPECT_FALSE(engine::Input::pointerPressed());
  // In the frame of the release the touch is still listed, as ended, though the pointer no longer
  // counts as pressed.
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST(MouseTouchMapperTest, KeyNamesReadBackAsTheirKeys) {
  for (const char* name : {"Escape", "Return", "A", "Z", "Alpha0", "Alpha9", "F1", "F12", "UpArrow"}) {
    const auto key = engine::KeyCodeFromName(name);
    // Ends the test at an unknown name, as the key is dereferenced next.
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(engine::KeyCodeName(*key), name);
  }
  // Names must match exactly: "Escape" is a key, its short form is not.
  EXPECT_FALSE(engine::KeyCodeFromName("Esc").has_value());
  EXPECT_FALSE(engine::KeyCodeFromName("None").has_value());
}

}  // namespace
