#pragma once

#include <ostream>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// A 4x4 matrix of 32-bit floats, stored column by column as OpenGL reads it (data()). Points are
// columns: a transform applies as M * p. Backed by glm in the source file.
class Matrix4x4 {
 public:
  // The identity.
  Matrix4x4();

  static Matrix4x4 identity() { return {}; }
  // Translation * rotation * scale: scale first, then rotate, then move.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& offset);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // An OpenGL perspective projection (clip depth -1 at `zNear`, 1 at `zFar`, camera looking down -z).
  static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float zNear, float zFar);

  // Element at row, column.
  float operator()(int row, int column) const { return m_[column * 4 + row]; }
  float& operator()(int row, int column) { return m_[column * 4 + row]; }
  Vector4 GetColumn(int column) const;
  const float* data() const { return m_; }

  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;

  // A point through the whole matrix, divided by w (projections).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // A point through an affine matrix (no projection): faster, no division.
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    const float* m = m_;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // A direction: rotation and scale only.
  Vector3 MultiplyVector(const Vector3& v) const;

  bool operator==(const Matrix4x4& o) const;

 private:
  struct Uninitialised {};
  explicit Matrix4x4(Uninitialised) {}

  float m_[16];
};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m);

// Inline: every moved transform makes one.
inline Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
  // Written out: the rotation's columns scaled, the translation in the last column. Dividing by the
  // quaternion's squared length makes any length a pure rotation, without a square root.
  const float length2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  const float k = length2 > 0.0f ? 2.0f / length2 : 0.0f;
  const float xx = q.x * q.x * k, yy = q.y * q.y * k, zz = q.z * q.z * k;
  const float xy = q.x * q.y * k, xz = q.x * q.z * k, yz = q.y * q.z * k;
  const float wx = q.w * q.x * k, wy = q.w * q.y * k, wz = q.w * q.z * k;
  Matrix4x4 m{Uninitialised{}};
  m(3, 0) = m(3, 1) = m(3, 2) = 0.0f;
  m(3, 3) = 1.0f;
  m(0, 0) = (1.0f - (yy + zz)) * s.x;
  m(1, 0) = (xy + wz) * s.x;
  m(2, 0) = (xz - wy) * s.x;
  m(0, 1) = (xy - wz) * s.y;
  m(1, 1) = (1.0f - (xx + zz)) * s.y;
  m(2, 1) = (yz + wx) * s.y;
  m(0, 2) = (xz + wy) * s.z;
  m(1, 2) = (yz - wx) * s.z;
  m(2, 2) = (1.0f - (xx + yy)) * s.z;
  m(0, 3) = p.x;
  m(1, 3) = p.y;
  m(2, 3) = p.z;
  return m;
}


}  // namespace engine
