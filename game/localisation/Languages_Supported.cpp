/*
 * Converts between a language and its name through the LanguageColumns table, so no second list of
 * names needs keeping.
 */
#include "game/localisation/Languages_Supported.h"

#include "game/localisation/LanguageColumns.h"

std::string_view LanguageName(Languages_Supported language) {
  const LanguageColumns::Entry* entry = LanguageColumns::Of(language);
  // The name views a string literal, so it stays valid.
  return entry ? entry->name : std::string_view();
}

std::optional<Languages_Supported> LanguageFromName(std::string_view name) {
  for (const LanguageColumns::Entry& entry : LanguageColumns::All())
    if (entry.name == name) return entry.language;
  return std::nullopt;
}
