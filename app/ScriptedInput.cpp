/*
 * Turns timed script commands into mouse, wheel and key events. The input system calls Feed
 * through a registered feeder; Feed lets go of last frame's keys, moves the gesture under way one
 * step, then runs the commands that have come due. Pointer commands work out their screen points
 * and queue a gesture, which is pressed at once and released in a later frame, while the others
 * act immediately. A command that fails sets the exit code, which keeps Feed from running further
 * ones.
 */
#include "app/ScriptedInput.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiPath.h"

using engine::InputScript;
using engine::Vector2;
using Button = engine::MouseTouchMapper::Button;

ScriptedInput::ScriptedInput(engine::InputSystem& input, InputScript script)
    : input_(input), script_(std::move(script)) {
  // The feeder captures `this`, so it must be removed before the object goes; copying is deleted
  // for the same reason.
  feeder_ = input_.AddFeeder([this] { Feed(); });
}

ScriptedInput::~ScriptedInput() {
  // Only the address is compared, so an input system that is no longer current is not touched.
  if (engine::InputSystem::CurrentOrNull() == &input_) input_.RemoveFeeder(feeder_);
}

engine::GameObject* ScriptedInput::Resolve(const std::string& path, std::string& error) {
  if (path.starts_with("**/")) {
    const std::string name = path.substr(3);
    std::vector<engine::GameObject*> found;
    engine::CanvasWalk::ForEachShown([&](engine::GameObject& node, const engine::Rect&) {
      if (node.name() == name) found.push_back(&node);
    });
    if (found.size() == 1) return found.front();
    error = found.empty() ? "no shown node is named \"" + name + "\""
                          : std::to_string(found.size()) + " shown nodes are named \"" + name + "\"";
    return nullptr;
  }
  // A path without a slash is the canvas name alone: `find` gives npos, `substr` takes the whole
  // string, and an empty rest is looked up below the canvas.
  const auto slash = path.find('/');
  const std::string canvasName = path.substr(0, slash);
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
    if (canvas->gameObject()->name() != canvasName) continue;
    engine::GameObject* node =
        engine::UiPath::Find(canvas->gameObject(), slash == std::string::npos ? "" : path.substr(slash + 1));
    // Root canvases can share a name, so a missing or inactive node in one does not end the
    // search.
    if (node && node->activeInHierarchy()) return node;
  }
  error = "no shown node at \"" + path + "\"";
  return nullptr;
}

// Quit only asks for the end of the run, so it is the exit code that stops Feed's loop from
// running the next command in the same frame. Callers must still return after this.
void ScriptedInput::Fail(const InputScript::Command& command, const std::string& message) {
  engine::Log::Error("{} line {}: {}", script_.file, command.line, message);
  exitCode_ = 2;
  engine::Application::Quit();
}

// Points in this class count y from the bottom of the screen, while the mouse events count it from
// the top: on a screen 720 high, y 100 is sent as 620.
void ScriptedInput::Press(bool right, bool down, Vector2 at) {
  const float height = static_cast<float>(input_.state().screenHeight());
  input_.events().MouseButton(right ? Button::Right : Button::Left, down, at.x, height - at.y);
}

void ScriptedInput::Move(Vector2 at) {
  const float height = static_cast<float>(input_.state().screenHeight());
  input_.events().MouseMotion(at.x, height - at.y);
}

// The `y` of `xz` holds the world z, so {12, 30} asks for the ground at x 12, z 30. The result is
// a screen point with y from the bottom, as Press and Move expect.
std::optional<Vector2> ScriptedInput::Ground(Vector2 xz, const InputScript::Command& command) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    Fail(command, "there is no game camera to see the ground through");
    return std::nullopt;
  }
  // The ground's height where a ray from high above meets it; the sea level where nothing is hit.
  engine::Vector3 point{xz.x, 0.0f, xz.y};
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(engine::Vector3{xz.x, 1000.0f, xz.y}, engine::Vector3{0.0f, -1.0f, 0.0f}, hit))
    point = hit.point;
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  // `z` is the depth in front of the camera. A point behind it still projects to some x and y, but
  // a press there would land on something unrelated.
  if (screen.z <= 0.0f) {
    Fail(command, "the ground point is behind the game camera");
    return std::nullopt;
  }
  return Vector2{screen.x, screen.y};
}

namespace {
// The longer suffix is tried first: "Knight (Clone)" also ends in "(Clone)", and cutting only that
// would leave a space at the end. One suffix is removed at most.
std::string WithoutClone(std::string name) {
  for (const std::string_view suffix : {" (Clone)", "(Clone)"})
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return name.substr(0, name.size() - suffix.size());
  return name;
}
// `object` or the first of its parents named `name`.
engine::GameObject* NamedAbove(engine::GameObject* object, const std::string& name) {
  for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (WithoutClone(t->gameObject()->name()) == name) return t->gameObject();
  return nullptr;
}
}  // namespace

