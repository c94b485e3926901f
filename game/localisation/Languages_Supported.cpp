#include "game/localisation/Languages_Supported.h"

namespace {
constexpr std::string_view names[languagesSupportedCount] = {"English", "Spanish", "Portuguese", "French",
                                                             "Italian"};
}  // namespace

std::string_view LanguageName(Languages_Supported language) {
  const int index = static_cast<int>(language);
  return index >= 0 && index < languagesSupportedCount ? names[index] : std::string_view();
}

std::optional<Languages_Supported> LanguageFromName(std::string_view name) {
  for (int i = 0; i < languagesSupportedCount; ++i)
    if (names[i] == name) return static_cast<Languages_Supported>(i);
  return std::nullopt;
}
