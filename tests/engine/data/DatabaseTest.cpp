/*
 * Exercises the database layer on real SQLite files in a temporary folder that each test makes for
 * itself. Open copies a template to a .bytes file of the same stem in the data folder, unless that
 * copy exists, and then works on the copy; OpenFile works on the given file itself. Rows are
 * mapped to structs by column name. A failed statement throws DatabaseError, while a failed Open
 * returns false and leaves its reason in LastError. The default template holds one hero: Id 1,
 * "King", 100 gold.
 */
#include "DataFixture.h"

#include "engine/data/Database.h"
#include "engine/data/DatabaseLog.h"
#include "engine/data/WorkingCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

using datafixture::Hero;
using datafixture::HeroProbe;
using datafixture::TempFolder;
using engine::Database;
using engine::DatabaseError;
using engine::DateTime;

namespace {

Hero SampleHero(std::int32_t id) {
  Hero hero;
  hero.Id = id;
  hero.Name = "Lance";
  hero.Gold = 5'000'000'000LL;  // past 32 bits on purpose
  // 0.1f and 1/3 have no exact binary form, so comparing whole rows with == after a round trip
  // shows that no precision is lost on the way.
  hero.Speed = 0.1f;
  hero.Fame = 1.0 / 3.0;
  hero.Alive = true;
  hero.Born = DateTime::FromLocal(2023, 12, 31, 23, 59, 58);
  return hero;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    templateFile = datafixture::MakeTemplate(folder / "Slot.sqlite");
    ASSERT_TRUE(db.Open(templateFile, folder / "data")) << db.LastError();
  }

  // Declared before `db` and so destroyed after it: the connection closes its files before the
  // folder is deleted.
  TempFolder folder;
  std::filesystem::path templateFile;
  Database db;
};

TEST(WorkingCopyTest, FirstOpenCopiesTheTemplateByteForByteAndLaterOpensKeepTheSlot) {
  TempFolder folder;
  const auto templateFile = datafixture::MakeTemplate(folder / "SaveSlot1.sqlite");
  const auto working = engine::WorkingCopy::PathFor(templateFile, folder / "data");
  EXPECT_EQ(working, folder / "data" / "SaveSlot1.bytes");

  // The first open makes the copy: the template's pages, byte for byte (only the 100-byte file header
  // differs, where the connection records its switch to WAL).
  {
    // The inner scope closes the connection before the files are read: while it is open, changed
    // pages may still sit in the write-ahead log instead of the main file.
    Database db;
    ASSERT_TRUE(db.Open(templateFile, folder / "data")) << db.LastError();
  }
  auto copied = datafixture::Bytes(working);
  auto original = datafixture::Bytes(templateFile);
  // Must hold before std::equal below, which is given no end for the second range and would read
  // past a shorter one.
  ASSERT_EQ(copied.size(), original.size());
  EXPECT_TRUE(std::equal(copied.begin() + 100, copied.end(), original.begin() + 100));
  // The copy itself is exact.
  const auto exact = folder / "exact" / "SaveSlot1.bytes";
  // Ensure returns true when it made the copy and false, as further down, when one was already
  // there. Nothing has made the "exact" folder yet, so that is left to Ensure too.
  ASSERT_TRUE(engine::WorkingCopy::Ensure(templateFile, exact));
  EXPECT_EQ(datafixture::Bytes(exact), original);
  EXPECT_FALSE(std::filesystem::exists(exact.string() + ".tmp" + std::to_string(::getpid())));

  // A game played in the slot, then the slot opened again: the copy is not made anew.
  const auto templateBytes = datafixture::Bytes(templateFile);
  {
    Database db;
    ASSERT_TRUE(db.Open(templateFile, folder / "data")) << db.LastError();
    EXPECT_EQ(db.FilePath(), working);
    EXPECT_EQ(db.TemplateName(), "SaveSlot1");
    EXPECT_EQ(db.Execute("UPDATE Heroes SET Gold = ? WHERE Id = ?", 999, 1), 1);
  }
  EXPECT_FALSE(engine::WorkingCopy::Ensure(templateFile, working));
  Database again;
  ASSERT_TRUE(again.Open(templateFile, folder / "data"));
  EXPECT_EQ(again.QueryValue<std::int64_t>("SELECT Gold FROM Heroes WHERE Id = 1"), 999);
  EXPECT_EQ(datafixture::Bytes(templateFile), templateBytes);
}

