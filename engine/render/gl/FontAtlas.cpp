/*
 * Bakes both text faces into one ImGui atlas when constructed, then answers lookups from the font
 * pointers it kept. The pointers belong to the atlas, so they last no longer than this object. A
 * missing file costs only its own face, and the other still loads normally.
 */
#include "engine/render/gl/FontAtlas.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {
// Latin-1 and Latin Extended-A; the dashes, quotes, bullets and ellipsis; the euro sign.
const ImWchar glyphRanges[] = {0x0020, 0x017F, 0x2013, 0x2026, 0x20AC, 0x20AC, 0};
}  // namespace

std::string FontAtlas::SystemFolder() { return THORNVALE_FONT_DIR; }

FontAtlas::FontAtlas(const std::string& fontFolder) {
  const struct {
    const char* file;
    std::array<ImFont*, 3>* fonts;
  } faces[] = {{"DejaVuSans.ttf", &regular_}, {"DejaVuSans-Bold.ttf", &bold_}};
  for (const auto& face : faces) {
    const std::filesystem::path path = std::filesystem::path(fontFolder) / face.file;
    const bool present = std::filesystem::is_regular_file(path);
    if (!present) {
      Log::Error("font {} is missing; Dear ImGui's own font draws the text instead", path.string());
      fallback_ = true;
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      ImFontConfig config;
      config.OversampleH = 1;
      config.OversampleV = 1;
      config.PixelSnapH = true;
      if (present) {
        (*face.fonts)[i] = atlas_.AddFontFromFileTTF(path.string().c_str(), sizes[i], &config, glyphRanges);
      } else {
        config.SizePixels = sizes[i];
        (*face.fonts)[i] = atlas_.AddFontDefault(&config);
      }
    }
  }
  atlas_.Build();
}

// A baked size may fall a tenth short before the next is taken: 19 needs 17.1 and gets 18, while
// 21 needs 18.9 and gets 32.
ImFont* FontAtlas::Pick(float size, bool bold) const {
  const auto& fonts = bold ? bold_ : regular_;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i] >= size * 0.9f) return fonts[i];
  return fonts.back();
}

bool FontAtlas::HasGlyph(unsigned int codepoint, bool bold) const {
  for (ImFont* font : bold ? bold_ : regular_)
    if (!font || !font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint))) return false;
  return true;
}

}  // namespace engine::gl
