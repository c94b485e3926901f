/*
 * Exercises one facade that takes a table name, picks the SQLite connection holding that table and
 * maps rows to typed records and back. The fixture loads the game scene and finds the facade and
 * the two connections wired to it. The tests act through the facade, and several also query, break
 * or close a connection directly, so that a wrong route or a hidden failure shows. A failed
 * GetTable carries the query text, with its cause nested inside.
 */
#include "DataScene.h"

#include "engine/core/LogCapture.h"
#include "engine/data/DatabaseError.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace SQL::Tablas;
using datascene::DataSceneTest;

// The message of the error nested in `error`, or the empty text.
std::string NestedMessage(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& cause) {
    return cause.what();
  }
  return {};
}

// How many of this process's open file descriptors point at `file` (or at its -wal and -shm companions).
int OpenDescriptors(const std::filesystem::path& file) {
  int count = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) {
    // -1 sets an unreadable /proc apart from a real count of 0: a check for more than 0 and a
    // check for exactly 0 both fail on it.
    return -1;
  }
  // The links under /proc show resolved paths, so the path is resolved too; otherwise a data
  // folder reached through a symbolic link would match nothing. The weak form also accepts a file
  // that does not exist.
  const std::string base = std::filesystem::weakly_canonical(file).string();
  while (dirent* entry = ::readdir(fds)) {
    char target[PATH_MAX];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    // readlink writes no terminating zero and returns the length, so the text below is built from
    // that length. The entries . and .. are not links here, so they give -1 and are skipped.
    const ssize_t length = ::readlink(link.c_str(), target, sizeof(target) - 1);
    if (length <= 0) {
      continue;
    }
    const std::string opened(target, static_cast<std::size_t>(length));
    if (opened == base || opened == base + "-wal" || opened == base + "-shm") {
      ++count;
    }
  }
  ::closedir(fds);
  return count;
}

class AccessDbTest : public DataSceneTest {
 protected:
  void SetUp() override {
    // Loading also runs one frame, in which the connections open their files; the IsOpen checks
    // below depend on that.
    Load(1);
    facade = FacadeAt("Hub/Data");
    ASSERT_NE(facade, nullptr);
    gameData = ConnectionAt("Databases/GameData");
    slot = ConnectionAt("Databases/Slot");
    ASSERT_TRUE(gameData && gameData->IsOpen());
    ASSERT_TRUE(slot && slot->IsOpen());
  }

  // Borrowed from the scene, which owns them. They are valid until their object is destroyed, as
  // the last test does to the facade.
  AccessDb* facade = nullptr;
  engine::DatabaseConnection* gameData = nullptr;
  engine::DatabaseConnection* slot = nullptr;
};

TEST_F(AccessDbTest, EveryTableHasItsDatabaseAndOtherNamesHaveNone) {
  const std::vector<std::string> gameDataTables = {"Buildings", "Citizens",      "Items",    "ItemCombos",
                                                   "ItemText",  "KingdomEvents", "Language", "Requirements",
                                                   "Rewards",   "Skills",        "Spells"};
  const std::vector<std::string> slotTables = {"Kingdom",         "Playercitizens", "PlayerCitizenRecord",
                                               "Playerbuildings", "PlayerItems",    "PlayerMounts",
                                               "PlayerOptions",   "EnemyWaves",     "Objectives",
                                               "SpecialOffers",   "CitizenCommands"};
  for (const auto& table : gameDataTables) {
    EXPECT_EQ(facade->SelectDB(table), gameData) << table;
  }
  for (const auto& table : slotTables) {
    EXPECT_EQ(facade->SelectDB(table), slot) << table;
  }
  // Lookup is exact in case and spacing: Playercitizens is a table here, PlayerCitizens is not.
  // ItemDB and SpellData are row types whose tables are called Items and Spells, and
  // sqlite_master, though present in every SQLite file, is not offered.
  for (const std::string table :
       {"PlayerCitizens", "kingdom", "", "Kingdom ", "ItemDB", "SpellData", "sqlite_master"}) {
    EXPECT_EQ(facade->SelectDB(table), nullptr) << "'" << table << "'";
  }
}

