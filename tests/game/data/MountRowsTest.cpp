#include "SlotScene.h"

#include "game/data/MountRows.h"
#include "game/data/tables/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SQL::Tablas;
using slotscene::Columns;
using slotscene::SlotSceneTest;

// The stable's rows are completed when a game scene loads its slot.
class MountRowsTest : public SlotSceneTest {
 protected:
  void SetUp() override {
    Load(GameDocument(), 1);
    engine.RunFrames(1);
    // As the game scene's loading leaves it: the data manager on the hub's facade.
    Manager()->dbaccess = engine::FindObjectOfType<AccessDb>();
  }
  // Slot 0 with `sql` run on it, opened, its mount rows held as the loading holds them.
  void Prepare(const std::string& sql) {
    MakeSlot(0, sql);
    OpenSlot(0);
    *Manager()->mlist = Rows();
  }
  static std::vector<PlayerMounts> Rows() {
    return SlotConnection().Query<PlayerMounts>("SELECT * FROM PlayerMounts");
  }
  static std::vector<std::string> Names(const std::vector<PlayerMounts>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) {
      names.push_back(row.Name);
    }
    return names;
  }
};

TEST_F(MountRowsTest, ShortTablesAreCompletedToTheTwentyKinds) {
  struct Case {
    int kept;
    const char* extra;
  };
  // Six and twelve rows are what older slots hold; fifteen is a table completed half-way.
  const Case cases[] = {{6, "ALTER TABLE Playercitizens DROP COLUMN Mount;"}, {12, ""}, {15, ""}};
  const auto canonical = Names(MountRows::Canonical());
  for (const Case& c : cases) {
    Prepare(
        "UPDATE PlayerMounts SET Amount = 2 WHERE Name = 'Boar'; DELETE FROM PlayerMounts WHERE rowid > " +
        std::to_string(c.kept) + ";" + c.extra);
    const auto held = Manager()->mlist;
    Manager()->AddNewMounts();
    // The same list, now with every kind in stored order; what the slot had stays.
    EXPECT_EQ(Manager()->mlist, held);
    EXPECT_EQ(Names(*held), canonical) << c.kept;
    EXPECT_EQ(held->at(4).Amount, 2) << c.kept;
    EXPECT_EQ(held->at(19).Cost, 150) << c.kept;
    const auto columns = Columns(SlotFile(0), "Playercitizens");
    EXPECT_NE(std::find(columns.begin(), columns.end(), "Mount"), columns.end()) << c.kept;
  }
  // A full table is left alone, prices included.
  Prepare("UPDATE PlayerMounts SET Cost = 9999 WHERE Name = 'Bull';");
  Manager()->AddNewMounts();
  EXPECT_EQ(Rows().at(19).Cost, 9999);
}

TEST_F(MountRowsTest, PricesAboveTheDearestKindAreRepairedByName) {
  struct Case {
    const char* what;
    const char* sql;
    bool repaired;
  };
  const Case cases[] = {
      {"the dearest kind at its price", "UPDATE PlayerMounts SET Cost = 70 WHERE Name = 'Horse';", false},
      {"one price too high",
       "UPDATE PlayerMounts SET Cost = 70 WHERE Name = 'Horse'; "
       "UPDATE PlayerMounts SET Cost = 5001 WHERE Name = 'Stag';",
       true},
      {"a short table",
       "DELETE FROM PlayerMounts WHERE rowid > 8; UPDATE PlayerMounts SET Cost = 9000 WHERE "
       "Name = 'Spider'; UPDATE PlayerMounts SET Cost = 70 WHERE Name = 'Horse';",
       true},
  };
  for (const Case& c : cases) {
    Prepare(c.sql);
    const auto before = Rows();
    Manager()->FixPricesMounts();
    const auto after = Rows();
    ASSERT_EQ(after.size(), before.size()) << c.what;
    for (std::size_t i = 0; i < after.size(); ++i) {
      const int expected = c.repaired ? MountRows::Find(after[i].Name)->Cost : before[i].Cost;
      EXPECT_EQ(after[i].Cost, expected) << c.what << ": " << after[i].Name;
    }
  }
}

TEST_F(MountRowsTest, ARebuiltTableHoldsTheTwentyKindsAndNoneOwned) {
  Prepare(
      "UPDATE PlayerMounts SET Amount = 4; INSERT INTO PlayerMounts (Name, Amount, Speed, Cost) "
      "VALUES ('Unicorn', 1, 20, 9);");
  Manager()->ReseMountsTable();
  const auto rows = Rows();
  EXPECT_EQ(Names(rows), Names(MountRows::Canonical()));
  for (const auto& row : rows) {
    EXPECT_EQ(row.Amount, 0) << row.Name;
  }
  EXPECT_FLOAT_EQ(rows.at(1).Speed, 7.5f);
}

}  // namespace
