/*
 * Ties the input state and the mapper to the engine's frame through a hook, and registers itself
 * as the one current input system. A second one can be made only after the first is destroyed.
 */
#include "engine/input/InputSystem.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
InputSystem* current = nullptr;
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  if (current) throw std::logic_error("an input system already exists; destroy it before making another");
  current = this;
  hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

InputSystem::~InputSystem() {
  // Once another engine or none is current, `engine_` may refer to a destroyed object, so it is
  // left alone.
  if (Engine::CurrentOrNull() == &engine_) engine_.RemoveFrameHook(hook_);
  current = nullptr;
}

InputSystem* InputSystem::CurrentOrNull() { return current; }

InputSystem& InputSystem::Current() {
  if (!current) throw std::logic_error("there is no input system: create an engine::InputSystem first");
  return *current;
}

void InputSystem::BeginFrame() {
  if (feeders_.subscriberCount() > 0) feeders_.Invoke();
  // Steps before the state empties its queue, so pinch moves land in this same frame.
  mapper_.Step();
  state_.BeginFrame();
  if (frameRead_.subscriberCount() > 0) frameRead_.Invoke();
}

void InputSystem::SetScreenSize(int width, int height) {
  state_.SetScreenSize(width, height);
  // Read back from the state, which raises sizes below 1 to 1, so both agree.
  Screen::SetResolution(state_.screenWidth(), state_.screenHeight());
}

}  // namespace engine
