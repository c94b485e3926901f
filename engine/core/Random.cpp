/*
 * Draws numbers from the current engine's generator, which starts from a random seed until
 * InitState replaces it. Every Range or value call that draws advances the one shared sequence.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/RandomState.h"

namespace engine {

RandomState::RandomState() { Seed(std::random_device{}()); }

void RandomState::Seed(std::uint32_t seed) {
  // Spread the seed over the four words (a Knuth-style LCG), so nearby seeds give unrelated runs.
  std::uint32_t x = seed;
  for (auto& word : s_) {
    x = 1812433253u * (x ^ (x >> 30)) + 1u;
    word = x;
  }
  // An all-zero state would make Next return 0 forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomState::Next() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float RandomState::NextInclusive01() {
  // 2^23 + 1 evenly spaced values from 0 to 1, both included.
  constexpr std::uint32_t kSteps = 1u << 23;
  // The remainder runs from 0 to 8388608, so 4194304 gives 0.5 and the top value exactly 1.
  const std::uint32_t r = Next() % (kSteps + 1);
  return static_cast<float>(r) / static_cast<float>(kSteps);
}

void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

// An empty range returns without drawing. Range(3, 7) has span 4, so a draw of 10 gives 3 + 2 = 5.
int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // 64 bits, because the span of two ints can exceed the int range.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Engine::Current().random().Next() % span));
}

float Random::Range(float min, float maxInclusive) {
  const float t = Engine::Current().random().NextInclusive01();
  // Returned directly, since the formula below could round to a neighbour of the upper end.
  if (t >= 1.0f) return maxInclusive;
  return min + (maxInclusive - min) * t;
}

float Random::value() { return Engine::Current().random().NextInclusive01(); }

}  // namespace engine
