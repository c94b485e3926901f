#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/Playercitizens.h"

// What the minute save last wrote of each citizen, so that the next one writes only the citizens whose row
// or record changed since: a kingdom of a thousand living and as many dead changes a few of them a minute.
// A citizen's entry is trusted only once the save that wrote it has committed; any other write of a citizen
// (a death, a hire, a new citizen, a removal) forgets the entry, so the next minute save writes it again
// whatever that other write's transaction came to.
class SavedCitizenRows {
 public:
  using Row = SQL::Tablas::Playercitizens;
  using Record = SQL::Tablas::PlayerCitizenRecord;

  // The citizen's row and record are what the last committed save wrote.
  bool Unchanged(const Row& row, const Record& record) const;
  // Written in the save under way.
  void Stage(const Row& row, const Record& record);
  // The save under way committed: what it wrote is on disk. Refused: nothing of it is trusted.
  void Finish(bool committed);
  // Written elsewhere since: neither what is on disk nor what the save under way wrote is trusted.
  void Forget(int id);
  void Clear();
  std::size_t size() const { return onDisk_.size(); }

 private:
  std::unordered_map<int, std::pair<Row, Record>> onDisk_;
  std::vector<std::pair<Row, Record>> staged_;
};
