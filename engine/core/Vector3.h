/*
 * A plain value type of three floats with inline component-wise arithmetic; lengths,
 * interpolation, comparison and printing are defined in Vector3.cpp. Operations return new
 * vectors, and the compound assignments reuse the binary operators, so each formula exists once.
 */
#pragma once

#include <ostream>

namespace engine {

// A point or direction in world space, in 32-bit floats like the rest of the game's numbers.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  // Forward is +Z with X right and Y up, so Cross(right(), up()) gives forward(); swapping the
  // arguments gives back().
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  float magnitude() const;
  // Avoids the square root, so compare it with a squared limit: within 5 units means at most 25.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;

  // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 when
  // perpendicular, -1 when opposite.
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  // Unclamped lerp is LerpUnclamped; Lerp clamps t to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // Values of t outside [0, 1] extrapolate: between x = 0 and x = 10, t = 1.5 gives 15.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Moves by a distance, not a fraction, and returns exactly `target` once it is within reach.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Component-wise product.
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // The divisor must not be zero; normalized() and MoveTowards() test the length before dividing.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  Vector3& operator/=(float s) { return *this = *this / s; }
  friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

  // Approximate equality (within 1e-5 in distance), which is what positions compared in play need.
  bool operator==(const Vector3& o) const;
  // Defined through ==, so it shares the tolerance. Such equality is not transitive: x values 0,
  // 0.000008 and 0.000016 match their neighbours, but the first and last differ. That makes it
  // unsuitable for hash keys.
  bool operator!=(const Vector3& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace engine
