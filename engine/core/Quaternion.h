#pragma once

#include <ostream>

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees, applied about z, then x, then y (the convention the
// scene data and the game's camera code are written in).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  static Quaternion Inverse(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b);
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // The same rotation as Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(const Vector3& v) const;

  // Two quaternions are equal when they describe (almost) the same rotation.
  bool operator==(const Quaternion& o) const;
  bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
