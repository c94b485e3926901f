#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The mount button's picture, put right each time the button shows: its sprite swapper's second sprite
// while the selected citizen rides, its first otherwise.
class CheckRightMountSprite : public engine::Component {
 public:
  engine::Ref<engine::Image> ChangingImage;

  void OnEnable() override;
};
