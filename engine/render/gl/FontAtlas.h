#pragma once

#include <array>
#include <string>

#include <imgui.h>

namespace engine::gl {

// The game's text faces, DejaVu Sans and DejaVu Sans Bold, each baked at three sizes with every
// character the five languages write (U+0020-U+017F, the dashes, quotes and ellipsis U+2013-U+2026,
// and the euro sign). A face whose file is missing is logged and Dear ImGui's own font stands in.
class FontAtlas {
 public:
  static constexpr std::array<float, 3> sizes = {18.0f, 32.0f, 56.0f};

  // Where Debian's fonts-dejavu-core puts the faces.
  static std::string SystemFolder();

  // Builds the atlas's pixels (no OpenGL needed) from the font files in `fontFolder`.
  explicit FontAtlas(const std::string& fontFolder);
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  ImFontAtlas& atlas() { return atlas_; }
  // The baked font that draws `size` best (the smallest at least that large, else the largest), and
  // how much to scale it.
  ImFont* Pick(float size, bool bold) const;
  // Every baked size of the face holds a glyph of its own for `codepoint` (not the fallback box).
  bool HasGlyph(unsigned int codepoint, bool bold) const;
  // True when a face's file was missing and ImGui's font stands in for it.
  bool usingFallback() const { return fallback_; }

 private:
  ImFontAtlas atlas_;
  std::array<ImFont*, 3> regular_{};
  std::array<ImFont*, 3> bold_{};
  bool fallback_ = false;
};

}  // namespace engine::gl
