#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Light.h"

// A lightning strike handed out by the weather's pool: its bolt glows for 0.3 s with the thunder's
// sound, its flash (a point light) lights the ground about it for the first 0.15 s, then the strike goes
// back to its pool. It hurts nothing.
class Lightning : public engine::Component {
 public:
  float boltSeconds = 0.3f;
  float flashSeconds = 0.15f;
  engine::Ref<engine::Light> flash;
  std::string thunder = "Sounds/Thunder";

  void OnEnable() override;

 private:
  engine::Routine Strike();
};
