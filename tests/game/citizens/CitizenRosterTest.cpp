/*
 * Checks how the roster writes, adds, deletes and counts citizens, and how it turns kinds into
 * names and names into kinds. The row tests change units in memory, call the controller and then
 * read the table again, so they compare what was really saved. The in-memory list is a separate
 * copy of that table, which is why its size can stay the same while rows are inserted. The name
 * and kind tests rest on lookups that need no unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/citizens/CitizenController.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using SQL::Tablas::Playercitizens;

// The roster's row operations and lookups against a working copy of the first slot (the King, Id 1, and
// a farmer, Id 2).
class CitizenRoster : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    // The base set-up has to run first, as the rows are read from its database. The list is a
    // copy: changing it does not change the table.
    citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(
        database->GetTable<Playercitizens>("Playercitizens"));
  }
  std::vector<Playercitizens> SavedRows() const { return database->GetTable<Playercitizens>("Playercitizens"); }
  Playercitizens SavedRow(int id) const {
    for (const auto& row : SavedRows())
      if (row.Id == id) return row;
    // A missing row fails the test without stopping it; the caller goes on with a default row, so
    // further mismatches after this message may only be its echo.
    ADD_FAILURE() << "no row " << id;
    return {};
  }
};

// A single-field update writes that column only: every other value the unit changed stays as saved.
TEST_F(CitizenRoster, ASingleFieldUpdateWritesThatColumnOnly) {
  const Playercitizens before = SavedRow(2);
  for (CitizenField field : {CitizenField::Level, CitizenField::Workbuilding, CitizenField::Dead, CitizenField::Name}) {
    SCOPED_TRACE(std::string(CitizenFieldName(field)));
    // Puts the saved row back before each pass. Without this the level written by the first pass,
    // 9 above the start, would still be there in the Workbuilding pass, which expects the old one.
    database->UpdateData(before);
    citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(SavedRows());
    CitizenStats* farmer = AddCitizen(2, "Farmer", "Renamed", before.Level + 9);
    farmer->SetWorkBuilding(before.Workbuilding + 4);
    farmer->SetDead(true);
    // Farming is changed in every pass but is never the field asked for, so it must stay as saved
    // all four times.
    farmer->SetFarming(before.Farming + 7);
    citizens->UpdateCitizenField(*farmer, field);
    const Playercitizens after = SavedRow(2);
    EXPECT_EQ(after.Level, field == CitizenField::Level ? before.Level + 9 : before.Level);
    EXPECT_EQ(after.Workbuilding, field == CitizenField::Workbuilding ? before.Workbuilding + 4 : before.Workbuilding);
    EXPECT_EQ(after.Dead, field == CitizenField::Dead);
    EXPECT_EQ(after.Name, field == CitizenField::Name ? "Renamed" : before.Name);
    EXPECT_EQ(after.Farming, before.Farming);
    // The next pass adds a citizen with Id 2 again; clearing the list keeps two units from sharing
    // that id.
    citizens->citizenList.clear();
  }
}

// New rows without listing, deletion by id, and the living counted by their kind.
TEST_F(CitizenRoster, RowsAreInsertedAndDeletedByIdAndTheLivingCountedByKind) {
  EXPECT_FALSE(citizens->AreCitizensInCitizenList());
  AddCitizen(1, "King", "Aldric");
  AddCitizen(2, "Farmer");
  CitizenStats* miner = AddCitizen(3, "Miner", "Berta");
  AddCitizen(4, "Farmer");
  AddCitizen(5, "Dragon");
  EXPECT_TRUE(citizens->AreCitizensInCitizenList());
  EXPECT_EQ(citizens->GetCitizenAmountByKind(CitizenKind::Farmer), 2);
  EXPECT_EQ(citizens->GetCitizenAmountByKind(CitizenKind::Miner), 1);
  // Asking for no kind gives 0 even with five citizens listed.
  EXPECT_EQ(citizens->GetCitizenAmountByKind(CitizenKind::none), 0);

  // The record carries an id of its own, and the count by id below finds the new record through
  // it.
  miner->record.Id = 3;
  citizens->NewCitizenDB(*miner);
  EXPECT_EQ(SavedRow(3).Name, "Berta");
  EXPECT_EQ(citizens->citizenData->size(), 2u) << "no list changes";
  const auto records = database->GetTable<SQL::Tablas::PlayerCitizenRecord>("PlayerCitizenRecord");
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.Id == 3; }), 1);

  citizens->DeletePlayerCitizen(2);
  const auto rows = SavedRows();
  // Two rows at the start, three after the insert, two after the deletion: Ids 1 and 3 are left.
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.Id == 2; }));
}

// Which names a kind draws: men's numbers 1 to 100, women's 64 to 120 (both ends drawn, nothing beyond),
// "Alex" for the others, the King included.
TEST_F(CitizenRoster, NamesAreDrawnFromTheKindsNameKeys) {
  struct Case {
    CitizenKind kind;
    const char* prefix;  // nullptr: "Alex"
    int low, high;
  };
  for (const Case& c : {Case{CitizenKind::Farmer, "CITIZEN_NAME_M", 1, 100},
                        Case{CitizenKind::Gladiator, "CITIZEN_NAME_M", 1, 100},
                        Case{CitizenKind::SkeletonThief, "CITIZEN_NAME_M", 1, 100},
                        Case{CitizenKind::Zombie, "CITIZEN_NAME_M", 1, 100},
                        Case{CitizenKind::FemaleFarmer, "CITIZEN_NAME_F", 64, 120},
                        Case{CitizenKind::Gorgon, "CITIZEN_NAME_F", 64, 120},
                        Case{CitizenKind::Witch, "CITIZEN_NAME_F", 64, 120},
                        Case{CitizenKind::King, nullptr, 0, 0}, Case{CitizenKind::Jester, "CITIZEN_NAME_M", 1, 100},
                        Case{CitizenKind::Templar, nullptr, 0, 0}, Case{CitizenKind::Leprechaun, nullptr, 0, 0}}) {
    SCOPED_TRACE(std::string(CitizenKindName(c.kind)));
    if (!c.prefix) {
      EXPECT_EQ(CitizenController::RandomNameKey(c.kind), "");
      EXPECT_EQ(citizens->GetRandomName(c.kind), "Alex");
      continue;
    }
    std::set<int> drawn;
    // With even draws from 100 numbers, 3000 tries miss a given end with a chance of 0.99 to the
    // power 3000, under one in a trillion. The women's range has only 57 numbers, so it is safer
    // still.
    for (int i = 0; i < 3000; ++i) {
      const std::string key = CitizenController::RandomNameKey(c.kind);
      // Looking backwards from position 0 can only match at the start, so this means "begins
      // with". It is an assertion because the next line reads the rest as a number:
      // "CITIZEN_NAME_F64" gives 64.
      ASSERT_EQ(key.rfind(c.prefix, 0), 0u) << key;
      drawn.insert(std::stoi(key.substr(std::string(c.prefix).size())));
    }
    // The set is sorted, so its first and last elements are the lowest and highest numbers drawn.
    // Equality proves both that the ends come up and that nothing lies beyond them.
    EXPECT_EQ(*drawn.begin(), c.low);
    EXPECT_EQ(*drawn.rbegin(), c.high);
    const std::string name = citizens->GetRandomName(c.kind);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "Alex");
  }
}

TEST_F(CitizenRoster, KindsByNameKnowTheKingAndTheRecruitsOnly) {
  struct Case {
    const char* name;
    CitizenKind kind;
  };
  // King is also the answer for a name that is not known, so getting King back does not prove the
  // name was "King". Gladiator has a kind of its own yet falls back too, and "farmer" shows that
  // case matters.
  for (const Case& c : {Case{"Farmer", CitizenKind::Farmer}, Case{"SkeletonArcher", CitizenKind::SkeletonArcher},
                        Case{"Zombie", CitizenKind::Zombie}, Case{"King", CitizenKind::King},
                        Case{"Gladiator", CitizenKind::King}, Case{"Templar", CitizenKind::King},
                        Case{"Golem", CitizenKind::King}, Case{"farmer", CitizenKind::King}, Case{"", CitizenKind::King}})
    EXPECT_EQ(CitizenController::GetCitizenKindByName(c.name), c.kind) << c.name;
}

}  // namespace
