/*
 * Answers screen size queries from the current input system's state, or with 1280 x 720 when there
 * is none.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputSystem.h"

namespace engine {

int Screen::width() {
  const InputSystem* system = InputSystem::CurrentOrNull();
  return system ? system->state().screenWidth() : 1280;
}

int Screen::height() {
  const InputSystem* system = InputSystem::CurrentOrNull();
  return system ? system->state().screenHeight() : 720;
}

}  // namespace engine
