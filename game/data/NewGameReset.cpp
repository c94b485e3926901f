/*
 * Turns a saved slot into a new game. Run prepares the kingdom row, sets preferences and the
 * calendar, then passes the row to WriteSlot, which rewrites the slot's tables inside one
 * transaction and commits last. An exception before the commit undoes the slot's changes, and Run
 * reopens the connection before passing it on. Preferences are saved before that transaction
 * opens, so the rollback does not reach them.
 */
#include "game/data/NewGameReset.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/data/Transaction.h"
#include "game/data/MountRows.h"
#include "game/data/SeededObjectives.h"
#include "game/data/StartingCitizens.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/data/tables/Kingdom.h"
#include "game/data/tables/Objectives.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/PlayerMounts.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"
#include "game/data/tables/SpecialOffers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace SQL::Tablas;
using engine::PlayerPrefs;

// Reserved building rows that every game keeps; objectives that come with the slot.
constexpr std::size_t KeptBuildings = 2;
constexpr std::size_t KeptObjectives = 20;

// Offer counters and standing commands of a new game, in the stored order of their rows.
constexpr std::array<int, 5> NewOffers = {4, 3, 10, 4, 4};
constexpr std::array<int, 5> NewCommands = {1000, 1000, 1000, 1000, 0};

// Returns a reference into the vector, valid only while that vector lives and is not resized;
// callers here copy the row.
template <class Row>
Row& First(std::vector<Row>& rows, const char* table) {
  if (rows.empty()) {
    throw std::out_of_range(std::string("the new game found no row in ") + table);
  }
  return rows.front();
}

// The array is passed only so that N can be deduced from it. More rows than N are accepted; fewer
// abort the reset.
template <class Row, std::size_t N>
void RequireRows(const std::vector<Row>& rows, const std::array<int, N>&, const char* table) {
  if (rows.size() < N) {
    throw std::out_of_range(std::string("the new game needs ") + std::to_string(N) + " rows in " + table +
                            ", found " + std::to_string(rows.size()));
  }
}

// Works on a copy of the row read from the slot, so any field not assigned here keeps its stored
// value. The two citizens are the king and the farmer that WriteSlot inserts; bonus citizens are
// added to the count later.
void StartingKingdom(Kingdom& kingdom) {
  kingdom.Name = "DEFAULT";
  kingdom.NCitizens = 2;
  kingdom.Housing = 20;
  kingdom.Food = 200;
  kingdom.Beer = 0;
  kingdom.Potions = 0;
  kingdom.Mushrooms = 0;
  kingdom.Wood = 100;
  kingdom.Stone = 100;
  kingdom.Iron = 50;
  kingdom.Gold = 75;
  kingdom.Deaths = 0;
  kingdom.Mounts = 0;
  kingdom.CanonBalls = 0;
  kingdom.DefeatedEnemies = 0;
  kingdom.CitizensKilled = 0;
  kingdom.Faith = 0;
  kingdom.Storage = 350;
  kingdom.CastleLevel = 1;
  kingdom.NewGame = true;
  kingdom.Map = 1;
  kingdom.Catapult = 0;
  kingdom.Ballista = 0;
  kingdom.Trebuchet = 0;
  kingdom.Cannon = 0;
  kingdom.MagicPillar = 0;
}

}  // namespace

NewGameReset::NewGameReset(AccessDb& facade, engine::DailyRewards* calendar)
    : facade(facade), calendar(calendar) {}

engine::DatabaseConnection& NewGameReset::Slot() const {
  return facade.ConnectionFor("Kingdom", "the new game");
}

NewGameReset::Result NewGameReset::Run() {
  // Read first: a slot without its kingdom is not reset at all.
  auto kingdoms = facade.GetTable<Kingdom>("Kingdom", "");
  Kingdom kingdom = First(kingdoms, "Kingdom");
  StartingKingdom(kingdom);

  for (const char* key : {"Shadows", "AdvancedGraphics", "EnviromentWeather", "AutoPerformance"}) {
    PlayerPrefs::SetString(key, "active");
  }
  if (calendar != nullptr) {
    calendar->Reset();
  }
  PlayerPrefs::Save();

  // Stack unwinding destroys WriteSlot's transaction before the handler below runs, so the
  // connection is closed only after the transaction is over.
  try {
    return WriteSlot(kingdom);
  } catch (...) {
    // The slot is back as it was; statements prepared against what the transaction undid go with the
    // connection, so the next reader sees the slot's own columns.
    engine::DatabaseConnection& slot = Slot();
    slot.Close();
    slot.Open();
    throw;
  }
}

