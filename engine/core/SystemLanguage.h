#pragma once

#include <string_view>

namespace engine {

// The language of the player's system, as read from the locale (LC_ALL, LC_MESSAGES, LANG).
enum class SystemLanguage {
  English,
  Spanish,
  Portuguese,
  French,
  Italian,
  German,
  Dutch,
  Catalan,
  Basque,
  Danish,
  Swedish,
  Norwegian,
  Finnish,
  Icelandic,
  Polish,
  Czech,
  Slovak,
  Slovenian,
  Hungarian,
  Romanian,
  Bulgarian,
  Greek,
  Russian,
  Ukrainian,
  Belarusian,
  Turkish,
  Arabic,
  Hebrew,
  Hindi,
  Thai,
  Vietnamese,
  Indonesian,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Unknown,
};

// "English", "Spanish", ...
std::string_view SystemLanguageName(SystemLanguage language);
// The language of a locale text such as "es_ES.UTF-8", "pt_BR", "fr", "zh_TW"; Unknown for "C",
// "POSIX", empty or unlisted languages.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
