/*
 * Read access to the current engine's clocks, plus a setter for the fixed step. Only time and
 * delta time switch to the fixed clock inside a fixed step; the other getters return the same
 * field in either phase.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TimeState.h"

namespace engine {

namespace {
TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }

// Prefer this over time() in long sessions: past 131072 seconds neighbouring floats are 1/64 s
// apart, coarser than a 60 Hz frame's precision needs.
double Time::timeAsDouble() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedTime : t.time;
}

float Time::deltaTime() {
  const TimeState& t = State();
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}

float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return State().unscaledTime; }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }

void Time::SetFixedDeltaTime(float seconds) {
  // Zero and negative steps are refused and the previous step stays in force.
  if (seconds <= 0.0f) {
    Log::Error("Time.fixedDeltaTime must be positive (asked for {})", seconds);
    return;
  }
  State().fixedDeltaTime = seconds;
}

float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
