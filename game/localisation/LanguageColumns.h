#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/tables/ItemText.h"
#include "game/data/tables/Language.h"
#include "game/localisation/Languages_Supported.h"

// The one table of the five languages: each one's name (what `TextManager::Language`, the preference and
// the options row hold), its code (older rows hold "SPA" and the like) and its column in a `Language`
// row and in an `ItemText` row. Item texts have no Italian column. Every choice of a text by language
// goes through here.
class LanguageColumns {
 public:
  struct Entry {
    Languages_Supported language;
    std::string_view name;
    std::string_view code;
    std::string SQL::Tablas::Language::*text;
    std::string SQL::Tablas::ItemText::*itemText;  // nullptr: no column
  };

  static const std::array<Entry, languagesSupportedCount>& All();
  // The entry of a language; nullptr for a value outside the five.
  static const Entry* Of(Languages_Supported language);
  // The language a name ("French") or a code ("FRA") stands for; nothing for any other text.
  static std::optional<Languages_Supported> FromNameOrCode(std::string_view nameOrCode);

  // The column of `row` for the language; nullptr when the language has none there.
  static const std::string* Text(const SQL::Tablas::Language& row,
                                 std::optional<Languages_Supported> language);
  static const std::string* Text(const SQL::Tablas::ItemText& row,
                                 std::optional<Languages_Supported> language);
};
