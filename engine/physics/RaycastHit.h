#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// Where a ray met a collider. The collider and its transform are weak handles: they read as empty
// once destroyed.
struct RaycastHit {
  Ref<Collider> collider;
  Ref<Transform> transform;
  Vector3 point;
  // The surface's outward normal at the point, of length 1.
  Vector3 normal;
  // From the ray's origin to the point.
  float distance = 0.0f;
};

}  // namespace engine
