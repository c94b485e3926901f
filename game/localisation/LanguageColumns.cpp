/*
 * Keeps one constant table tying each language to its name, its code and member pointers to its
 * text columns. Of() uses the enum's number as the index, so the table's order must follow the
 * enum's values. Both Text() overloads go through Of() and apply the entry's member pointer to the
 * row.
 */
#include "game/localisation/LanguageColumns.h"

namespace {

using L = SQL::Tablas::Language;
using I = SQL::Tablas::ItemText;

// clang-format off
constexpr std::array<LanguageColumns::Entry, languagesSupportedCount> entries = {{
    {Languages_Supported::English, "English", "ENG", &L::English, &I::English},
    {Languages_Supported::Spanish, "Spanish", "SPA", &L::Spanish, &I::Spanish},
    {Languages_Supported::Portuguese, "Portuguese", "POR", &L::Portuguese, &I::Portuguese},
    {Languages_Supported::French, "French", "FRA", &L::French, &I::French},
    {Languages_Supported::Italian, "Italian", "ITA", &L::Italian, nullptr},
}};
// clang-format on

}  // namespace

const std::array<LanguageColumns::Entry, languagesSupportedCount>& LanguageColumns::All() { return entries; }

const LanguageColumns::Entry* LanguageColumns::Of(Languages_Supported language) {
  const int index = static_cast<int>(language);
  // French (3) gives the fourth entry, while -1 or 5 gives nullptr.
  return index >= 0 && index < languagesSupportedCount ? &entries[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<Languages_Supported> LanguageColumns::FromNameOrCode(std::string_view nameOrCode) {
  for (const Entry& entry : entries)
    if (entry.name == nameOrCode || entry.code == nameOrCode) return entry.language;
  return std::nullopt;
}

const std::string* LanguageColumns::Text(const SQL::Tablas::Language& row,
                                         std::optional<Languages_Supported> language) {
  const Entry* entry = language ? Of(*language) : nullptr;
  // The result points into the row itself, so it must not be used after the row is gone.
  return entry ? &(row.*entry->text) : nullptr;
}

const std::string* LanguageColumns::Text(const SQL::Tablas::ItemText& row,
                                         std::optional<Languages_Supported> language) {
  const Entry* entry = language ? Of(*language) : nullptr;
  // Italian has an entry but a null itemText, and applying a null member pointer is undefined
  // behaviour, hence the second test.
  return entry && entry->itemText ? &(row.*entry->itemText) : nullptr;
}
