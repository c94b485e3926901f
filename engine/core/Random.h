#pragma once

#include <cstdint>

namespace engine {

// The game's one random source. Seed it (InitState, the --seed option) for a repeatable run.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // A whole number in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A real number in [min, maxInclusive], both ends included.
  static float Range(float min, float maxInclusive);
  // A real number in [0, 1], both ends included.
  static float value();
};

}  // namespace engine
