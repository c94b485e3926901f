#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// What NavMesh.SamplePosition found: the walkable point and its distance from the point asked about.
class NavMeshHit {
 public:
  Vector3 position;
  float distance = 0.0f;
  bool hit = false;
  int mask = 0;
};

}  // namespace engine
