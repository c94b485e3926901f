#pragma once

#include <cstdint>

namespace engine {

// The state behind engine::Random: a xorshift128 generator, one per engine.
class RandomState {
 public:
  RandomState();
  void Seed(std::uint32_t seed);
  std::uint32_t Next();
  // [0, 1] with both ends reachable.
  float NextInclusive01();

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
