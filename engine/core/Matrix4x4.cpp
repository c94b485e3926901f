/*
 * Does the matrix work that is not inline in the header, handing projection, inverse, transpose
 * and matrix products to glm and converting at each end. glm also stores column by column, so
 * ToGlm reads the sixteen floats as they lie.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace engine {

namespace {
glm::mat4 ToGlm(const float* m) { return glm::make_mat4(m); }

// glm indexes column first and operator() row first, hence g[c][r] into out(r, c).
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) out(r, c) = g[c][r];
  return out;
}
}  // namespace

Matrix4x4::Matrix4x4() {
  std::memset(m_, 0, sizeof m_);
  // With column * 4 + row, the diagonal lies at 0, 5, 10 and 15.
  m_[0] = m_[5] = m_[10] = m_[15] = 1.0f;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS({}, rotation, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS({}, Quaternion::identity(), scale); }

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspective(glm::radians(verticalFovDegrees), aspect, zNear, zFar));
}

Vector4 Matrix4x4::GetColumn(int column) const {
  const float* c = m_ + column * 4;
  return {c[0], c[1], c[2], c[3]};
}

// A matrix with determinant 0, such as a scale with a zero axis, has no inverse, and glm does not
// check for it.
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(m_))); }
Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(m_))); }
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(m_) * ToGlm(o.m_)); }

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  const auto& m = *this;
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
          m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
          m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // A result of (2, 4, 6) with w 2 becomes (1, 2, 3); w 0 gives the zero vector instead of a
  // division by zero.
  const float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
  return {r.x * w, r.y * w, r.z * w};
}

// Leaves out column 3, so a translation has no effect on the result.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const auto& m = *this;
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

// Elements may differ by up to 1e-5 each, an absolute tolerance whatever their size.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i)
    if (std::fabs(m_[i] - o.m_[i]) > 1e-5f) return false;
  return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) {
  for (int r = 0; r < 4; ++r)
    out << (r ? " " : "[") << m(r, 0) << ' ' << m(r, 1) << ' ' << m(r, 2) << ' ' << m(r, 3) << (r == 3 ? "]" : ";");
  return out;
}

}  // namespace engine
