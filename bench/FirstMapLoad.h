#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/EventManager.h"

// Opens the first map on the slot the preferences name and ticks until its saved citizens are all in
// ("FinishLoadingCitizens"), then three frames more so their first steps have run. False if they never
// came within `maxFrames`.
// `afterEachFrame`, when given, runs after every frame of the loading (a benchmark times the frames).
inline bool LoadFirstMapUntilCitizensAreIn(engine::Engine& engine, int maxFrames = 4000,
                                           const std::function<void()>& afterEachFrame = {}) {
  bool finished = false;
  const EventManager::Listener listener = EventManager::MakeListener([&finished] { finished = true; });
  engine::SceneManager::LoadScene(1);
  engine.Tick();
  EventManager::StartListening("FinishLoadingCitizens", listener);
  for (int frame = 0; frame < maxFrames && !finished; ++frame) {
    engine.Tick();
    if (afterEachFrame) afterEachFrame();
  }
  EventManager::StopListening("FinishLoadingCitizens", listener);
  engine.RunFrames(3);
  return finished;
}