TEST_F(AccessDbTest, ReadsComeFromTheDatabaseThatHoldsTheTable) {
  // Each table exists in only one of the two files, so a read routed to the wrong one would fail.
  const auto kingdoms = facade->GetTable<Kingdom>("Kingdom", "");
  ASSERT_EQ(kingdoms.size(), 1u);
  EXPECT_EQ(kingdoms[0].Id, 1);

  const auto mill = facade->GetTable<Buildings>("Buildings", "Id=5");
  ASSERT_EQ(mill.size(), 1u);
  EXPECT_EQ(mill[0].Id, 5);
  EXPECT_EQ(mill[0].Name, "BUILDING_MILL");

  // Two tables named differently from their row types.
  const auto items = facade->GetTable<ItemDB>("Items");
  EXPECT_EQ(static_cast<int>(items.size()),
            gameData->Connection().QueryValue<int>("SELECT count(*) FROM Items").value());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].Id, 1);
  EXPECT_EQ(items[0].Id_Name, 10001);
  EXPECT_EQ(items[0].Id_Description, 20001);

  const auto spells = facade->GetTable<SpellData>("Spells");
  ASSERT_EQ(spells.size(), 41u);
  EXPECT_EQ(spells[0].Name, "Fireball");
  EXPECT_EQ(spells[0].Cost, 30);
  EXPECT_FLOAT_EQ(spells[0].DelayToEffect, 0.8f);

  // The game-data road takes only game-data tables.
  EXPECT_EQ(facade->GetStaticTable<SpellData>("Spells").size(), 41u);
}

TEST_F(AccessDbTest, AFailedReadNamesTheWholeQuery) {
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string message;
    bool reachedConnection;  // whether the statement was handed to a connection at all
  };
  // A name outside the table map fails before a statement runs, while a bad column or an unbound
  // parameter is found only by the connection. The outer message has the same form for both.
  const std::vector<Case> cases = {
      {"capital C", [&] { facade->GetTable<Playercitizens>("PlayerCitizens", ""); },
       "Error en la query: SELECT * FROM PlayerCitizens", false},
      {"small k", [&] { facade->GetTable<Kingdom>("kingdom"); }, "Error en la query: SELECT * FROM kingdom",
       false},
      {"no name", [&] { facade->GetTable<Kingdom>(""); }, "Error en la query: SELECT * FROM ", false},
      {"a name carrying SQL", [&] { facade->GetTable<Kingdom>("Kingdom; DELETE FROM Kingdom"); },
       "Error en la query: SELECT * FROM Kingdom; DELETE FROM Kingdom", false},
      {"missing column", [&] { facade->GetTable<Kingdom>("Kingdom", "Nope=1"); },
       "Error en la query: SELECT * FROM Kingdom WHERE Nope=1", true},
      {"slot table on the game-data road", [&] { facade->GetStaticTable<Kingdom>("Kingdom"); },
       "Error en la query: SELECT * FROM Kingdom", false},
      {"a condition without its value", [&] { facade->GetTable<Buildings>("Buildings", "Id=?"); },
       "Error en la query: SELECT * FROM Buildings WHERE Id=?", true},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
      // The cause travels inside, for the log of a traced run.
      const std::string cause = NestedMessage(error);
      EXPECT_FALSE(cause.empty()) << c.what;
      // find gives npos when the facade's own refusal is absent, meaning a connection got the
      // statement. For the missing column both sides are true; for the small k the phrase is found
      // and both are false.
      EXPECT_EQ(cause.find("no database of the facade") == std::string::npos, c.reachedConnection)
          << c.what << ": " << cause;
    }
  }
  // Nothing was deleted by the name that carried SQL.
  EXPECT_EQ(facade->GetTable<Kingdom>("Kingdom").size(), 1u);

  // A row that does not map to its record fails the same way.
  slot->Execute("UPDATE Kingdom SET KingdomDate='not a date'");
  try {
    facade->GetTable<Kingdom>("Kingdom");
    ADD_FAILURE() << "no error for a row that does not map";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Error en la query: SELECT * FROM Kingdom");
  }

  // And so does a table in the map whose connection is closed.
  slot->Close();
  try {
    facade->GetTable<Kingdom>("Kingdom");
    ADD_FAILURE() << "no error on a closed connection";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Error en la query: SELECT * FROM Kingdom");
  }
}

TEST_F(AccessDbTest, ConditionValuesAreBoundNeverSpliced) {
  const auto yes = facade->GetTable<Language>("Language", "Id=?", std::string("YES"));
  ASSERT_EQ(yes.size(), 1u);
  EXPECT_EQ(yes[0].English, "Yes");
  // Pasted into the text, this value would give Id='YES' OR '1'='1' and match every row. Bound, it
  // is compared as one long key, which no row has.
  EXPECT_TRUE(facade->GetTable<Language>("Language", "Id=?", std::string("YES' OR '1'='1")).empty());
  EXPECT_EQ(facade->GetTable<Buildings>("Buildings", "Id>=? AND Id<?", 2, 4).size(), 2u);
}

