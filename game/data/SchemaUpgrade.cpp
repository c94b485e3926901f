#include "game/data/SchemaUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/data/DatabaseError.h"
#include "engine/data/RecordMapper.h"
#include "engine/data/Transaction.h"
#include "game/data/SeededObjectives.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/SpecialOffers.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

using engine::PlayerPrefs;
using SQL::Tablas::Kingdom;

// A legacy preference read the way the old game wrote it: absent reads `absent`.
int Legacy(std::string_view key, int absent = 0) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : absent;
}

// The storage and siege-weapon columns, each with the preference it was kept in and what that preference
// holds once its value has moved into a slot.
struct KingdomColumn {
  const char* name;
  int Kingdom::*field;
  int afterMove;
};
constexpr std::array<KingdomColumn, 6> StorageAndSiege{{
    {"Storage", &Kingdom::Storage, 350},
    {"Catapult", &Kingdom::Catapult, 0},
    {"Ballista", &Kingdom::Ballista, 0},
    {"Trebuchet", &Kingdom::Trebuchet, 0},
    {"Cannon", &Kingdom::Cannon, 0},
    {"MagicPillar", &Kingdom::MagicPillar, 0},
}};

// Storage a kingdom starts with, and the first map.
constexpr int StartingStorage = 350;
constexpr int FirstMap = 1;

// Rows keyed by a member name (of SpecialOffersEnum, of AllCitizenCommands) in member order, with the value
// each preference holds once it has moved into a slot.
struct NamedValue {
  const char* name;
  int afterMove;
};
constexpr std::array<NamedValue, 5> Offers{
    {{"SlimeOffer", 4}, {"MatsOffer", 3}, {"LitchOffer", 10}, {"PotionsOffer", 3}, {"MushroomsOffer", 3}}};
constexpr std::array<NamedValue, 5> Commands{{{"OffensiveAttitudeIfLevelX", 1000},
                                              {"FocusOnTrainingIfLevelX", 1000},
                                              {"UseMountsAtCombatBeggining", 1000},
                                              {"FightBossIfLevelX", 1000},
                                              {"FleeFromCombatIfHPLowerThan", 0}}};

constexpr const char* CreateLifetimeRecords =
    "CREATE TABLE \"PlayerCitizenRecord\" (\"Id\" integer PRIMARY KEY NOT NULL , \"FoodObtained\" integer "
    "NOT NULL "
    "DEFAULT 0, \"WoodObtained\" integer NOT NULL DEFAULT 0, \"StoneObtained\" integer NOT NULL DEFAULT "
    "0,\"IronObtained\" integer NOT NULL DEFAULT 0, \"GoldObtained\" integer NOT NULL DEFAULT 0, "
    "\"FaithObtained\" "
    "integer NOT NULL DEFAULT 0, \"DefeatedEnemies\" integer NOT NULL DEFAULT 0, \"Injuries\" integer NOT "
    "NULL "
    "DEFAULT 0, \"DefeatedBeasts\" integer NOT NULL DEFAULT 0, \"DefeatedHumans\" integer NOT NULL DEFAULT "
    "0, "
    "\"DefeatedOrcs\" integer NOT NULL DEFAULT 0, \"DefeatedUndeads\" integer NOT NULL DEFAULT 0, "
    "\"DefeatedSeaDwellers\" integer NOT NULL DEFAULT 0,\"DefeatedBosses\" integer NOT NULL DEFAULT 0, "
    "\"PotionsConsumed\" integer NOT NULL DEFAULT 0, \"MushroomsConsumed\" integer NOT NULL DEFAULT 0, "
    "\"BeerConsumed\" integer NOT NULL DEFAULT 0, \"MountsUsed\" integer NOT NULL DEFAULT 0,\"TimesHealed\" "
    "integer "
    "NOT NULL DEFAULT 0,\"FarmingBadge\" boolean NOT NULL DEFAULT FALSE, \"FishingBadge\" boolean NOT NULL "
    "DEFAULT "
    "FALSE, \"LumberjackBadge\" boolean NOT NULL DEFAULT FALSE, \"MiningBadge\" boolean NOT NULL DEFAULT "
    "FALSE, "
    "\"TradingBadge\" boolean NOT NULL DEFAULT FALSE, \"ForgingBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"PotionBadge\" boolean NOT NULL DEFAULT FALSE, \"BeerBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"MushroomBadge\" boolean NOT NULL DEFAULT FALSE, \"HumanSlayerBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"OrcSlayergBadge\" boolean NOT NULL DEFAULT FALSE,\"UndeadSlayerBadge\" boolean NOT NULL DEFAULT "
    "FALSE, "
    "\"SeaDwellersSlayerBadge\" boolean NOT NULL DEFAULT FALSE, \"BeastSlayerBadge\" boolean NOT NULL "
    "DEFAULT "
    "FALSE, \"BossSlayerBadge\" boolean NOT NULL DEFAULT FALSE, \"VeteranBadge\" boolean NOT NULL DEFAULT "
    "FALSE, "
    "\"WarriorBadge\" boolean NOT NULL DEFAULT FALSE, \"WizardBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"RangerBadge\" boolean NOT NULL DEFAULT FALSE, \"KnightBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"ThiefBadge\" boolean NOT NULL DEFAULT FALSE,\"PaladinBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"MerchantBadge\" boolean NOT NULL DEFAULT FALSE, \"UndeadBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"InjuriesBadge\" boolean NOT NULL DEFAULT FALSE, \"HealingBadge\" boolean NOT NULL DEFAULT "
    "FALSE,\"TrainingBadge\" boolean NOT NULL DEFAULT FALSE, \"FaithBadge\" boolean NOT NULL DEFAULT FALSE, "
    "\"FirstBattleBadge\" boolean NOT NULL DEFAULT FALSE, \"GameSupportBadge\" boolean NOT NULL DEFAULT "
    "FALSE)";

