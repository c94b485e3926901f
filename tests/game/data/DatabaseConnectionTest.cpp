/*
 * Covers how a connection turns its template's name into an open SQLite file: a writable one works
 * on a copy in the data folder, a read-only one on the shipped file. Each test loads a small scene
 * of its own, in which the connections try to open as they wake, and then checks their state and
 * reads through them. Moving to another file takes a close, a release, a new template name and an
 * open, in that order.
 */
#include "DataScene.h"

#include "engine/core/LogCapture.h"
#include "engine/data/DataFixture.h"
#include "engine/data/DatabaseError.h"
#include "engine/data/Transaction.h"
#include "game/data/DB_Selector.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace SQL::Tablas;
using datascene::Connection;
using datascene::DataSceneTest;
using datascene::json;

// Needs an open connection and at least one row; a closed one throws from Query and an empty table
// from at().
std::string KingdomName(engine::DatabaseConnection& connection) {
  return connection.Query<Kingdom>("SELECT * FROM Kingdom").at(0).Name;
}

class DatabaseConnectionTest : public DataSceneTest {};

TEST_F(DatabaseConnectionTest, ASlotIsRePointedAndEachSlotKeepsItsWorkingCopy) {
  const json selector = {{"name", "Selector"},
                         {"components",
                          {{{"type", "DB_Selector"},
                            {"fields",
                             {{"databaseFile1", "SaveSlot1"},
                              {"databaseFile2", "SaveSlot2"},
                              {"databaseFile3", "SaveSlot3"},
                              {"databaseFile4", "SaveSlot4"}}}}}}};
  Load(0, json{{"objects", {selector, Connection("Slot", "SaveSlot1")}}});
  auto* slot = ConnectionAt("Slot");
  auto* slots = engine::GameObject::Find("Selector")->GetComponent<DB_Selector>();
  ASSERT_TRUE(slot && slots);
  // Opened when it woke, on its working copy in the data folder.
  ASSERT_TRUE(slot->IsOpen());
  EXPECT_EQ(slot->WorkingFile(), folder.Path() / "SaveSlot1.bytes");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SaveSlot1.bytes"));
  // Marks slot 1, so a later read tells its copy from a fresh template, whose kingdom is called
  // DEFAULT.
  slot->Execute("UPDATE Kingdom SET Name=? WHERE Id=1", std::string("First"));

  // What the data manager does when a slot is chosen.
  auto repoint = [&](int index) {
    // Closing comes first because Open leaves an open connection on its old file. The index counts
    // from 0 while the fields count from 1, so repoint(1) takes databaseFile2, which is SaveSlot2.
    slot->Close();
    slot->Release();
    slot->databaseTemplate = slots->DatabaseSelected(index);
    return slot->Open(false);
  };
  ASSERT_TRUE(repoint(1));
  EXPECT_EQ(slot->TemplateName(), "SaveSlot2");
  EXPECT_EQ(slot->WorkingFile(), folder.Path() / "SaveSlot2.bytes");
  EXPECT_EQ(KingdomName(*slot), "DEFAULT");
  ASSERT_TRUE(repoint(3));
  EXPECT_EQ(slot->TemplateName(), "SaveSlot4");
  ASSERT_TRUE(repoint(0));
  // The name survives the trips to slots 2 and 4, so reopening uses the existing working copy and
  // does not lay the template over it.
  EXPECT_EQ(KingdomName(*slot), "First");

  // Opening an open connection changes nothing.
  slot->databaseTemplate = "SaveSlot3";
  EXPECT_TRUE(slot->Open(false));
  EXPECT_EQ(KingdomName(*slot), "First");

  EXPECT_FALSE(slot->IsInTransaction());
  {
    engine::Transaction transaction(slot->Connection());
    EXPECT_TRUE(slot->IsInTransaction());
  }
  EXPECT_FALSE(slot->IsInTransaction());

  // Any other index names no template: the connection stays closed and says so in the log.
  for (int index : {4, -1}) {
    // A new capture for each index, so the second cannot pass on the first one's message. The
    // close has already happened when the lookup fails, so the former slot is not left in use.
    engine::LogCapture log;
    EXPECT_FALSE(repoint(index)) << index;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template")) << log.Text();
    EXPECT_FALSE(slot->IsOpen());
  }
}

TEST_F(DatabaseConnectionTest, AFailedOpenIsLoggedAndLeavesNoConnection) {
  const auto broken = folder.Path() / "templates" / "Broken.sqlite";
  std::filesystem::create_directories(broken.parent_path());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the scene loads.
  std::ofstream(broken) << "not a database at all, just words in a file";

  // Must exist before Load, because the connections try to open, and log their errors, while the
  // scene wakes.
  engine::LogCapture log;
  Load(0, json{{"objects",
                {Connection("Missing", "NoSuchSlot"), Connection("Empty", ""),
                 Connection("Broken", broken.string())}}});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchSlot")) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken.bytes")) << log.Text();
  for (const char* name : {"Missing", "Empty", "Broken"}) {
    auto* connection = ConnectionAt(name);
    ASSERT_NE(connection, nullptr) << name;
    EXPECT_FALSE(connection->IsOpen()) << name;
    EXPECT_THROW(connection->Query<Kingdom>("SELECT * FROM Kingdom"), engine::DatabaseError) << name;
    EXPECT_THROW(connection->Update(Kingdom{}), engine::DatabaseError) << name;
  }
  // A failed template leaves no empty database behind under its name.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "NoSuchSlot.bytes"));
}

TEST_F(DatabaseConnectionTest, GameDataIsReadWhereItShipsAndNeverWrittenASlotKeepsItsCopy) {
  json gameData = Connection("GameData", "GameData");
  gameData["components"][0]["fields"]["readOnly"] = true;
  Load(0, json{{"objects", {gameData, Connection("Slot", "SaveSlot1")}}});
  auto* data = ConnectionAt("GameData");
  auto* slot = ConnectionAt("Slot");
  ASSERT_TRUE(data->IsOpen() && slot->IsOpen());
  const auto shipped = data->TemplatePath();
  const auto shippedBytes = datafixture::Bytes(shipped);

  // The shipped file itself, in its own journal mode: no copy in the data folder, no write.
  EXPECT_EQ(data->WorkingFile(), shipped);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "GameData.bytes"));
  // A write-ahead log would put companion files beside the shipped one; delete is SQLite's
  // rollback journal mode.
  EXPECT_EQ(data->Connection().QueryValue<std::string>("PRAGMA journal_mode"), "delete");
  EXPECT_THROW(data->Execute("UPDATE Language SET English='Stale' WHERE Id='YES'"), engine::DatabaseError);
  slot->Execute("UPDATE Kingdom SET Name='Kept' WHERE Id=1");
  for (auto* connection : {data, slot}) {
    connection->Close();
    ASSERT_TRUE(connection->Open(false));
  }
  EXPECT_EQ(data->Query<Language>("SELECT * FROM Language WHERE Id=?", std::string("YES")).at(0).English,
            "Yes");
  EXPECT_EQ(KingdomName(*slot), "Kept");
  // Closed before comparing, so that anything the connection still held back would have reached
  // the file.
  data->Close();
  EXPECT_EQ(datafixture::Bytes(shipped), shippedBytes);
  EXPECT_FALSE(std::filesystem::exists(shipped.string() + "-wal"));
}

}  // namespace
