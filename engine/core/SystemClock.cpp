/*
 * Serves "now" from the current engine's clock state: a held time wins, otherwise the operating
 * system's clock is read. Only Now() works without an engine; the rest go through
 * Engine::Current().
 */
#include "engine/core/SystemClock.h"

#include "engine/core/Engine.h"
#include "engine/core/SystemClockState.h"

namespace engine {

SystemClock::TimePoint SystemClock::Now() {
  Engine* engine = Engine::CurrentOrNull();
  if (engine && engine->clock().fixed) return *engine->clock().fixed;
  return std::chrono::system_clock::now();
}

void SystemClock::Set(TimePoint now) { Engine::Current().clock().fixed = now; }

void SystemClock::Advance(std::chrono::system_clock::duration by) {
  auto& fixed = Engine::Current().clock().fixed;
  // An unset clock becomes held here: advancing by an hour stops it at the system time plus one
  // hour.
  fixed = (fixed ? *fixed : std::chrono::system_clock::now()) + by;
}

void SystemClock::UseSystemTime() {
  SystemClockState& clock = Engine::Current().clock();
  clock.fixed.reset();
  clock.followsFrames = false;
}

void SystemClock::FollowFrames() {
  SystemClockState& clock = Engine::Current().clock();
  // A time already set is kept as the starting point.
  if (!clock.fixed) clock.fixed = std::chrono::system_clock::now();
  clock.followsFrames = true;
}

bool SystemClock::isSet() { return Engine::Current().clock().fixed.has_value(); }

}  // namespace engine