using RecordColumns = engine::RecordMapper<SQL::Tablas::PlayerCitizenRecord>;
constexpr std::size_t RecordCounters = 19;
constexpr std::size_t RecordBadges = 30;
static_assert(RecordColumns::Count == 1 + RecordCounters + RecordBadges,
              "a lifetime record has fifty columns");

// "INSERT INTO PlayerCitizenRecord (<the fifty columns>) VALUES (?, ..., ?)", columns in the table's order.
const std::string& InsertLifetimeRecord() {
  static const std::string sql = [] {
    std::string columns;
    std::string marks;
    for (const auto name : RecordColumns::Columns()) {
      if (!columns.empty()) {
        columns += ", ";
        marks += ", ";
      }
      columns += name;
      marks += "?";
    }
    return "INSERT INTO PlayerCitizenRecord (" + columns + ") VALUES (" + marks + ")";
  }();
  return sql;
}

// The Id, then 0 for every counter and false for every badge.
template <std::size_t... Counter, std::size_t... Badge>
void InsertEmptyRecord(engine::DatabaseConnection& slot, int id, std::index_sequence<Counter...>,
                       std::index_sequence<Badge...>) {
  slot.Execute(InsertLifetimeRecord(), id, (static_cast<void>(Counter), 0)...,
               (static_cast<void>(Badge), false)...);
}

// Every column of the two rows holds the same value.
bool SameRow(const Kingdom& a, const Kingdom& b) {
  bool same = true;
  boost::mp11::mp_for_each<boost::describe::describe_members<Kingdom, boost::describe::mod_public>>(
      [&](auto member) { same = same && a.*member.pointer == b.*member.pointer; });
  return same;
}

// A failure of the disk (read only, full) is never forgiven: SQLite may have undone the whole
// transaction with it, and the steps after it must not land on their own.
void RethrowStorageFailure(const std::exception& error) {
  if (const auto* database = dynamic_cast<const engine::DatabaseError*>(&error);
      database != nullptr && database->IsStorageFailure()) {
    throw;
  }
}

}  // namespace

SchemaUpgrade::SchemaUpgrade(AccessDb& facade) : facade(facade) {}

engine::DatabaseConnection& SchemaUpgrade::Slot() const {
  return facade.ConnectionFor("Kingdom", "the slot upgrade");
}

