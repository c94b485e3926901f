/*
 * Checks the shipped SQLite templates against the row types and against the state a new game
 * starts from. The first test compares table and column names, in order, for the game-data
 * template and the first save slot, then requires the other three slots to equal the first byte
 * for byte. Because of that equality, the second test needs to read only the first slot's rows.
 */
#include "TableList.h"

#include "engine/data/Database.h"
#include "engine/data/RecordMapper.h"

#include <gtest/gtest.h>

#include <boost/mp11/algorithm.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::Database;
using namespace SQL::Tablas;

namespace {

const fs::path Databases = fs::path(THORNVALE_SHARE_DIR) / "databases";

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SchemaRow {
  std::string name;
};
// The member's name matches the one column that Tables selects.
BOOST_DESCRIBE_STRUCT(SchemaRow, (), (name))

std::vector<std::string> Tables(Database& db) {
  std::vector<std::string> names;
  // Ordering by rowid gives the order in which the schema entries are stored. The caller compares
  // whole vectors, so the expected list must follow the same order.
  for (const auto& row :
       db.Query<SchemaRow>("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid")) {
    names.push_back(row.name);
  }
  return names;
}

// The template's tables are exactly the listed ones, and each table's columns are the row type's members,
// by name and in order.
template <class Rows, std::size_t N>
void ExpectTablesMatchRowTypes(const fs::path& file, const tabletest::TableColumns (&expected)[N]) {
  // Adds the file name to each failure below, since two templates go through this function.
  SCOPED_TRACE(file.filename().string());
  Database db;
  // Fatal on failure: the queries below need an open database.
  ASSERT_TRUE(db.OpenFile(file, true)) << db.LastError();
  std::vector<std::string> wanted;
  for (const auto& table : expected) {
    wanted.emplace_back(table.table);
    // The listed column count is checked apart from the names, so the table list, the database and
    // the row type must all agree.
    EXPECT_EQ(db.ColumnNames(table.table).size(), table.columns) << table.table;
  }
  EXPECT_EQ(Tables(db), wanted);

  // mp_for_each passes a value of each row type; only its type is used.
  boost::mp11::mp_for_each<Rows>([&](auto row) {
    using Row = decltype(row);
    const auto& members = engine::RecordMapper<Row>::Columns();
    // Copied into strings so that the two vectors compare directly; a column in the wrong place
    // fails just like a missing one.
    const std::vector<std::string> names(members.begin(), members.end());
    EXPECT_EQ(db.ColumnNames(engine::TableOf<Row>().table), names) << engine::TableOf<Row>().table;
  });
}

TEST(ShippedTemplatesTest, EachTemplateHoldsItsElevenTablesWithTheRowTypesColumns) {
  ExpectTablesMatchRowTypes<tabletest::GameDataRows>(Databases / "GameData.sqlite",
                                                     tabletest::GameDataTables);
  ExpectTablesMatchRowTypes<tabletest::SaveSlotRows>(Databases / "SaveSlot1.sqlite",
                                                     tabletest::SaveSlotTables);

  // Four identical slot templates, each one self-contained file (it is copied byte for byte).
  const auto first = Bytes(Databases / "SaveSlot1.sqlite");
  // Slots 2 to 4 are compared with slot 1, whose schema was checked above.
  for (int slot = 2; slot <= 4; ++slot) {
    EXPECT_EQ(Bytes(Databases / ("SaveSlot" + std::to_string(slot) + ".sqlite")), first) << slot;
  }
  Database db;
  ASSERT_TRUE(db.OpenFile(Databases / "SaveSlot1.sqlite", true));
  // In "delete" mode SQLite uses a rollback journal. In WAL mode, committed pages could sit in a
  // separate -wal file, and a copy of the main file alone would miss them.
  EXPECT_EQ(db.QueryValue<std::string>("PRAGMA journal_mode"), "delete");
  // Looked for while db is still open, because SQLite normally removes the -wal file when the last
  // connection closes.
  EXPECT_FALSE(fs::exists(Databases / "SaveSlot1.sqlite-wal"));
}

TEST(ShippedTemplatesTest, AFreshSlotHoldsANewGame) {
  Database db;
  ASSERT_TRUE(db.OpenFile(Databases / "SaveSlot1.sqlite", true));

  const auto kingdoms = db.Query<Kingdom>("SELECT * FROM Kingdom");
  // Fatal on failure, since the reference below points into the vector.
  ASSERT_EQ(kingdoms.size(), 1u);
  const auto& k = kingdoms[0];
  EXPECT_EQ(k.Id, 1);
  EXPECT_TRUE(k.NewGame);
  // The starting values the slot upgrade recognises as a new game.
  EXPECT_EQ(k.DefeatedEnemies, 0);
  EXPECT_LE(k.NCitizens, 4);
  EXPECT_EQ(k.Storage, 350);
  EXPECT_EQ(k.Food, 200);
  EXPECT_EQ(k.Map, 1);
  EXPECT_EQ(k.CastleLevel, 1);
  EXPECT_GT(k.AcumulationInterval, 0);
  EXPECT_EQ(k.KingdomDate, engine::DateTime());  // never saved

  const auto citizens = db.Query<Playercitizens>("SELECT * FROM Playercitizens");
  ASSERT_EQ(citizens.size(), 2u);
  EXPECT_EQ(citizens[0].Kind, "King");
  EXPECT_EQ(citizens[0].Id, 1);
  // The kingdom's stored count must equal the number of citizen rows, two.
  EXPECT_EQ(k.NCitizens, 2);
  // There is one record row for each of the two citizens.
  EXPECT_EQ(db.Query<PlayerCitizenRecord>("SELECT * FROM PlayerCitizenRecord").size(), 2u);

  const auto buildings = db.Query<Playerbuildings>("SELECT * FROM Playerbuildings");
  ASSERT_EQ(buildings.size(), 2u);
  for (const auto& b : buildings) {
    EXPECT_LE(b.Id, 1);
  }

  const auto mounts = db.Query<PlayerMounts>("SELECT * FROM PlayerMounts");
  ASSERT_EQ(mounts.size(), 20u);
  EXPECT_EQ(mounts[2].Name, "ArmoredHorse");
  // 7.5 has an exact float form, so plain equality works here.
  EXPECT_EQ(mounts[1].Speed, 7.5f);
  for (const auto& m : mounts) {
    EXPECT_EQ(m.Amount, 0) << m.Name;
  }

  const auto objectives = db.Query<Objectives>("SELECT * FROM Objectives");
  ASSERT_EQ(objectives.size(), 20u);
  // Ids and text keys count from 1: index 0 holds Id 1 and OBJ_DES_1, index 19 holds Id 20 and
  // OBJ_DES_20.
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    EXPECT_EQ(objectives[i].Id, static_cast<int>(i + 1));
    EXPECT_EQ(objectives[i].Text, "OBJ_DES_" + std::to_string(i + 1));
    // Fails if either flag is set.
    EXPECT_FALSE(objectives[i].Status || objectives[i].ClaimedReward);
  }

