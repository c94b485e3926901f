/*
 * Reads the static game data through the reader that the scene's facade hands out, and pins down
 * how each kind of miss is reported. A missing text or item throws, while a missing building row
 * gives an empty optional.
 */
#include "DataScene.h"

#include "game/data/GameDataReader.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace SQL::Tablas;
using datascene::DataSceneTest;

TEST_F(DataSceneTest, TheGameDataReaderReadsShippedRowsAndNamesNoSaveSlotTable) {
  Load(1);
  const GameDataReader reader = FacadeAt("Hub/Data")->GameData();
  // The reader works on the scene's own GameData connection rather than opening another.
  EXPECT_EQ(reader.Connection(), ConnectionAt("Databases/GameData"));

  EXPECT_EQ(reader.Text("YES").English, "Yes");
  EXPECT_THROW(reader.Text("NO_SUCH_KEY"), std::out_of_range);
  EXPECT_THROW(reader.Text("YES' OR '1'='1"), std::out_of_range) << "the key is bound, never spliced";
  // A negative item id counts as a missing row, so it throws just like an unknown text key.
  EXPECT_THROW(reader.ItemText(-1), std::out_of_range);

  const auto mine = reader.BuildingBaseRow("BUILDING_MINE");
  ASSERT_TRUE(mine.has_value());
  EXPECT_EQ(mine->Name, "BUILDING_MINE");
  EXPECT_FALSE(reader.BuildingBaseRow("BUILDING_NOWHERE").has_value());
  EXPECT_FALSE(reader.Rows<Buildings>("Buildings").empty());

  // The save slot's tables are not the reader's, whatever the connection would answer.
  for (const std::string table : {"Kingdom", "PlayerOptions", "Nowhere"})
    EXPECT_THROW(reader.Rows<Kingdom>(table), std::invalid_argument) << table;
  // Without a connection every read fails, saying so.
  EXPECT_THROW(GameDataReader(nullptr).Text("YES"), std::runtime_error);
}

}  // namespace
