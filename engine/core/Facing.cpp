/*
 * Turns a direction into a pitch and a yaw with zero roll; LookAt feeds it the offset from the
 * transform to the point.
 */
#include "engine/core/Facing.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Quaternion LookRotation(const Vector3& forward) {
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  if (flat <= 0.0f && forward.y == 0.0f) return Quaternion::identity();
  constexpr float kDegrees = 57.2957795f;
  // A forward of (0, 1, 1) gives pitch -45 and yaw 0.
  return Quaternion::Euler(-std::atan2(forward.y, flat) * kDegrees, std::atan2(forward.x, forward.z) * kDegrees, 0.0f);
}

void LookAt(Transform& transform, const Vector3& worldPoint) {
  transform.SetRotation(LookRotation(worldPoint - transform.position()));
}

}  // namespace engine
