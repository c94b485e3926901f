#pragma once

#include <algorithm>
#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

// A rectangle on the screen in pixels: (x, y) is its bottom-left corner, y grows upwards.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }
  // The overlap of two rectangles; an empty rectangle (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.xMax(), b.xMax());
    const float top = std::min(a.yMax(), b.yMax());
    if (right <= left || top <= bottom) return {left, bottom, 0.0f, 0.0f};
    return {left, bottom, right - left, top - bottom};
  }
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(x " << r.x << ", y " << r.y << ", " << r.width << " x " << r.height << ')';
}

}  // namespace engine
