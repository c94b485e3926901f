// Every text the game can ask for has a row with five non-empty languages in the shipped game data:
// the keys of both enumerations (from the same lists the code is generated from) and every key the
// code builds at run time from a prefix and a name or number.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Database.h"
#include "game/data/tables/Buildings.h"
#include "game/data/tables/Citizens.h"
#include "game/data/tables/KingdomEvents.h"
#include "game/data/tables/Language.h"
#include "game/data/tables/Objectives.h"

namespace {

const std::filesystem::path kShare = THORNVALE_SHARE_DIR;
const std::filesystem::path kSource = THORNVALE_SOURCE_DIR;

std::vector<std::string> ReadKeyList(const std::string& file) {
  std::ifstream in(kSource / "content" / "text_keys" / file);
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) keys.push_back(line);
  return keys;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> keys;
  for (int n = first; n <= last; ++n) keys.push_back(prefix + std::to_string(n));
  return keys;
}

class TextCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gameData.OpenFile(kShare / "databases" / "GameData.sqlite", true)) << gameData.LastError();
    ASSERT_TRUE(slot.OpenFile(kShare / "databases" / "SaveSlot1.sqlite", true)) << slot.LastError();
    for (auto& row : gameData.Query<SQL::Tablas::Language>("SELECT * FROM Language")) texts[row.Id] = row;
  }

  // Keys without a row, or with a language left empty, each with what is wrong.
  std::vector<std::string> Problems(const std::string& family, const std::vector<std::string>& keys) const {
    std::vector<std::string> problems;
    for (const std::string& key : keys) {
      auto row = texts.find(key);
      if (row == texts.end()) {
        problems.push_back(family + ": no row for " + key);
        continue;
      }
      const auto& t = row->second;
      for (const std::string* text : {&t.English, &t.Spanish, &t.Portuguese, &t.French, &t.Italian})
        if (text->empty()) problems.push_back(family + ": an empty language in " + key);
    }
    return problems;
  }

  engine::Database gameData;
  engine::Database slot;
  std::map<std::string, SQL::Tablas::Language> texts;
};

TEST_F(TextCoverageTest, EveryKeyTheGameAsksForHasFiveTexts) {
  std::map<std::string, std::vector<std::string>> families;
  families["Text_Enums"] = ReadKeyList("Text_Enums.txt");
  families["TextEnums2"] = ReadKeyList("TextEnums2.txt");
  ASSERT_EQ(families["Text_Enums"].size(), 1168u);
  ASSERT_EQ(families["TextEnums2"].size(), 148u);

  // Keys held in other rows: building names, kingdom-event texts, objective descriptions, boss names.
  for (const auto& b : gameData.Query<SQL::Tablas::Buildings>("SELECT * FROM Buildings WHERE Id >= 2"))
    families["building names"].push_back(b.Name);
  for (const auto& e : gameData.Query<SQL::Tablas::KingdomEvents>("SELECT * FROM KingdomEvents"))
    for (const std::string* key : {&e.Description, &e.Option1, &e.Option2, &e.Resolution1, &e.Resolution2})
      families["kingdom events"].push_back(*key);
  // The slot template carries the first objectives; the schema upgrade seeds the rest with the texts
  // "OBJ_DES_" followed by their number.
  for (const auto& o : slot.Query<SQL::Tablas::Objectives>("SELECT * FROM Objectives"))
    families["objectives"].push_back(o.Text);
  for (const auto& key : Numbered("OBJ_DES_", 21, 75)) families["objectives"].push_back(key);
  for (const auto& c : gameData.Query<SQL::Tablas::Citizens>("SELECT * FROM Citizens WHERE Kind = 'BOSS'"))
    families["boss names"].push_back("BOSS_" + Upper(c.Name));
  ASSERT_EQ(families["building names"].size(), 151u);
  ASSERT_EQ(families["kingdom events"].size(), 19u * 5u);
  ASSERT_GE(families["objectives"].size(), 75u);
  ASSERT_FALSE(families["boss names"].empty());

  // Keys built from a prefix and a number.
  families["male recruit names"] = Numbered("CITIZEN_NAME_M", 1, 100);
  families["female recruit names"] = Numbered("CITIZEN_NAME_F", 64, 120);
  families["story slides"] = Numbered("GAME_STORY_", 1, 8);
  families["daily rewards"] = Numbered("DAILY_REWARD_NAME_", 1, 28);
  families["loading tips"] = Numbered("LOADING_TIPS_", 1, 104);
  families["tutorial bottom bar"] = Numbered("TUTORIAL_BOTTOMBAR_", 4, 10);
  families["tutorial bottom bar"].push_back("TUTORIAL_BOTTOMBAR_0");
  families["welcome panel"] = {"CHECKING_ON_CITIZENS", "CLEANING_BUILDINGS",    "DOING_INVENTORY",
                               "FEEDING_MOUNTS",       "SCOUTING_SURROUNDINGS", "PRAYING_FOR_GODS_FAVOR",
                               "LISTENING_NEW_RUMORS", "KINGDOM_READY"};

  std::vector<std::string> problems;
  for (const auto& [family, keys] : families) {
    auto found = Problems(family, keys);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  std::string report;
  for (const auto& p : problems) report += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << report;
}

}  // namespace
