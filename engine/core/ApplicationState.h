#pragma once

#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace engine {

// The state behind engine::Application, one per engine.
class ApplicationState {
 public:
  std::optional<std::string> persistentDataPath;
  std::optional<std::string> temporaryCachePath;
  std::optional<SystemLanguage> language;
  int targetFrameRate = -1;
  double fastForwardUntil = -1.0;
  // Set by a test or a run's option; otherwise the machine's routes tell.
  std::optional<NetworkReachability> reachability;
  bool paused = false;
  bool playing = true;
  bool quitting = false;
  bool quitRequested = false;  // asked during a frame: done at its end
  bool quitDone = false;
};

}  // namespace engine
