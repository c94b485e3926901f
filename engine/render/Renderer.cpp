/*
 * Defaults for back ends without fonts or a screen: text size is estimated by counting characters,
 * and a screenshot request is logged and dropped.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Vector2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  return EstimateText(utf8, style);
}

void Renderer::CaptureScreenshot(const std::string& path) {
  Log::Info("screenshot {} skipped: a screenshot needs a window", path);
}

Vector2 Renderer::EstimateText(std::string_view utf8, const TextStyle& style) {
  int lines = utf8.empty() ? 0 : 1;
  int widest = 0;
  int current = 0;
  for (const char c : utf8) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Continuation bytes of a UTF-8 sequence do not start a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widest = std::max(widest, ++current);
  }
  // "ab\ncde" at size 24 has 2 lines, the widest 3 characters: 36 by 48. Empty text gives 0 by 0.
  return {static_cast<float>(widest) * style.size * 0.5f, static_cast<float>(lines) * style.size};
}

}  // namespace engine
