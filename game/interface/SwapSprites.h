#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// Swaps its image between two sprites (a button's two states); with `conditions` it follows the
// citizen-order mode when shown, and with `DefaultOnDisable` it goes back to the first when hidden.
class SwapSprites : public engine::Component {
 public:
  std::string DefaultSprite;
  std::string SecondSprite;
  bool DefaultOnDisable = false;
  bool conditions = false;
  bool usingDefaultSprite = true;
  engine::Ref<engine::Image> ImageSwapSprite;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SwapSprite();
  void UseSecondSprite();
};
