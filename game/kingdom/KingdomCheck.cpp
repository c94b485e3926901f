/*
 * Loads a slot's citizens, records and buildings into maps and compares them with each other, then
 * with the kingdom's row, the shipped building data, the objectives and the items. Breaches opens
 * the file and turns an exception into a line of its own; CheckSlot does the comparing and adds
 * one line for each contradiction. Most findings let the check go on, but a damaged file or a
 * kingdom without a row ends it, since the later comparisons would have nothing to rest on.
 */
#include "game/kingdom/KingdomCheck.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <system_error>

#include "game/kingdom/BuildingController.h"

namespace {

// The part of a citizen's row the checks need; a workBuilding of 0 means no workplace.
struct CitizenRow {
  bool dead = false;
  int workBuilding = 0;
};

struct BuildingRow {
  int kind = 0;
  int level = 1;
  std::vector<int> workers;  // slot ids, 0 = empty
  std::vector<int> users;
};

// What a building of that game-data housing or storage gives at `level`: the level-ups' gains added one
// by one, as a loaded building computes them.
int AtLevel(int base, int level) {
  // Each gain is worked out from the amount already grown, so the gains compound. Level 1 runs no
  // step and gives the base; level 3 adds two gains, the second on top of the first.
  int amount = base;
  for (int l = 1; l < level; ++l) amount += BuildingController::LevelUpGain(amount);
  return amount;
}

// Joins the ids in ascending order, as the set keeps them: 8 and 3 become "3, 8".
std::string SlotList(const std::set<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

// Adds the slot's contradictions to out in the order they are met. Exceptions from the database
// are left to Breaches, which keeps the lines added before them.
void CheckSlot(SQLite::Database& slot, const std::filesystem::path& gameDataFile,
               std::vector<std::string>& out) {
  const std::string integrity = slot.execAndGet("PRAGMA integrity_check").getString();
  if (integrity != "ok") {
    out.push_back("integrity check: " + integrity);
    return;
  }

  std::map<int, CitizenRow> citizens;
  {
    SQLite::Statement q(slot, "SELECT Id, Dead, Workbuilding FROM Playercitizens");
    while (q.executeStep())
      citizens[q.getColumn(0).getInt()] = {q.getColumn(1).getInt() != 0, q.getColumn(2).getInt()};
  }
  std::set<int> records;
  {
    SQLite::Statement q(slot, "SELECT Id FROM PlayerCitizenRecord");
    while (q.executeStep()) records.insert(q.getColumn(0).getInt());
  }
  std::map<int, BuildingRow> buildings;
  {
    // The order of this list fixes the column numbers read below: 0 to 2 are id, kind and level, 3
    // to 12 the workers, 13 to 22 the users. A column put in between shifts them.
    std::string columns = "Id, Buildingkind, Level";
    for (int s = 1; s <= 10; ++s) columns += fmt::format(", Worker{}", s);
    for (int s = 1; s <= 10; ++s) columns += fmt::format(", User{}", s);
    SQLite::Statement q(slot, "SELECT " + columns + " FROM Playerbuildings");
    while (q.executeStep()) {
      BuildingRow row;
      row.kind = q.getColumn(1).getInt();
      row.level = std::max(1, q.getColumn(2).getInt());
      for (int s = 0; s < 10; ++s) row.workers.push_back(q.getColumn(3 + s).getInt());
      for (int s = 0; s < 10; ++s) row.users.push_back(q.getColumn(13 + s).getInt());
      buildings[q.getColumn(0).getInt()] = std::move(row);
    }
  }

  // Citizens, their records and their workplaces.
  int living = 0;
  for (const auto& [id, citizen] : citizens) {
    // Tested before the dead are passed over, so a dead citizen needs a record too.
    if (!records.count(id)) out.push_back(fmt::format("citizen {} has no record", id));
    if (citizen.dead) continue;
    ++living;
    if (citizen.workBuilding == 0) continue;
    const auto building = buildings.find(citizen.workBuilding);
    // This loop goes from citizen to building and the next from building to citizen, as either
    // side may be wrong alone. If citizen 7 names building 3 but building 4 lists him, both loops
    // report it.
    if (building == buildings.end()) {
      out.push_back(
          fmt::format("citizen {} works in building {}, which does not exist", id, citizen.workBuilding));
    } else if (std::find(building->second.workers.begin(), building->second.workers.end(), id) ==
               building->second.workers.end()) {
      out.push_back(
          fmt::format("citizen {} works in building {}, which does not list it", id, citizen.workBuilding));
    }
  }
  std::map<int, std::set<int>> listedBy;  // citizen -> buildings listing it as a worker
  for (const auto& [id, building] : buildings) {
    for (int worker : building.workers) {
      if (worker == 0) continue;
      // Noted before the worker is looked up, so a missing or dead citizen listed by two buildings
      // is reported for that as well. A set counts a building once, which is why two slots of the
      // same building need their own check.
      listedBy[worker].insert(id);
      const auto citizen = citizens.find(worker);
      if (citizen == citizens.end()) {
        out.push_back(fmt::format("building {} lists worker {}, who does not exist", id, worker));
      } else if (citizen->second.dead) {
        out.push_back(fmt::format("building {} lists worker {}, who is dead", id, worker));
      } else if (citizen->second.workBuilding != id) {
        out.push_back(fmt::format("building {} lists worker {}, who works in building {}", id, worker,
                                  citizen->second.workBuilding));
      }
    }
    // The citizen rows read here name no shelter, so a user is only checked for existing and being
    // alive.
    for (int user : building.users) {
      if (user == 0) continue;
      const auto citizen = citizens.find(user);
      if (citizen == citizens.end()) {
        out.push_back(fmt::format("building {} shelters {}, who does not exist", id, user));
      } else if (citizen->second.dead) {
        out.push_back(fmt::format("building {} shelters {}, who is dead", id, user));
      }
    }
  }
  for (const auto& [citizen, by] : listedBy) {
    if (by.size() > 1)
      out.push_back(fmt::format("citizen {} is listed as a worker by buildings {}", citizen, SlotList(by)));
  }
  // One citizen in two slots of the same building.
  for (const auto& [id, building] : buildings) {
    // Empty slots are left out, or two of them would pass for a double. Sorting puts equal ids
    // side by side, where adjacent_find can see them: 5, 9, 5 becomes 5, 5, 9.
    std::vector<int> slots;
    for (int worker : building.workers)
      if (worker != 0) slots.push_back(worker);
    std::sort(slots.begin(), slots.end());
    if (std::adjacent_find(slots.begin(), slots.end()) != slots.end())
      out.push_back(fmt::format("building {} lists one worker in two slots", id));
  }

  // The kingdom's row.
  SQLite::Statement kingdom(
      slot,
      "SELECT NCitizens, Housing, Storage, Food, Wood, Stone, Iron, Gold, Beer, Potions, "
      "Mushrooms, CanonBalls, Deaths FROM Kingdom");
  if (!kingdom.executeStep()) {
    out.emplace_back("the kingdom has no row");
    return;
  }
  const int nCitizens = kingdom.getColumn(0).getInt();
  const int housing = kingdom.getColumn(1).getInt();
  const int storage = kingdom.getColumn(2).getInt();
  const int deaths = kingdom.getColumn(12).getInt();
  // The King in his death pose still counts: he is revived, not replaced.
  const auto king = citizens.find(1);
  // The King is citizen 1. Alive, he is in the living already, so he is added only when dead: 12
  // others and a dead King must give an NCitizens of 13.
  const int counted = living + (king != citizens.end() && king->second.dead ? 1 : 0);
  if (nCitizens != counted)
    out.push_back(fmt::format("NCitizens is {}, but {} citizens live", nCitizens, counted));

  // Both sums begin with what a new kingdom has. With one building of 10 beds and 3 deaths, the
  // highest housing accepted below is 20 + 10 + 3 = 33.
  std::int64_t beds = KingdomCheck::startingBeds, room = KingdomCheck::startingStorage;
  {
    SQLite::Database gameData(gameDataFile.string(), SQLite::OPEN_READONLY);
    SQLite::Statement base(gameData, "SELECT Housing, Storage FROM Buildings WHERE Id = ?");
    for (const auto& [id, building] : buildings) {
      // The same statement serves each building and must be reset before it can be bound again.
      base.reset();
      base.bind(1, building.kind);
      if (!base.executeStep()) {
        // An unknown kind adds no beds and no storage, so the totals below hold only what the
        // known buildings give.
        out.push_back(
            fmt::format("building {} is of kind {}, which the game data does not know", id, building.kind));
        continue;
      }
      beds += AtLevel(base.getColumn(0).getInt(), building.level);
      room += AtLevel(base.getColumn(1).getInt(), building.level);
    }
  }
  // The daily calendar and an event's answer add storage of their own, so only a storage below what the
  // buildings give is a breach (a building paid whose storage never reached the kingdom, or a removal
  // that took it twice).
  if (storage < room) out.push_back(fmt::format("storage is {}, but the buildings give {}", storage, room));
  // Beds come from the buildings and each death frees one; recruits take one while there is one.
  if (housing < 0 || housing > beds + deaths)
    out.push_back(
        fmt::format("housing is {}, but the buildings hold {} beds and {} died", housing, beds, deaths));
  // These names follow columns 3 to 11 of the kingdom query; the two must keep the same order, or
  // a breach is reported under the wrong stock.
  const char* stockNames[] = {"Food", "Wood",    "Stone",     "Iron",      "Gold",
                              "Beer", "Potions", "Mushrooms", "CanonBalls"};
  // A storage of 350 allows stocks of 0 to 350, and a storage above 999,999,999 still allows no
  // more than that.
  const int cap = std::min(storage, 999'999'999);
  for (int i = 0; i < 9; ++i) {
    const int amount = kingdom.getColumn(3 + i).getInt();
    if (amount < 0 || amount > cap)
      out.push_back(fmt::format("{} is {}, outside 0 to {}", stockNames[i], amount, cap));
  }

  {
    SQLite::Statement q(slot,
                        "SELECT Id FROM Objectives WHERE ClaimedReward <> 0 AND Status = 0 ORDER BY Id");
    while (q.executeStep())
      out.push_back(fmt::format("objective {} is claimed but not done", q.getColumn(0).getInt()));
  }
  {
    // An Id_Owner of 0 means nobody wears the item. The owner only has to exist, so a dead wearer
    // is accepted.
    SQLite::Statement q(slot, "SELECT Id, Id_Owner FROM PlayerItems WHERE Id_Owner <> 0 ORDER BY Id");
    while (q.executeStep()) {
      const int owner = q.getColumn(1).getInt();
      if (!citizens.count(owner))
        out.push_back(
            fmt::format("item {} is worn by citizen {}, who does not exist", q.getColumn(0).getInt(), owner));
    }
  }
}

}  // namespace

std::vector<std::string> KingdomCheck::Breaches(const std::filesystem::path& slotFile,
                                                const std::filesystem::path& gameDataFile) {
  std::vector<std::string> out;
  std::error_code error;
  // With an error code the test does not throw, so a path that cannot be examined is reported like
  // a missing file.
  if (!std::filesystem::is_regular_file(slotFile, error)) {
    out.push_back("no slot file at " + slotFile.string());
    return out;
  }
  try {
    SQLite::Database slot(slotFile.string(), SQLite::OPEN_READONLY);
    CheckSlot(slot, gameDataFile, out);
  } catch (const std::exception& failure) {
    out.push_back(std::string("cannot be read: ") + failure.what());
  }
  return out;
}
