#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// A colour with alpha, each channel 0 to 1. Scene data writes it "#rrggbb" or "#rrggbbaa", or as
// [r, g, b] / [r, g, b, a] in 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // "#rrggbb" or "#rrggbbaa" (the '#' may be left out); nothing for any other text.
  static std::optional<Color> FromHex(std::string_view text);
  // "#rrggbbaa", each channel rounded to 0..255.
  std::string ToHex() const;

  // Channel by channel (tints).
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Equal when every channel rounds to the same 0..255 step.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace engine