TEST(WorkingCopyTest, ACopyAKilledRunLeftIsRemovedBeforeTheSlotIsMade) {
  TempFolder folder;
  const auto templateFile = datafixture::MakeTemplate(folder / "SaveSlot1.sqlite");
  const auto working = engine::WorkingCopy::PathFor(templateFile, folder.Path());
  // Half copies under this slot's temporary names, and a file of another slot's.
  for (const char* name : {"SaveSlot1.bytes.tmp4242", "SaveSlot1.bytes.tmp", "SaveSlot2.bytes.tmp77"}) {
    std::ofstream(folder / name) << "half a copy";
  }
  ASSERT_TRUE(engine::WorkingCopy::Ensure(templateFile, working));
  EXPECT_EQ(datafixture::Bytes(working), datafixture::Bytes(templateFile));
  EXPECT_FALSE(std::filesystem::exists(folder / "SaveSlot1.bytes.tmp4242"));
  EXPECT_FALSE(std::filesystem::exists(folder / "SaveSlot1.bytes.tmp"));
  // The clean-up goes by this slot's own name: a temporary file of another slot may belong to a
  // copy still being made.
  EXPECT_TRUE(std::filesystem::exists(folder / "SaveSlot2.bytes.tmp77"));
}

TEST(DatabaseOpenTest, AFailedOpenLeavesNoConnectionAndSaysWhy) {
  TempFolder folder;
  {
    std::ofstream notADatabase(folder / "Broken.sqlite");
    notADatabase << "this is a text file, long enough to not look like an empty database at all........"
                    "................................................................................";
  }
  struct Case {
    const char* what;
    std::filesystem::path templateFile;
  };
  const Case cases[] = {
      {"missing template", folder / "Missing.sqlite"},
      {"not a database", folder / "Broken.sqlite"},
  };
  std::vector<std::string> logged;
  engine::DatabaseLog::SetSink([&](engine::DatabaseLog::Level level, const std::string& line) {
    if (level == engine::DatabaseLog::Level::Error) {
      logged.push_back(line);
    }
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logged.clear();
    Database db;
    EXPECT_FALSE(db.Open(c.templateFile, folder / "data"));
    EXPECT_FALSE(db.IsOpen());
    // The message names the working copy, not the template: for Missing.sqlite it has to contain
    // "Missing.bytes".
    EXPECT_NE(db.LastError().find(c.templateFile.stem().string() + ".bytes"), std::string::npos)
        << db.LastError();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], db.LastError());
    EXPECT_THROW(db.Execute("SELECT 1"), DatabaseError);
    EXPECT_THROW(db.Query<Hero>("SELECT * FROM Heroes"), DatabaseError);
  }
  engine::DatabaseLog::SetSink(nullptr);
}

