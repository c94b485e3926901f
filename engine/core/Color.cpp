/*
 * Converts colours between 0..1 floats and hex text, and compares them at the same 8-bit precision
 * that ToHex writes.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Clamped first so a channel never needs more than two hex digits: 1.7 gives 255, and 0.5 gives
// 128 (127.5 rounds away from zero).
int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha keeps this 1 when only six digits are given.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "80" is 8 * 16 + 0 = 128, which becomes about 0.502.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // The '#', eight digits and the terminator fill it exactly.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", Byte(r), Byte(g), Byte(b), Byte(a));
  return buffer;
}

bool Color::operator==(const Color& o) const {
  // 0.500 and 0.501 both round to 128, so they compare equal.
  return Byte(r) == Byte(o.r) && Byte(g) == Byte(o.g) && Byte(b) == Byte(o.b) && Byte(a) == Byte(o.a);
}

std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToHex(); }

}  // namespace engine
