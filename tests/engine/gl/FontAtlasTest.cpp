/*
 * Checks that the font atlas can draw the game's texts: each listed character has a glyph in the
 * regular and the bold face, and a requested size leads to a suitable baked one. The first test
 * needs the DejaVu fonts installed, while the second points at a folder that does not exist to see
 * the fallback at work.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/render/gl/FontAtlas.h"

namespace {

using engine::gl::FontAtlas;

// Decodes UTF-8 into code points.
std::u32string CodePoints(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence's length and, once masked, its top bits; each following
    // byte adds six. For é (C3 A9) the length is 2, C3 & 1F is 3, and 3 << 6 | 29 makes E9. The
    // text must be well-formed UTF-8.
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

TEST(FontAtlasTest, EveryLetterAndSignOfTheFiveLanguagesIsBakedInBothFacesAtEverySize) {
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
      // Spanish
      "ÁÉÍÓÚÜÑáéíóúüñ¿¡"
      // French
      "ÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿ«»"
      // Portuguese
      "ÃÕÂÊÔÁÉÍÓÚÀÇãõâêôáéíóúàç"
      // Italian
      "ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú"
      // What the texts put between them
      " .,;:!?'\"()[]{}%&/+-*=<>@#_|~°ºª·"
      "–—‘’‚“”„†‡•…€";
  FontAtlas fonts(FontAtlas::SystemFolder());
  // Stops here on the fallback, since the glyph checks below would then judge another font.
  ASSERT_FALSE(fonts.usingFallback())
      << "fonts-dejavu-core is not installed in " << FontAtlas::SystemFolder();
  for (char32_t cp : CodePoints(letters)) {
    EXPECT_TRUE(fonts.HasGlyph(cp, false)) << "U+" << std::hex << static_cast<unsigned>(cp) << " regular";
    EXPECT_TRUE(fonts.HasGlyph(cp, true)) << "U+" << std::hex << static_cast<unsigned>(cp) << " bold";
  }
  // Sizes are picked so the text is scaled down, never blown up from a small bake.
  EXPECT_EQ(fonts.Pick(14, false)->FontSize, 18.0f);
  EXPECT_EQ(fonts.Pick(30, true)->FontSize, 32.0f);
  // Above the largest size asked for so far the rule turns: 90 gets 56, a bake smaller than the
  // request.
  EXPECT_EQ(fonts.Pick(90, false)->FontSize, 56.0f);
}

TEST(FontAtlasTest, AMissingFontIsLoggedAndImGuisOwnFontStandsIn) {
  engine::LogCapture log;
  FontAtlas fonts("/nonexistent/fonts");
  EXPECT_TRUE(fonts.usingFallback());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "font /nonexistent/fonts/DejaVuSans.ttf is missing"))
      << log.Text();
  // Each face reports its own missing file.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DejaVuSans-Bold.ttf is missing")) << log.Text();
  EXPECT_TRUE(fonts.HasGlyph('A', false));
  EXPECT_NE(fonts.Pick(24, true), nullptr);
}

}  // namespace