TEST_F(DatabaseTest, EveryConnectionUsesWalNormalSyncAndABusyTimeout) {
  // SQLite records WAL mode in the file, but synchronous and busy_timeout belong to the
  // connection, so those two have to be set anew at every open.
  EXPECT_EQ(db.QueryValue<std::string>("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(db.QueryValue<int>("PRAGMA synchronous"), 1);  // NORMAL
  EXPECT_EQ(db.QueryValue<int>("PRAGMA busy_timeout"), Database::DefaultBusyTimeoutMs);
  EXPECT_TRUE(db.QuickCheck());
  EXPECT_FALSE(db.IsInTransaction());
}

TEST(DatabaseQuickCheckTest, ADamagedFileFailsTheCheck) {
  TempFolder folder;
  std::string sql =
      "BEGIN; CREATE TABLE Heroes (Id integer PRIMARY KEY, Name varchar);"
      "CREATE INDEX HeroNames ON Heroes (Name);";
  for (int i = 0; i < 400; ++i) {
    sql +=
        "INSERT INTO Heroes VALUES (" + std::to_string(i) + ", 'citizen number " + std::to_string(i) + "');";
  }
  sql += "COMMIT;";
  const auto templateFile = datafixture::MakeTemplate(folder / "Slot.sqlite", sql);
  {
    // Scribble over the middle of the file, past the schema page.
    std::fstream file(templateFile, std::ios::in | std::ios::out | std::ios::binary);
    // 12288 + 100 = 12388, and 3000 bytes from there end at 15387: with 4096-byte pages, all
    // inside the fourth page. The header and schema page stay readable, so Open still succeeds and
    // only QuickCheck finds the damage. Opening for in and out together keeps the rest of the
    // file, where out alone would empty it.
    file.seekp(4096 * 3 + 100);
    const std::string garbage(3000, '\x5a');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  Database db;
  ASSERT_TRUE(db.Open(templateFile, folder / "data")) << db.LastError();
  EXPECT_FALSE(db.QuickCheck());
}

TEST_F(DatabaseTest, RecordsRoundTripThroughInsertQueryUpdateAndDelete) {
  Hero hero = SampleHero(2);
  EXPECT_EQ(db.Insert(hero), 1);
  auto read = db.Query<Hero>("SELECT * FROM Heroes WHERE Id = ?", 2);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], hero);
  // Dates are kept as UTC "yyyy-MM-dd HH:mm:ssZ" text (the same instant in every zone), booleans as 0/1.
  const std::string born = db.QueryValue<std::string>("SELECT Born FROM Heroes WHERE Id = 2").value_or("");
  EXPECT_EQ(born.size(), 20u) << born;
  EXPECT_EQ(born.back(), 'Z') << born;
  EXPECT_EQ(DateTime::Parse(born), hero.Born);
  // The || operator joins type and value: 'integer' and 1 give "integer1", which tells a stored
  // number from the text '1' or 'true'.
  EXPECT_EQ(db.QueryValue<std::string>("SELECT typeof(Alive) || Alive FROM Heroes WHERE Id = 2"), "integer1");

  hero.Name = "Lagolas";
  hero.Gold = -3;
  hero.Alive = false;
  hero.Speed = 7.5f;
  hero.Born = DateTime::FromLocal(2024, 3, 3, 19, 5, 9);
  // Update and Delete find the row by the key member, Id, and return the number of rows changed,
  // so the 0 further down means that no row had that key.
  EXPECT_EQ(db.Update(hero), 1);
  EXPECT_EQ(db.Query<Hero>("SELECT * FROM Heroes WHERE Id = ?", 2).at(0), hero);
  // The other row is untouched by the update of row 2.
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Heroes WHERE Id = 1"), "King");

  EXPECT_EQ(db.Delete(hero), 1);
  EXPECT_TRUE(db.Query<Hero>("SELECT * FROM Heroes WHERE Id = ?", 2).empty());
  // Written back or deleted after the row went: nothing changes and nothing is thrown.
  EXPECT_EQ(db.Update(hero), 0);
  EXPECT_EQ(db.Delete(hero), 0);
}

TEST_F(DatabaseTest, ADuplicateKeyThrowsAConstraintErrorAndLeavesTheRow) {
  Hero hero = SampleHero(1);
  try {
    db.Insert(hero);
    FAIL() << "a second row with Id 1 was accepted";
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(error.IsConstraint()) << error.what();
    EXPECT_NE(error.Sql().find("INSERT INTO \"Heroes\""), std::string::npos);
  }
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Heroes WHERE Id = 1"), "King");
  // The statement that failed is usable again at once.
  EXPECT_EQ(db.Insert(SampleHero(3)), 1);
}

TEST_F(DatabaseTest, RowsMapByColumnNameWhateverTheResultHolds) {
  // An extra column is skipped; members without a column, and NULL columns, keep their initial values.
  auto rows =
      db.Query<HeroProbe>("SELECT Gold AS Unrelated, Name, Id, NULL AS Born, 'x' AS Extra FROM Heroes");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Id, 1);
  EXPECT_EQ(rows[0].Name, "King");
  // The result does carry the gold, 100, but under the name Unrelated, so the member keeps its 7.
  // Going by the source column would give 100, and filling in a missing column would give 0.
  EXPECT_EQ(rows[0].Gold, 7);
  EXPECT_TRUE(rows[0].Alive);
  EXPECT_EQ(rows[0].Born, DateTime::FromLocal(2000, 1, 1));

  // A table that lacks a member's column still reads.
  db.Execute("CREATE TABLE Older (Id integer PRIMARY KEY, Name varchar)");
  db.Execute("INSERT INTO Older VALUES (?, ?)", 4, "Sancho");
  auto older = db.Query<Hero>("SELECT * FROM Older");
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0].Name, "Sancho");
  EXPECT_EQ(older[0].Gold, 0);
  EXPECT_EQ(older[0].Born, DateTime());
}

