#pragma once

#include <string>
#include <string_view>

// Upper case for the game's UTF-8 texts. The five languages write with Basic Latin, Latin-1
// Supplement and Latin Extended-A letters, so those are mapped (one letter to one letter, as a
// caption wants: "é" to "É", "ÿ" to "Ÿ", "ß" stays); everything else, and any byte that is not
// well-formed UTF-8, is kept as it is.
class Utf8Case {
 public:
  static std::string ToUpper(std::string_view text);
  // The upper-case letter of one code point (itself when it has none in those blocks).
  static char32_t ToUpper(char32_t letter);
};