bool SchemaUpgrade::HasColumn(std::string_view table, std::string_view column) const {
  const auto columns = Slot().Connection().ColumnNames(table);
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

bool SchemaUpgrade::AddColumn(std::string_view table, std::string_view column, const std::string& statement) {
  try {
    if (HasColumn(table, column)) {
      return false;
    }
    engine::Transaction added(Slot().Connection());
    Slot().Execute(statement);
    added.Commit();
    // The new column holds its default in the row; the kingdom must be written over it.
    kingdomWidened = kingdomWidened || table == "Kingdom";
    return true;
  } catch (const std::exception& error) {
    RethrowStorageFailure(error);
    engine::Log::Debug("slot upgrade: {} not added to {}: {}", column, table, error.what());
    return false;
  }
}

void SchemaUpgrade::ResetPreference(const char* key, int value) { movedPreferences.emplace_back(key, value); }

template <class Row>
bool SchemaUpgrade::Missing(const std::string& checkQuery) {
  try {
    Slot().Query<Row>(checkQuery);
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

void SchemaUpgrade::Run() {
  // Read before anything changes, so that a slot whose kingdom cannot be read is left untouched.
  const auto kingdoms = facade.GetTable<Kingdom>("Kingdom", "");
  if (kingdoms.empty()) {
    throw std::out_of_range("the slot upgrade found no kingdom row");
  }
  kingdom = kingdoms.front();
  read = kingdom;
  kingdomWidened = false;
  movedPreferences.clear();

  // One transaction: killed or failed at any point, the slot is either as it was (and the next start
  // upgrades it again, with the device's values still in the preferences) or wholly upgraded.
  engine::Transaction upgrade(Slot().Connection());
  SiegeAndStorage();
  Map();
  NewGameColumn();
  CastleLevel();
  Faith();
  NewGameRule();
  Citizens();
  LifetimeRecords();
  BuildingLevels();
  OwnedItems();
  OfferCounters();
  StandingCommands();
  ObjectiveRows();
  upgrade.Commit();

  // Only now are the moved values the slot's: the preferences that held them are reset.
  if (movedPreferences.empty()) {
    return;
  }
  for (const auto& [key, value] : movedPreferences) {
    PlayerPrefs::SetInt(key, value);
  }
  PlayerPrefs::Save();
}

void SchemaUpgrade::SiegeAndStorage() {
  // Each column on its own: a slot that has some of them still gains the others. A preference moves only
  // into a column added now; a column the slot already had keeps what the slot holds.
  for (const KingdomColumn& column : StorageAndSiege) {
    const std::string statement =
        std::string("ALTER TABLE \"Kingdom\" ADD COLUMN \"") + column.name + "\" INTEGER DEFAULT 0";
    if (!AddColumn("Kingdom", column.name, statement)) {
      continue;
    }
    // A device that never kept a storage gives the storage a kingdom starts with, not none at all.
    kingdom.*column.field = Legacy(column.name, column.field == &Kingdom::Storage ? StartingStorage : 0);
    ResetPreference(column.name, column.afterMove);
  }
}

void SchemaUpgrade::Map() {
  if (AddColumn("Kingdom", "Map", "ALTER TABLE \"Kingdom\" ADD COLUMN \"Map\" INTEGER DEFAULT 1")) {
    // No map kept on the device means the first map, never a map 0 that has no scene.
    kingdom.Map = Legacy("Map", FirstMap);
  }
}

void SchemaUpgrade::NewGameColumn() {
  if (!AddColumn("Kingdom", "NewGame",
                 "ALTER TABLE \"Kingdom\" ADD COLUMN \"NewGame\" BOOLEAN DEFAULT TRUE")) {
    return;
  }
  if (kingdom.DefeatedEnemies == 0 && kingdom.NCitizens < 5) {
    return;
  }
  engine::Log::Info("Setting NEW GAME to false for database {}", Slot().TemplateName());
  kingdom.NewGame = false;
  try {
    // Fails while the table still lacks a column of the row (the castle level comes next); the rule
    // below writes the row again once every column is there.
    Slot().Update(kingdom);
  } catch (const std::exception& error) {
    RethrowStorageFailure(error);
    engine::Log::Debug("slot upgrade: kingdom not written yet: {}", error.what());
  }
}

void SchemaUpgrade::CastleLevel() {
  if (AddColumn("Kingdom", "CastleLevel",
                "ALTER TABLE \"Kingdom\" ADD COLUMN \"CastleLevel\" INTEGER DEFAULT 1")) {
    // The row was read without the column; a castle starts at level 1.
    kingdom.CastleLevel = 1;
  }
}

void SchemaUpgrade::Faith() {
  // Told by the table's columns: a row read from a table without them would show faith 0 either way.
  if (!HasColumn("Kingdom", "Faith")) {
    Slot().Execute("ALTER TABLE \"Kingdom\" ADD COLUMN \"Faith\" INTEGER DEFAULT 0");
    kingdom.Faith = 0;
    kingdomWidened = true;
  }
}

void SchemaUpgrade::NewGameRule() {
  // A kingdom still at its starting values has not been played: it reads as a new game.
  if (kingdom.DefeatedEnemies == 0 && kingdom.NCitizens <= 4 && kingdom.Storage == StartingStorage &&
      kingdom.Food == 200) {
    kingdom.NewGame = true;
  }
  // A slot that is up to date is not written at all (so it can be read where it cannot be written).
  if (kingdomWidened || !SameRow(kingdom, read)) {
    Slot().Update(kingdom);
  }
}

void SchemaUpgrade::Citizens() {
  AddColumn("Playercitizens", "Dead",
            "ALTER TABLE \"Playercitizens\" ADD COLUMN \"Dead\" BOOLEAN DEFAULT FALSE");
  // Every citizen row carries its mount; without the column no citizen could be saved.
  AddColumn("Playercitizens", "Mount", "ALTER TABLE \"Playercitizens\" ADD COLUMN \"Mount\" INTEGER");
}

void SchemaUpgrade::LifetimeRecords() {
  if (!Missing<SQL::Tablas::PlayerCitizenRecord>("SELECT * FROM PlayerCitizenRecord")) {
    return;
  }
  const bool shared = Legacy("Shared") == 1;
  const bool rated = Legacy("Rated") == 1;
  std::vector<int> ids = {0, 1, 2};
  if (shared || rated) {
    ids.push_back(3);
  }
  if (shared && rated) {
    ids.push_back(4);
  }
  engine::Transaction created(Slot().Connection());
  Slot().Execute(CreateLifetimeRecords);
  for (const int id : ids) {
    InsertEmptyRecord(Slot(), id, std::make_index_sequence<RecordCounters>{},
                      std::make_index_sequence<RecordBadges>{});
  }
  created.Commit();
}

void SchemaUpgrade::BuildingLevels() {
  AddColumn("Playerbuildings", "Level",
            "ALTER TABLE \"Playerbuildings\" ADD COLUMN \"Level\" NOT NULL DEFAULT 1");
}

void SchemaUpgrade::OwnedItems() {
  if (!Missing<SQL::Tablas::PlayerItems>("SELECT * FROM PlayerItems")) {
    return;
  }
  engine::Transaction created(Slot().Connection());
  Slot().Execute(
      "CREATE TABLE \"PlayerItems\" (\"Id\" integer PRIMARY KEY NOT NULL , \"Id_Item\" integer NOT NULL "
      "DEFAULT 0, \"Id_Owner\" integer NOT NULL DEFAULT 0)");
  Slot().Execute("INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (?, ?, ?)", 1, 1, 0);
  created.Commit();
}

void SchemaUpgrade::OfferCounters() {
  if (!Missing<SpecialOffers>("SELECT * FROM SpecialOffers")) {
    return;
  }
  engine::Transaction created(Slot().Connection());
  Slot().Execute(
      "CREATE TABLE \"SpecialOffers\" (\"Id\" VARCHAR PRIMARY KEY NOT NULL , \"AdsAmount\" integer NOT "
      "NULL DEFAULT 4)");
  for (const NamedValue& offer : Offers) {
    Slot().Execute("INSERT INTO SpecialOffers (Id, AdsAmount) VALUES (?, ?)", offer.name, Legacy(offer.name));
  }
  created.Commit();
  for (const NamedValue& offer : Offers) {
    ResetPreference(offer.name, offer.afterMove);
  }
}

void SchemaUpgrade::StandingCommands() {
  if (!Missing<CitizenCommands>("SELECT * FROM CitizenCommands")) {
    return;
  }
  engine::Transaction created(Slot().Connection());
  Slot().Execute(
      "CREATE TABLE \"CitizenCommands\" (\"Id\" VARCHAR PRIMARY KEY NOT NULL , \"Value\" integer NOT "
      "NULL DEFAULT 0)");
  for (const NamedValue& command : Commands) {
    Slot().Execute("INSERT INTO CitizenCommands (Id, Value) VALUES (?, ?)", command.name,
                   Legacy(command.name));
  }
  created.Commit();
  for (const NamedValue& command : Commands) {
    ResetPreference(command.name, command.afterMove);
  }
}

void SchemaUpgrade::ObjectiveRows() {
  // Each block as a whole, but every missing row on its own: a slot holding part of a block gains the rest.
  const auto& rows = SeededObjectives::UpgradeRows();
  for (const auto& [from, to] : {std::pair{SeededObjectives::FirstId, SeededObjectives::LastBuildingId},
                                 std::pair{SeededObjectives::FirstCombatId, SeededObjectives::LastId}}) {
    engine::Transaction block(Slot().Connection());
    SeededObjectives::InsertMissing(Slot(), rows, from, to);
    block.Commit();
  }
}