TEST_F(DatabaseTest, TextFromOutsideIsStoredAndReadVerbatim) {
  // Quotes, a semicolon and a comment mark would break or extend a statement put together from
  // strings; as a bound parameter they are plain text. The letters beyond ASCII test the encoding.
  const std::string name = "O'Brien \"the Bold\"; DROP TABLE Heroes; -- Ærøskøbing Ωμέγα 北京 🐉";
  Hero hero = SampleHero(2);
  hero.Name = name;
  db.Insert(hero);
  EXPECT_EQ(db.Execute("UPDATE Heroes SET Name = ? WHERE Id = ?", name, 1), 1);

  const auto rows = db.Query<Hero>("SELECT * FROM Heroes WHERE Name = ? ORDER BY Id", name);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, name);
  EXPECT_EQ(rows[1].Name, name);
  // SQLite counts characters, so the text went in as UTF-8, not as bytes of some other encoding.
  const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so leaving them out counts characters:
  // the dragon is four bytes but one character.
  EXPECT_EQ(db.QueryValue<long long>("SELECT length(Name) FROM Heroes WHERE Id = 1"), characters);
  // ColumnNames gives an empty list for a table that does not exist, so seven names show that the
  // DROP TABLE inside the text was not run.
  EXPECT_EQ(db.ColumnNames("Heroes").size(), 7u);
}

TEST_F(DatabaseTest, StatementFailuresNameTheStatement) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* sql;
  };
  const Case cases[] = {
      {"unknown column", [&] { db.Query<Hero>("SELECT Nope FROM Heroes"); }, "SELECT Nope FROM Heroes"},
      {"unknown table", [&] { db.Execute("DELETE FROM Nowhere"); }, "DELETE FROM Nowhere"},
      {"too few parameters", [&] { db.Execute("UPDATE Heroes SET Gold = ? WHERE Id = ?", 1); },
       "UPDATE Heroes SET Gold = ? WHERE Id = ?"},
      {"too many parameters", [&] { db.Query<Hero>("SELECT * FROM Heroes", 1); }, "SELECT * FROM Heroes"},
      {"a date column holding no date", [&] { db.Query<Hero>("SELECT 'soon' AS Born"); },
       "SELECT 'soon' AS Born"},
  };
  // The last case fails outside SQLite's own checks: 'soon' is a valid value for the query, and
  // only the mapping to Born rejects it. The error must still be a DatabaseError that names the
  // statement.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
      EXPECT_EQ(error.Sql(), c.sql);
      const std::string what = error.what();
      const auto at = what.find(c.sql);
      EXPECT_NE(at, std::string::npos) << what;
      // Searching on from `at + 1` finds a second mention, as when two layers both add the
      // statement to the message. If the first search failed, npos + 1 wraps to 0 and this one
      // finds nothing either.
      EXPECT_EQ(what.find(c.sql, at + 1), std::string::npos) << "named twice: " << what;
    }
  }
  EXPECT_EQ(db.Query<Hero>("SELECT * FROM Heroes").size(), 1u);
}

