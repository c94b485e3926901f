#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

// Plays an input script into the input system, at the start of each frame, the same in a window and
// headless: what a command presses goes through the mouse-to-touch mapping a real mouse uses. A
// command whose path names no shown node ends the run with exit code 2, naming its line.
class ScriptedInput {
 public:
  ScriptedInput(engine::InputSystem& input, engine::InputScript script);
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // 0, or 2 once a command failed.
  int exitCode() const { return exitCode_; }

  // The node a script path names: "Canvas/A/B" (the first segment a canvas), or "**/NAME", the one
  // shown node of that name in any canvas. nullptr with `error` set when there is none (or, for
  // "**/", more than one).
  static engine::GameObject* Resolve(const std::string& path, std::string& error);

 private:
  // A press held for a while: a tap or click (no time), a drag, a right drag.
  struct Gesture {
    bool right = false;
    double start = 0.0;
    double seconds = 0.0;
    engine::Vector2 from, to;
    bool pressed = false;
    // World points projected each frame (tap-world, drag-world).
    bool world = false;
  };

  void Feed();
  void Run(const engine::InputScript::Command& command);
  void Fail(const engine::InputScript::Command& command, const std::string& message);
  // False once the gesture is over.
  bool StepGesture(Gesture& gesture, double now);
  void Press(bool right, bool down, engine::Vector2 at);
  void Move(engine::Vector2 at);
  std::optional<engine::Vector2> Ground(engine::Vector2 xz, const engine::InputScript::Command& command);
  // The screen point where a tap's first hit is the first shown world object of that name (a copy's
  // "(Clone)" left out); none, and the run stopped, when there is no such object or point.
  std::optional<engine::Vector2> ObjectOnScreen(const std::string& name, const engine::InputScript::Command& command);
  void DumpUi(const std::string& file);

  engine::InputSystem& input_;
  engine::InputScript script_;
  std::size_t next_ = 0;
  engine::EventToken feeder_ = 0;
  std::deque<Gesture> gestures_;
  std::deque<engine::KeyCode> keysToRelease_;
  int exitCode_ = 0;
};