// Works in two stages: pick the object by name, then try points on it until one passes the same
// tests a real tap would meet. Each way out without a point has called Fail, so the caller only
// has to return.
std::optional<Vector2> ScriptedInput::ObjectOnScreen(const std::string& name, const InputScript::Command& command) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    Fail(command, "there is no game camera to see \"" + name + "\" through");
    return std::nullopt;
  }
  engine::GameObject* target = nullptr;
  // The search goes through colliders because a tap needs one to hit, and the name may sit on a
  // parent of the collider's object. The first active match is kept for all the tries below, even
  // if others share its name.
  for (engine::Collider* collider : engine::Object::FindObjectsOfType<engine::Collider>())
    if (engine::GameObject* named = NamedAbove(collider->gameObject(), name); named && named->activeInHierarchy()) {
      target = named;
      break;
    }
  if (!target) {
    Fail(command, "no shown world object is named \"" + name + "\"");
    return std::nullopt;
  }
  // A player taps where the figure shows: a point of it that no interface node covers (a tap there would
  // press the interface instead) and where nothing stands in front of it. Its middle first, then higher
  // and lower, then to the sides.
  const engine::Vector3 base = target->transform()->position();
  bool covered = false;
  // Up to 30 points are tried, 3 sides by 10 heights, with all heights at one side before the
  // next. Sides run along the camera's right, so -0.25 is left on screen whichever way the camera
  // faces; heights run along the world's y from the object's position.
  for (const float side : {0.0f, -0.25f, 0.25f})
    for (const float height : {1.0f, 0.5f, 1.5f, 0.0f, 2.0f, 0.25f, 0.75f, 1.25f, 1.75f, 2.5f}) {
      const engine::Vector3 screen =
          camera->WorldToScreenPoint(base + camera->transform()->right() * side + engine::Vector3{0.0f, height, 0.0f});
      if (screen.z <= 0.0f) continue;
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) continue;
      // Comparing with `target`, not just the name, rejects a point where another object of the
      // same name stands in front.
      if (!hit.collider || NamedAbove(hit.collider->gameObject(), name) != target) continue;
      // Tested after the world ray, so `covered` means that some point was in plain view but for
      // the interface; it picks the message below.
      if (!engine::EventSystem::RaycastAll({screen.x, screen.y}).empty()) {
        covered = true;
        continue;
      }
      return Vector2{screen.x, screen.y};
    }
  Fail(command, covered ? "\"" + name + "\" is under the interface"
                        : "\"" + name + "\" is out of sight or behind something");
  return std::nullopt;
}

void ScriptedInput::DumpUi(const std::string& file) {
  std::vector<engine::GameObject*> roots;
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) roots.push_back(canvas->gameObject());
  const std::string text = engine::UiDump::Write(roots, true);
  const std::filesystem::path target(file);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      engine::Log::Error("dump-ui: {} could not be written", file);
      return;
    }
  }
  // Writing beside the target and then renaming keeps a reader that waits for `file` from opening
  // it half written. The block above closes the stream before the rename.
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error)
    engine::Log::Error("dump-ui: {} could not be written: {}", file, error.message());
  else
    engine::Log::Info("dump-ui: the UI tree is in {}", file);
}

