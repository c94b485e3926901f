#pragma once

#include "engine/core/WaitForSeconds.h"

// The shared wait periods every timed routine of the game pauses on (game time). Each is one
// stateless wait value, so any number of routines can wait on the same one at once.
struct DelayController {
  static constexpr engine::WaitForSeconds WaitPoint1s{0.1};
  static constexpr engine::WaitForSeconds WaitPoint2s{0.2};
  static constexpr engine::WaitForSeconds WaitPoint3s{0.3};
  static constexpr engine::WaitForSeconds WaitPoint4s{0.4};
  static constexpr engine::WaitForSeconds WaitHalSecond{0.5};
  static constexpr engine::WaitForSeconds WaitOneSecond{1.0};
  static constexpr engine::WaitForSeconds WaitOnePointFiveSeconds{1.5};
  static constexpr engine::WaitForSeconds WaitTwoSeconds{2.0};
  static constexpr engine::WaitForSeconds WaitThreeSeconds{3.0};
  static constexpr engine::WaitForSeconds WaitFourSeconds{4.0};
  static constexpr engine::WaitForSeconds WaitFiveSeconds{5.0};
  static constexpr engine::WaitForSeconds WaitSixSeconds{6.0};
  static constexpr engine::WaitForSeconds WaitTenSeconds{10.0};
  static constexpr engine::WaitForSeconds WaitFifteenSeconds{15.0};
  static constexpr engine::WaitForSeconds WaitThirtySeconds{30.0};
  static constexpr engine::WaitForSeconds WaitFortySeconds{40.0};
  static constexpr engine::WaitForSeconds Wait1Minute{60.0};
  static constexpr engine::WaitForSeconds Wait1Minute10Seconds{70.0};

  // One fixed physics step, as long as the step was when the wait periods were first used.
  static const engine::WaitForSeconds& WaitFixedDeltaTime();
};