NewGameReset::Result NewGameReset::WriteSlot(SQL::Tablas::Kingdom kingdom) {
  engine::DatabaseConnection& slot = Slot();
  engine::Transaction reset(slot.Connection());

  auto buildings = facade.GetTable<Playerbuildings>("Playerbuildings", "");
  // Rows are kept by position: of five buildings, indexes 2, 3 and 4 are deleted. With two or
  // fewer the loop does nothing.
  for (std::size_t i = KeptBuildings; i < buildings.size(); ++i) {
    facade.DeleteBuilding(buildings[i]);
  }

  const auto records = facade.GetTable<PlayerCitizenRecord>("PlayerCitizenRecord", "");
  facade.ResetTable("Playercitizens");
  for (const auto& record : records) {
    facade.DeleteCitizenRecord(record);
  }

  // The upgrade gives the citizens their mount column; a slot that still lacks it gains it here.
  try {
    const auto columns = slot.Connection().ColumnNames("Playercitizens");
    if (std::find(columns.begin(), columns.end(), "Mount") == columns.end()) {
      slot.Execute("ALTER TABLE \"Playercitizens\" ADD COLUMN \"Mount\" INTEGER");
    }
  } catch (const std::exception&) {
  }

  // A failure here is logged and the reset goes on, though a failed king insert also skips record
  // 1. The farmer's inserts stand outside the try, so their failure aborts the whole reset.
  try {
    slot.Insert(StartingCitizens::King());
    slot.Insert(StartingCitizens::EmptyRecord(1));
  } catch (const std::exception& error) {
    engine::Log::Error("king failed updating in db.................");
    engine::Log::Debug("new game: {}", error.what());
  }
  slot.Insert(StartingCitizens::Farmer());
  slot.Insert(StartingCitizens::EmptyRecord(2));

  const bool rated = PlayerPrefs::GetInt("Rated") == 1;
  const bool shared = PlayerPrefs::GetInt("Shared") == 1;
  int lastRecord = 2;
  auto addBonus = [&](int reward) {
    kingdom.NCitizens += 1;
    // The largest id is read again on each call, so a second bonus citizen is numbered after the
    // first. Record numbers are counted separately, from 3 on.
    const int id = StartingCitizens::LargestId(slot) + 1;
    lastRecord += 1;
    slot.Insert(reward == StartingCitizens::RatingReward ? StartingCitizens::Soldier(id, 30)
                                                         : StartingCitizens::Ranger(id));
    slot.Insert(StartingCitizens::EmptyRecord(lastRecord));
  };
  // With both rewards the soldier takes record 3 and the ranger record 4, and the citizen count
  // goes from 2 to 4; with sharing alone the ranger takes record 3.
  if (rated) {
    addBonus(StartingCitizens::RatingReward);
  }
  if (shared) {
    addBonus(StartingCitizens::SharingReward);
  }

  // Written only now because addBonus changes the citizen count in this copy.
  slot.Update(kingdom);

  for (auto& mount : facade.GetTable<PlayerMounts>("PlayerMounts", "")) {
    mount.Amount = 0;
    slot.Update(mount);
  }
  // Must follow the loop that zeroes the amounts, or the gift would be wiped; the stable ends up
  // with exactly one armoured horse.
  if (rated) {
    MountRows::AddArmoredHorse(slot);
  }

  auto offers = facade.GetTable<SpecialOffers>("SpecialOffers", "");
  RequireRows(offers, NewOffers, "SpecialOffers");
  // Rows past the fifth are written back with the counter they had.
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (i < NewOffers.size()) {
      offers[i].AdsAmount = NewOffers[i];
    }
    slot.Update(offers[i]);
  }

  auto commands = facade.GetTable<CitizenCommands>("CitizenCommands", "");
  RequireRows(commands, NewCommands, "CitizenCommands");
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i < NewCommands.size()) {
      commands[i].Value = NewCommands[i];
    }
    slot.Update(commands[i]);
  }

  auto objectives = facade.GetTable<Objectives>("Objectives", "");
  for (auto& objective : objectives) {
    objective.Status = false;
    objective.ClaimedReward = false;
    slot.Update(objective);
  }
  // Deletion goes by position in the list read above: with 35 objectives, indexes 20 to 34 go and
  // 20 remain.
  for (std::size_t i = KeptObjectives; i < objectives.size(); ++i) {
    slot.Delete(objectives[i]);
  }
  // The table is read again so that the count reflects the deletions; exactly 20 rows still passes
  // and lets the seeded ones be inserted.
  if (facade.GetTable<Objectives>("Objectives", "").size() <= KeptObjectives) {
    SeededObjectives::InsertMissing(slot, SeededObjectives::ResetRows(), SeededObjectives::FirstId,
                                    SeededObjectives::LastId);
  }

  for (const auto& item : facade.GetTable<PlayerItems>("PlayerItems", "")) {
    facade.DeleteItemRecord(item);
  }
  facade.ResetTable("PlayerItems");

  auto waves = facade.GetTable<EnemyWaves>("EnemyWaves", "");
  // Held by shared pointer because the same object that is written to the slot is handed back in
  // the result. An empty table throws here and undoes the reset.
  auto ew = std::make_shared<EnemyWaves>(First(waves, "EnemyWaves"));
  ew->WaveNum = 0;
  ew->ScumNumber = 0;
  ew->NormalNumber = 0;
  ew->EliteNumber = 0;
  ew->GoldReward = 10;
  ew->Faction = 1;
  ew->StartPositions = 0;
  slot.Update(*ew);

  auto options = facade.GetTable<PlayerOptions>("PlayerOptions", "");
  auto playerOptions = std::make_shared<PlayerOptions>(First(options, "PlayerOptions"));
  playerOptions->DayNight = true;
  playerOptions->MuteSound = false;
  playerOptions->CameraRotationInversion = 1;
  playerOptions->CameraRotationSpeed = 1.0f;
  playerOptions->CameraSpeed = 1.0f;
  playerOptions->CameraZoom = 30.0f;
  playerOptions->Difficulty = "NORMAL";
  slot.Update(*playerOptions);

  // Stays after the last write, so that a failure in any step above leaves nothing committed.
  reset.Commit();
  return {std::move(ew), std::move(playerOptions)};
}
