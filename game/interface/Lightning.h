#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A lightning strike handed out by the weather's pool: its bolt shows for 0.3 s with the thunder's
// sound, then the strike goes back to its pool. It hurts nothing.
class Lightning : public engine::Component {
 public:
  float boltSeconds = 0.3f;
  std::string thunder = "Sounds/Thunder";

  void OnEnable() override;

 private:
  engine::Routine Strike();
};
