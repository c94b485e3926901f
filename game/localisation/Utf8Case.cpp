#include "game/localisation/Utf8Case.h"

namespace {

// Decodes the code point at `at`; false (and nothing consumed) for a malformed or overlong sequence.
bool Decode(std::string_view text, std::size_t at, char32_t& letter, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    letter = lead;
    length = 1;
    return true;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return false;
  }
  if (at + length > text.size()) return false;
  char32_t value = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  letter = value;
  return true;
}

void Encode(char32_t letter, std::string& out) {
  if (letter < 0x80) {
    out += static_cast<char>(letter);
  } else if (letter < 0x800) {
    out += static_cast<char>(0xC0 | (letter >> 6));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else if (letter < 0x10000) {
    out += static_cast<char>(0xE0 | (letter >> 12));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (letter >> 18));
    out += static_cast<char>(0x80 | ((letter >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  }
}

}  // namespace

char32_t Utf8Case::ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xB5) return c;
  if (c == 0xB5) return 0x39C;                                    // micro sign: Greek capital mu
  if ((c >= 0xE0 && c <= 0xFE) && c != 0xF7) return c - 0x20;     // à..þ, not the division sign
  if (c == 0xFF) return 0x178;                                    // ÿ
  if (c == 0x131) return U'I';                                    // dotless i
  if (c >= 0x100 && c <= 0x137) return c & ~char32_t{1};          // Ā ā .. Ķ ķ: capital on the even code
  if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;  // Ĺ ĺ .. Ň ň: capital on the odd code
  if (c >= 0x14A && c <= 0x177) return c & ~char32_t{1};          // Ŋ ŋ .. Ŷ ŷ
  if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;  // Ź ź .. Ž ž
  if (c == 0x17F) return U'S';                                    // long s
  return c;
}

std::string Utf8Case::ToUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t letter = 0;
    std::size_t length = 0;
    if (!Decode(text, at, letter, length)) {
      out += text[at];
      ++at;
      continue;
    }
    if (length == 1) {
      out += static_cast<char>(letter >= U'a' && letter <= U'z' ? letter - 0x20 : letter);
    } else {
      Encode(ToUpper(letter), out);
    }
    at += length;
  }
  return out;
}
