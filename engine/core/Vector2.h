#pragma once

#include <ostream>

namespace engine {

// A point or offset on the screen or in a plane, in 32-bit floats (screen and canvas points in pixels).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Vector2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