TEST_F(DatabaseTest, StatementsArePreparedOncePerTextAndRefreshedWhenTheSchemaChanges) {
  // The first pass puts both statements in the cache. From then on the same text must find its
  // prepared statement, so the count taken below may not grow.
  for (int i = 0; i < 3; ++i) {
    db.Query<HeroProbe>("SELECT * FROM Heroes");
    db.Update(SampleHero(1));
  }
  const auto cached = db.CachedStatementCount();
  db.Query<HeroProbe>("SELECT * FROM Heroes");
  db.Update(SampleHero(1));
  EXPECT_EQ(db.CachedStatementCount(), cached);

  // A column added while "SELECT *" is cached: the next read sees it (the way the slot upgrade adds
  // columns to a slot that is open).
  db.Execute("CREATE TABLE Legacy (Id integer PRIMARY KEY, Name varchar)");
  db.Execute("INSERT INTO Legacy (Id, Name) VALUES (1, 'King')");
  ASSERT_EQ(db.Query<HeroProbe>("SELECT * FROM Legacy").at(0).Gold, 7);
  db.Execute("ALTER TABLE \"Legacy\" ADD COLUMN \"Gold\" INTEGER DEFAULT 40");
  // SQLite gives existing rows the default of an added column, hence 40. A column list kept from
  // the read before the ALTER would leave the member at 7.
  EXPECT_EQ(db.Query<HeroProbe>("SELECT * FROM Legacy").at(0).Gold, 40);
  EXPECT_EQ(db.ColumnNames("Legacy"), (std::vector<std::string>{"Id", "Name", "Gold"}));
  EXPECT_TRUE(db.ColumnNames("Nowhere").empty());
}

TEST_F(DatabaseTest, CloseReleaseAndReopenOnAnotherTemplate) {
  const auto other = datafixture::MakeTemplate(folder / "SaveSlot2.sqlite",
                                               "CREATE TABLE Heroes (Id integer PRIMARY KEY, Name varchar);"
                                               "INSERT INTO Heroes VALUES (1, 'Other');");
  // Open on an open connection does nothing...
  EXPECT_TRUE(db.Open(other, folder / "data"));
  // Open returned true although `other` was not opened: true says that there is a connection, not
  // which template it uses. TemplateName tells that.
  EXPECT_EQ(db.TemplateName(), "Slot");
  // ...unless forced.
  EXPECT_TRUE(db.Open(other, folder / "data", true));
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Heroes"), "Other");

  db.Close();
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_THROW(db.Execute("SELECT 1"), DatabaseError);
  db.Release();
  db.Release();
  EXPECT_TRUE(db.TemplateName().empty());

  ASSERT_TRUE(db.Open(templateFile, folder / "data"));
  EXPECT_EQ(db.QueryValue<std::string>("SELECT Name FROM Heroes"), "King");
  // Once every connection has closed, nothing is left of the write-ahead log.
  db.Release();
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Slot.bytes-wal"));
}

TEST_F(DatabaseTest, TheGameDataCanBeReadInPlaceWithoutACopy) {
  Database gameData;
  // The second argument opens the file read-only, which is why the DELETE below throws.
  ASSERT_TRUE(gameData.OpenFile(templateFile, true)) << gameData.LastError();
  EXPECT_EQ(gameData.Query<Hero>("SELECT * FROM Heroes").size(), 1u);
  EXPECT_THROW(gameData.Execute("DELETE FROM Heroes"), DatabaseError);
  // A working copy beside the template would have this name. The fixture's own copy lies under
  // "data" and does not count here.
  EXPECT_FALSE(std::filesystem::exists(folder / "Slot.bytes"));
}

}  // namespace