// Numbers and key names are used as they stand, so a command must arrive with all that its name
// calls for. A name that matches no branch is logged and does nothing else.
void ScriptedInput::Run(const InputScript::Command& command) {
  const auto& n = command.numbers;
  const double now = engine::Time::timeAsDouble();
  const std::string& name = command.name;
  engine::Log::Info("script line {}: {}", command.line, name);
  if (name == "click") {
    std::string error;
    engine::GameObject* node = Resolve(command.args.at(0), error);
    if (!node) return Fail(command, error);
    // The centre is taken once, so the press and the release share a point even if the node moves
    // in between.
    const Vector2 centre = engine::RectTransform::ScreenRect(node).center();
    gestures_.push_back({false, now, 0.0, centre, centre});
  } else if (name == "tap") {
    gestures_.push_back({false, now, 0.0, {float(n[0]), float(n[1])}, {float(n[0]), float(n[1])}});
  } else if (name == "drag" || name == "rdrag") {
    // The numbers are from x, from y, to x, to y and the seconds the drag lasts.
    gestures_.push_back({name == "rdrag", now, n[4], {float(n[0]), float(n[1])}, {float(n[2]), float(n[3])}});
  } else if (name == "tap-world" || name == "drag-world") {
    const bool drag = name == "drag-world";
    const auto from = Ground({float(n[0]), float(n[1])}, command);
    const auto to = drag ? Ground({float(n[2]), float(n[3])}, command) : from;
    if (!from || !to) return;
    gestures_.push_back({false, now, drag ? n[4] : 0.0, *from, *to});
  } else if (name == "tap-object") {
    const auto at = ObjectOnScreen(command.args.at(0), command);
    if (!at) return;
    gestures_.push_back({false, now, 0.0, *at, *at});
  } else if (name == "wheel") {
    const float height = static_cast<float>(input_.state().screenHeight());
    input_.events().MouseWheel(float(n[0]), height - float(n[1]), static_cast<int>(n[2]));
  } else if (name == "key") {
    const engine::KeyCode key = *engine::KeyCodeFromName(command.args.at(0));
    input_.events().Key(key, true);
    // The release waits for the next Feed, so the game sees the key held for a frame.
    keysToRelease_.push_back(key);
  } else if (name == "type") {
    std::string error;
    engine::GameObject* node = Resolve(command.args.at(0), error);
    if (!node) return Fail(command, error);
    auto* field = node->GetComponent<engine::InputField>();
    if (!field) return Fail(command, "\"" + command.args.at(0) + "\" has no text field to type into");
    // The text goes straight to the field, without key events or a click to focus it first.
    field->Type(command.args.at(1));
  } else if (name == "dump-ui") {
    DumpUi(command.args.at(0));
  } else if (name == "screenshot") {
    if (engine::FrameRenderer* frames = engine::FrameRenderer::Current())
      frames->renderer().CaptureScreenshot(command.args.at(0));
    else
      engine::Log::Info("screenshot {} skipped: a screenshot needs a window", command.args.at(0));
  } else if (name == "fast-forward") {
    engine::Application::FastForwardUntil(engine::Time::timeAsDouble() + n[0]);
    engine::Log::Info("fast-forward: {:g} s of game time, undrawn", n[0]);
  } else if (name == "quit") {
    engine::Application::Quit();
  }
}

// Each call does one step: press, then moves, then release. A tap has zero seconds, so it is
// pressed in one call and released in the next, never both in the same frame.
bool ScriptedInput::StepGesture(Gesture& gesture, double now) {
  if (!gesture.pressed) {
    Press(gesture.right, true, gesture.from);
    gesture.pressed = true;
    return true;
  }
  const double elapsed = now - gesture.start;
  if (elapsed < gesture.seconds) {
    // A drag of 0.5 s begun at 10.0 has t = 0.25 at 10.125. Zero seconds never reach this
    // division, as `elapsed` is then not below `seconds`.
    const float t = static_cast<float>(elapsed / gesture.seconds);
    Move(gesture.from + (gesture.to - gesture.from) * t);
    return true;
  }
  // Frames seldom fall exactly on the end time, so a last move puts the pointer on `to` before the
  // release.
  Move(gesture.to);
  Press(gesture.right, false, gesture.to);
  return false;
}

// The order matters: keys are released before commands run, or a key pressed in this frame would
// come up at once, and the gesture is stepped first so that a hand freed now can start the next
// one in the same frame.
void ScriptedInput::Feed() {
  while (!keysToRelease_.empty()) {
    input_.events().Key(keysToRelease_.front(), false);
    keysToRelease_.pop_front();
  }
  const double now = engine::Time::timeAsDouble();
  // One gesture at a time, as one hand makes them: the next starts once the last is over.
  if (!gestures_.empty() && !StepGesture(gestures_.front(), now)) gestures_.pop_front();
  // Commands run in script order, and one not yet due holds back those after it. The small
  // tolerance keeps a command at 1.0 from slipping a frame when summed frame times come to just
  // under 1.
  while (exitCode_ == 0 && next_ < script_.commands.size() && script_.commands[next_].at <= now + 1e-6) {
    // Every command that queues a gesture is listed here ("drag" also matches rdrag and
    // drag-world), so the queue holds one at most. With a 2 s drag begun at 1.0, a tap due at 1.5
    // waits until about 3.0, and so does all that follows it; a key or wheel command that comes
    // next does not wait.
    if (!gestures_.empty() &&
        (script_.commands[next_].name == "click" || script_.commands[next_].name == "tap" ||
         script_.commands[next_].name.find("drag") != std::string::npos ||
         script_.commands[next_].name == "tap-world" || script_.commands[next_].name == "tap-object"))
      break;  // waits for the hand to be free
    Run(script_.commands[next_++]);
    // Presses in the frame the command ran, so the gesture's start time is also the time of its
    // press.
    if (!gestures_.empty() && !gestures_.front().pressed) StepGesture(gestures_.front(), now);
  }
}
