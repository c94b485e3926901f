#pragma once

#include <boost/describe.hpp>

#include "engine/core/Component.h"

enum class AnimationType { none = 0, Pulsing = 1, MoveX = 2, MoveY = 3 };
BOOST_DESCRIBE_ENUM(AnimationType, none, Pulsing, MoveX, MoveY)

// An interface element's own animation: Pulsing scales it to 1.3 in 0.6 s with a bounce, over and over
// from its starting scale, while it is shown; the other kinds do nothing.
class UIAnimation : public engine::Component {
 public:
  AnimationType Animation = AnimationType::none;

  void OnEnable() override;
  void OnDisable() override;
};
