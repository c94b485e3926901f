#pragma once

namespace engine {

// The curves a tween step may follow between its start and its target.
enum class Ease {
  Linear,
  InQuadratic,
  OutQuadratic,
  InOutQuadratic,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InCircular,
  OutCircular,
  InOutCircular,
  OutBack,
  OutBounce,
};

}  // namespace engine
