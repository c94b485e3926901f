#pragma once

#include <boost/describe.hpp>

#include "engine/core/Vector3.h"

namespace engine {

// A particle setting that is a constant (min == max) or drawn between two constants for each particle.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  // `u` in [0, 1): the system's own seeded draw.
  float At(float u) const { return min + (max - min) * u; }
};
BOOST_DESCRIBE_STRUCT(ParticleRange, (), (min, max))

// The same per axis (a size, a velocity).
struct ParticleRange3 {
  Vector3 min;
  Vector3 max;
  Vector3 At(float ux, float uy, float uz) const {
    return {min.x + (max.x - min.x) * ux, min.y + (max.y - min.y) * uy, min.z + (max.z - min.z) * uz};
  }
};
BOOST_DESCRIBE_STRUCT(ParticleRange3, (), (min, max))

// `count` particles at once, `time` seconds into each turn of the system.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};
BOOST_DESCRIBE_STRUCT(ParticleBurst, (), (time, count))

}  // namespace engine
