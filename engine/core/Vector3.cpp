/*
 * The vector operations that need square roots, clamping or tolerance, built on the header's
 * inline arithmetic.
 */
#include "engine/core/Vector3.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  // Vectors too short to have a reliable direction become zero instead of being divided by a tiny
  // length.
  return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.magnitude();
  // Snapping prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9, 10. The zero test also
  // guards the division when the step is negative.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

bool Vector3::operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
