/*
 * Forwards each static query to the state of the current input system, looked up anew on every
 * call, or to an empty state when there is no system.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputState& State() {
  // Static because touches() returns a reference into the state, which has to outlive the call.
  static const InputState empty;
  const InputSystem* system = InputSystem::CurrentOrNull();
  return system ? system->state() : empty;
}
}  // namespace

int Input::touchCount() { return State().touchCount(); }

Touch Input::GetTouch(int index) {
  const auto& all = State().touches();
  if (index < 0 || index >= static_cast<int>(all.size())) return {};
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches(); }
const Touch* Input::FindTouch(int fingerId) { return State().FindTouch(fingerId); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::pointerPressed() { return State().pointerPressed(); }
Vector2 Input::pointerPosition() { return State().pointerPosition(); }

}  // namespace engine
