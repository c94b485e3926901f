/*
 * Runs a table of five languages through the lookups from name or code to language and from
 * language to database column, then gives the same lookups values they must refuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/localisation/LanguageColumns.h"

namespace {

TEST(LanguageColumns, EachLanguageHasItsNameCodeAndColumnsAndItemTextsHaveNoItalian) {
  struct Case {
    Languages_Supported language;
    const char* name;
    const char* code;
    const char* text;
    const char* itemText;  // nullptr: no column
  };
  // Each column holds a different text, so reading the wrong one cannot pass unnoticed.
  const SQL::Tablas::Language row{"KEY", "en", "es", "pt", "fr", "it"};
  const SQL::Tablas::ItemText item{"7", "item en", "item es", "item pt", "item fr"};
  const Case cases[] = {
      {Languages_Supported::English, "English", "ENG", "en", "item en"},
      {Languages_Supported::Spanish, "Spanish", "SPA", "es", "item es"},
      {Languages_Supported::Portuguese, "Portuguese", "POR", "pt", "item pt"},
      {Languages_Supported::French, "French", "FRA", "fr", "item fr"},
      {Languages_Supported::Italian, "Italian", "ITA", "it", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LanguageColumns::FromNameOrCode(c.name), c.language);
    EXPECT_EQ(LanguageColumns::FromNameOrCode(c.code), c.language);
    EXPECT_EQ(LanguageName(c.language), c.name);
    EXPECT_EQ(LanguageFromName(c.name), c.language);
    // LanguageFromName is the stricter lookup: "French" is found, "FRA" is not.
    EXPECT_EQ(LanguageFromName(c.code), std::nullopt) << "a code is not a name";
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(LanguageColumns::Text(row, c.language), nullptr);
    EXPECT_EQ(*LanguageColumns::Text(row, c.language), c.text);
    const std::string* itemText = LanguageColumns::Text(item, c.language);
    if (c.itemText) {
      ASSERT_NE(itemText, nullptr);
      EXPECT_EQ(*itemText, c.itemText);
    } else {
      EXPECT_EQ(itemText, nullptr);
    }
  }
  // Matching is exact: "english" fails on its case alone. The empty result can be passed straight
  // on to Text, which answers with null.
  for (const char* other : {"", "english", "DEU", "Klingon"}) {
    EXPECT_EQ(LanguageColumns::FromNameOrCode(other), std::nullopt) << other;
    EXPECT_EQ(LanguageColumns::Text(row, LanguageColumns::FromNameOrCode(other)), nullptr) << other;
  }
  // A number cast to the enum without columns of its own gives null, not some default language.
  EXPECT_EQ(LanguageColumns::Of(static_cast<Languages_Supported>(5)), nullptr);
}

}  // namespace
