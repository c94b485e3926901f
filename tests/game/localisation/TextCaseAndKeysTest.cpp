#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "game/localisation/TextEnums2.h"
#include "game/localisation/Text_Enums.h"
#include "game/localisation/Utf8Case.h"

namespace {

TEST(Utf8CaseTest, UpperCasesTheLettersOfTheFiveLanguages) {
  const struct {
    const char* text;
    const char* upper;
  } cases[] = {
      {"Nouvelle partie, Majesté", "NOUVELLE PARTIE, MAJESTÉ"},
      {"ação, coração, irmã", "AÇÃO, CORAÇÃO, IRMÃ"},
      {"añadir, pingüino", "AÑADIR, PINGÜINO"},
      {"perché è così", "PERCHÉ È COSÌ"},
      {"œuvre, cœur, être, naïve, Noël", "ŒUVRE, CŒUR, ÊTRE, NAÏVE, NOËL"},
      {"ÿ ı ſ ł ž ŉ", "Ÿ I S Ł Ž ŉ"},  // Latin Extended-A pairs; ŉ has no single capital
      {"straße ÷ ×", "STRAßE ÷ ×"},    // one letter to one letter: ß stays, signs stay
      {"<color=#b87333>or</color>", "<COLOR=#B87333>OR</COLOR>"},
      {"tier 3\r\n€5", "TIER 3\r\n€5"},
      {"Ελλάδα, город", "Ελλάδα, город"},  // other scripts are left as they are
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Case::ToUpper(c.text), c.upper) << c.text;

  // Bytes that are not well-formed UTF-8 pass through, and the letters around them are still mapped.
  EXPECT_EQ(Utf8Case::ToUpper(std::string("a\xC3") + "b\xE9" + "c\xC0\xAF" + "é"),
            std::string("A\xC3") + "B\xE9" + "C\xC0\xAF" + "É");
  EXPECT_EQ(Utf8Case::ToUpper(U'\u0101'), U'\u0100');
  EXPECT_EQ(Utf8Case::ToUpper(U'\u013A'), U'\u0139');
}

// The key list the generated enumeration was made from, as the content compiler reads it.
std::vector<std::string> KeyList(const char* file) {
  std::ifstream in(std::filesystem::path(THORNVALE_SOURCE_DIR) / "content" / "text_keys" / file);
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] != '#') keys.push_back(line.substr(start));
  }
  return keys;
}

template <class Key>
void ExpectEnumeration(const std::vector<std::string>& keys, int count,
                       std::optional<Key> (*fromName)(std::string_view)) {
  ASSERT_EQ(static_cast<int>(keys.size()), count);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(TextKeyName(static_cast<Key>(i)), keys[i]) << "member " << i;
    ASSERT_EQ(fromName(keys[i]), static_cast<Key>(i)) << keys[i];
  }
  EXPECT_EQ(TextKeyName(static_cast<Key>(count)), "");
  EXPECT_EQ(fromName("yes"), std::nullopt);
}

TEST(TextKeysTest, TheEnumerationsAreTheKeyListsInOrder) {
  ExpectEnumeration<Text_Enums>(KeyList("Text_Enums.txt"), Text_EnumsCount, &Text_EnumsFromName);
  ExpectEnumeration<TextEnums2>(KeyList("TextEnums2.txt"), TextEnums2Count, &TextEnums2FromName);
  EXPECT_EQ(Text_EnumsCount, 1168);
  EXPECT_EQ(TextEnums2Count, 148);
  EXPECT_EQ(TextKeyName(Text_Enums::YES), "YES");
  EXPECT_EQ(TextKeyName(Text_Enums::EXIT_BUILDING_UNDER_ATTACK), "EXIT_BUILDING_UNDER_ATTACK");
  EXPECT_EQ(TextKeyName(TextEnums2::TIPS_BUILDING_LEVELUP_BUTTON), "TIPS_BUILDING_LEVELUP_BUTTON");
}

// A key of either list without its row would stop whatever asks for it: the shipped game data has a
// row with five texts for every one.
TEST(TextKeysTest, EveryKeyHasFiveTextsInTheShippedGameData) {
  SQLite::Database gameData(
      (std::filesystem::path(THORNVALE_SHARE_DIR) / "databases" / "GameData.sqlite").string());
  SQLite::Statement query(gameData,
                          "SELECT English, Spanish, Portuguese, French, Italian FROM Language WHERE Id=?");
  std::vector<std::string> missing;
  auto check = [&](std::string_view key) {
    query.reset();
    query.bind(1, std::string(key));
    if (!query.executeStep()) {
      missing.push_back(std::string(key) + " (no row)");
      return;
    }
    for (int column = 0; column < 5; ++column)
      if (query.getColumn(column).getString().empty()) {
        missing.push_back(std::string(key) + " (column " + std::to_string(column + 1) + " empty)");
        return;
      }
  };
  for (int i = 0; i < Text_EnumsCount; ++i) check(TextKeyName(static_cast<Text_Enums>(i)));
  for (int i = 0; i < TextEnums2Count; ++i) check(TextKeyName(static_cast<TextEnums2>(i)));
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys, first: " << missing.front();
}

}  // namespace