TEST_F(AccessDbTest, HashWhereAndHashFields) {
  struct WhereCase {
    std::vector<AccessDb::WhereValue> args;
    std::optional<std::string> expected;
  };
  // Text is quoted and an inner quote doubled, so O'Brien becomes 'O''Brien'; numbers stay bare
  // and true becomes 1. An empty list is a valid empty condition, but three entries leave Name =
  // without a value and give nullopt.
  const std::vector<WhereCase> cases = {
      {{"Id =", 5, "Name =", "Lance"}, "Id = 5 AND Name = 'Lance'"},
      {{"Name =", "O'Brien"}, "Name = 'O''Brien'"},
      {{"Speed >", 1.5, "Alive =", true}, "Speed > 1.5 AND Alive = 1"},
      {{}, ""},
      {{"Id =", 5, "Name ="}, std::nullopt},
  };
  engine::LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(AccessDb::HashWhere(c.args), c.expected);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Db Error: args requires an even number of arguments!"));

  EXPECT_EQ(AccessDb::HashFields({}), " * ");
  EXPECT_EQ(AccessDb::HashFields({"Id", "Name"}), "Id,Name");
}

TEST_F(AccessDbTest, WritesAndDeletesLandInTheSaveSlot) {
  // The members are Id, Id_Item and Id_Owner in that order. Id picks the row, so the update turns
  // 5, 3, 0 into 5, 4, 1.
  facade->InsertData(PlayerItems{5, 3, 0});
  facade->UpdateData(PlayerItems{5, 4, 1});
  facade->UpdateData(PlayerItems{99, 4, 1});  // no such row: nothing changes, no error
  auto items = facade->GetTable<PlayerItems>("PlayerItems");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Id_Item, 4);
  EXPECT_EQ(items[0].Id_Owner, 1);
  EXPECT_THROW(facade->InsertData(PlayerItems{5, 1, 0}), engine::DatabaseError);

  Playercitizens second;
  second.Id = 2;
  facade->DeleteCitizen(second);
  const auto citizens = facade->GetTable<Playercitizens>("Playercitizens");
  ASSERT_EQ(citizens.size(), 1u);
  EXPECT_EQ(citizens[0].Id, 1);

  facade->InsertData(PlayerItems{6, 3, 0});
  // Item and owner are 0 here while the stored row has 4 and 1: the match is on Id alone. Row 6 is
  // there to show that the delete spares other rows.
  facade->DeleteItemRecord(PlayerItems{5, 0, 0});
  EXPECT_EQ(facade->GetTable<PlayerItems>("PlayerItems").size(), 1u);
  facade->ResetTable("PlayerItems");
  EXPECT_TRUE(facade->GetTable<PlayerItems>("PlayerItems").empty());

  // ResetTable does not catch, and checks the name first.
  EXPECT_THROW(facade->ResetTable("PlayerItems; DROP TABLE Kingdom"), engine::DatabaseError);
  EXPECT_EQ(facade->GetTable<Kingdom>("Kingdom").size(), 1u);
}

TEST_F(AccessDbTest, GetFieldByIdReadsOneColumnOfOneRow) {
  EXPECT_EQ(facade->GetFieldById<Kingdom>("Kingdom", "Name", 1), "DEFAULT");
  EXPECT_EQ(facade->GetFieldById<SpellData>("Spells", "Cost", 1), "30");
  try {
    // The template's kingdom has Id 1, so 7 finds no row. That is an error carrying the table's
    // name, not an empty string.
    facade->GetFieldById<Kingdom>("Kingdom", "Name", 7);
    ADD_FAILURE() << "no error for a missing row";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "No existe la tabla: Kingdom");
  }
  // Only a column of the row type may be named.
  EXPECT_THROW(facade->GetFieldById<Kingdom>("Kingdom", "Name FROM Kingdom; --", 1), std::invalid_argument);
  EXPECT_THROW(facade->GetFieldById<Kingdom>("Nowhere", "Name", 1), engine::DatabaseError);
}

TEST_F(AccessDbTest, DestroyingTheFacadeClosesBothFiles) {
  const auto gameDataFile = gameData->WorkingFile();
  const auto slotFile = slot->WorkingFile();
  EXPECT_EQ(gameDataFile.filename(), "GameData.bytes");
  EXPECT_EQ(slotFile.filename(), "SaveSlot1.bytes");
  // Both counts must be above 0 first; otherwise the zeros expected at the end would prove nothing
  // if the paths never matched.
  ASSERT_GT(OpenDescriptors(gameDataFile), 0);
  ASSERT_GT(OpenDescriptors(slotFile), 0);

  // The connections live on objects of their own: only the facade goes.
  engine::Object::Destroy(facade->gameObject());
  // The frame lets the destruction take effect. From here on `facade` dangles, while both
  // connection pointers stay usable.
  engine.RunFrames(1);

  EXPECT_FALSE(gameData->IsOpen());
  EXPECT_FALSE(slot->IsOpen());
  EXPECT_EQ(OpenDescriptors(gameDataFile), 0);
  EXPECT_EQ(OpenDescriptors(slotFile), 0);
  // The last connection to go folds the write-ahead log back into the file.
  EXPECT_FALSE(std::filesystem::exists(slotFile.string() + "-wal"));
}

}  // namespace