  // Each row becomes one "Id=amount" string, so a single comparison covers the ids, the amounts,
  // the row order and the number of rows, and a failure prints both lists.
  std::vector<std::string> offers;
  for (const auto& o : db.Query<SpecialOffers>("SELECT * FROM SpecialOffers")) {
    offers.push_back(o.Id + "=" + std::to_string(o.AdsAmount));
  }
  EXPECT_EQ(offers, (std::vector<std::string>{"SlimeOffer=4", "MatsOffer=3", "LitchOffer=10",
                                              "PotionsOffer=4", "MushroomsOffer=4"}));
  std::vector<std::string> commands;
  for (const auto& c : db.Query<CitizenCommands>("SELECT * FROM CitizenCommands")) {
    commands.push_back(c.Id + "=" + std::to_string(c.Value));
  }
  EXPECT_EQ(commands,
            (std::vector<std::string>{"OffensiveAttitudeIfLevelX=1000", "FocusOnTrainingIfLevelX=1000",
                                      "UseMountsAtCombatBeggining=1000", "FightBossIfLevelX=1000",
                                      "FleeFromCombatIfHPLowerThan=0"}));

  const auto waves = db.Query<EnemyWaves>("SELECT * FROM EnemyWaves");
  ASSERT_EQ(waves.size(), 1u);
  // The single wave row has Id 0, unlike the kingdom row, whose Id is 1.
  EXPECT_EQ(waves[0].Id, 0);
  const auto options = db.Query<PlayerOptions>("SELECT * FROM PlayerOptions");
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].Difficulty, "NORMAL");
  EXPECT_TRUE(options[0].DayNight);
  // The table exists but has no rows: a new game starts without items.
  EXPECT_TRUE(db.Query<PlayerItems>("SELECT * FROM PlayerItems").empty());
}

}  // namespace
