/*
 * Builds the rows of objectives 21 to 75 from one compact table and inserts those a slot lacks.
 * Both public lists start from the same generated rows, and the reset list then changes three
 * names. Each list is built on first use and kept until the program ends, so the returned
 * references stay valid. Insertion works with whichever list it is handed: it reads the Ids
 * present in the range first, then adds the others.
 */
#include "game/data/SeededObjectives.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <set>
#include <string>

namespace {

using SQL::Tablas::Objectives;

struct Seed {
  int id;
  const char* name;
  int reward1;
  int reward2;
  int reward3;
};

// Name and rewards of objectives 21 to 75; every other column is the same for all of them.
constexpr Seed Seeds[] = {
    {21, "AnimalFarm", 3, 3, 3},       {22, "AppleFarm", 3, 3, 3},        {23, "MushroomFarm", 3, 3, 3},
    {24, "Warehouse", 10, 15, 21},     {25, "Workshop", 10, 11, 16},      {26, "BeastTamer", 11, 16, 22},
    {27, "Plantation", 10, 10, 10},    {28, "WitchHut", 26, 26, 26},      {29, "LargeHouse", 11, 17, 23},
    {30, "LuxuryHouse", 11, 17, 23},   {31, "Mansion", 12, 17, 23},       {32, "Barracks", 11, 25, 25},
    {33, "TrainingField", 11, 25, 25}, {34, "WeaponShop", 3, 25, 25},     {35, "ArmorShop", 9, 25, 25},
    {36, "HelmetShop", 15, 25, 25},    {37, "AccessoryShop", 21, 25, 25}, {38, "Arena", 5, 15, 21},
    {39, "OrcBarracks", 3, 10, 10},    {40, "ChallengeHorn", 9, 25, 25},  {41, "Church", 3, 15, 21},
    {42, "Graveyard", 15, 15, 15},     {43, "Crypt", 16, 16, 16},         {44, "Mausoleum", 21, 21, 26},
    {45, "Temple", 15, 15, 15},        {46, "Oracle", 16, 16, 16},        {47, "DorctorsHut", 10, 16, 22},
    {48, "OrcChurch", 10, 10, 10},     {49, "OrcTemple", 11, 11, 11},     {50, "10Invasions", 26, 26, 26},
    {51, "50Invasions", 27, 27, 27},   {52, "100Invasions", 28, 28, 28},  {53, "100Enemies", 21, 26, 21},
    {54, "250Enemies", 21, 26, 21},    {55, "500Enemies", 22, 27, 22},    {56, "750Enemies", 22, 27, 22},
    {57, "1000Enemies", 24, 28, 24},   {58, "100Humans", 5, 11, 17},      {59, "500Humans", 6, 12, 18},
    {60, "100Orcs", 5, 11, 17},        {61, "500Orcs", 6, 12, 18},        {62, "100Undead", 5, 11, 17},
    {63, "500Undead", 6, 12, 18},      {64, "100Beasts", 5, 11, 17},      {65, "500Beasts", 6, 12, 18},
    {66, "100SeaDwellers", 5, 11, 17}, {67, "100SeaDwellers", 6, 12, 18}, {68, "1Boss", 25, 25, 25},
    {69, "5Bosses", 26, 26, 26},       {70, "10Bosses", 26, 26, 26},      {71, "25Bosses", 27, 27, 27},
    {72, "50Bosses", 27, 27, 27},      {73, "100Bosses", 28, 28, 28},     {74, "50Casualties", 25, 25, 25},
    {75, "100Casualties", 26, 26, 26},
};

// Expands a seed into a full row: seed 21 gets the text key "OBJ_DES_21". The eight requirements
// are not set here, so they keep what a fresh Objectives holds, and InsertMissing writes those
// values too.
Objectives Row(const Seed& seed) {
  Objectives row;
  row.Id = seed.id;
  row.Name = seed.name;
  row.Reward1 = seed.reward1;
  row.Reward2 = seed.reward2;
  row.Reward3 = seed.reward3;
  row.ClaimedReward = false;
  // Every objective shows its own description, 59 included.
  row.Text = "OBJ_DES_" + std::to_string(seed.id);
  row.Status = false;
  return row;
}

std::vector<Objectives> Rows() {
  std::vector<Objectives> rows;
  for (const Seed& seed : Seeds) {
    rows.push_back(Row(seed));
  }
  return rows;
}

// Holds the single column InsertMissing selects, so checking which objectives exist does not need
// whole rows.
struct IdRow {
  std::int32_t Id = 0;
};
BOOST_DESCRIBE_STRUCT(IdRow, (), (Id))

constexpr const char* InsertObjective =
    "INSERT INTO Objectives (Id, Name, Requirement1, Requirement2, Requirement3, Requirement4, Requirement5, "
    "Requirement6, Requirement7 ,Requirement8, Reward1, Reward2, Reward3, ClaimedReward, Text, Status) "
    "VALUES (?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

const std::vector<Objectives>& SeededObjectives::UpgradeRows() {
  static const std::vector<Objectives> rows = Rows();
  return rows;
}

const std::vector<Objectives>& SeededObjectives::ResetRows() {
  static const std::vector<Objectives> rows = [] {
    // A fresh set of rows, so the renaming below cannot reach the list UpgradeRows hands out. Rows
    // are matched by Id, not by position.
    std::vector<Objectives> out = Rows();
    for (Objectives& row : out) {
      if (row.Id == 27) {
        row.Name = "Plantations";
      } else if (row.Id == 47) {
        row.Name = "DoctorsHut";
      } else if (row.Id == 48) {
        row.Name = "OrcChuch";
      }
    }
    return out;
  }();
  return rows;
}

int SeededObjectives::InsertMissing(engine::DatabaseConnection& slot, const std::vector<Objectives>& rows,
                                    int fromId, int toId) {
  // Filled once before the loop and not updated by it, so `rows` must not repeat an Id. BETWEEN
  // includes both ends, as the range test below does.
  std::set<int> present;
  for (const IdRow& row :
       slot.Query<IdRow>("SELECT Id FROM Objectives WHERE Id BETWEEN ? AND ?", fromId, toId)) {
    present.insert(row.Id);
  }
  int inserted = 0;
  for (const Objectives& row : rows) {
    // With the range 21 to 49 and a slot holding 21 to 30, this passes 31 to 49 and the function
    // returns 19.
    if (row.Id < fromId || row.Id > toId || present.count(row.Id) != 0) {
      continue;
    }
    // Values are bound by position, so their order must follow the column list of InsertObjective.
    // No transaction is opened here: the caller's decides whether rows inserted before a failure
    // stay.
    slot.Execute(InsertObjective, row.Id, row.Name, row.Requirement1, row.Requirement2, row.Requirement3,
                 row.Requirement4, row.Requirement5, row.Requirement6, row.Requirement7, row.Requirement8,
                 row.Reward1, row.Reward2, row.Reward3, row.ClaimedReward, row.Text, row.Status);
    ++inserted;
  }
  return inserted;
}
