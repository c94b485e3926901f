/*
 * Builds rotations from an axis and an angle or from Euler angles, combines and applies them, and
 * reads Euler angles back. Euler goes through AngleAxis and the product; eulerAngles undoes it
 * through matrix elements. A zero quaternion inverts and normalises to identity instead of
 * dividing by zero.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
  if (d < 0.0f) d += 360.0f;
  // -0.0001 has become 359.9999 by now; it reads as 0 rather than almost a full turn.
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // About z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
         AngleAxis(zDegrees, Vector3::forward());
}

// Dividing by the squared length makes this hold for non-unit input too: w = 2 alone gives w =
// 0.5.
Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (n <= 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Angles below about 0.16 degrees read as 0.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n <= 1e-8f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz; element m12 = -sin(x).
  const Quaternion q = normalized();
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Looking straight up or down: the z turn folds into y, so z is taken as 0.
    ex = std::asin(sinX);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // With x at 90 only y - z is left to recover: Euler(90, 30, 10) comes back as about (90, 20,
    // 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  } else {
    ex = std::asin(sinX);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // Both arguments carry the same positive factor cos(x), which cancels. An x beyond 90 returns
    // in another form: Euler(100, 0, 0) reads as (80, 180, 180).
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

// The right operand turns first, so the order of the factors matters.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(u x v) + 2 u x (u x v), u = (x, y, z).
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Nothing is normalised here, so both sides need unit length; the second test accepts q against
// -q.
bool Quaternion::operator==(const Quaternion& o) const {
  return Dot(*this, o) > 1.0f - 1e-6f || Dot(*this, o) < -1.0f + 1e-6f;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
