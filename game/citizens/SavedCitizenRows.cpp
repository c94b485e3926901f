#include "game/citizens/SavedCitizenRows.h"

#include <vector>

bool SavedCitizenRows::Unchanged(const Row& row, const Record& record) const {
  const auto saved = onDisk_.find(row.Id);
  return saved != onDisk_.end() && saved->second.first == row && saved->second.second == record;
}

void SavedCitizenRows::Stage(const Row& row, const Record& record) { staged_.emplace_back(row, record); }

void SavedCitizenRows::Finish(bool committed) {
  if (committed)
    for (auto& written : staged_) onDisk_.insert_or_assign(written.first.Id, std::move(written));
  staged_.clear();
}

void SavedCitizenRows::Forget(int id) {
  onDisk_.erase(id);
  // Written since the save under way took its copy: what that save wrote is not what stands.
  std::erase_if(staged_, [id](const auto& written) { return written.first.Id == id; });
}

void SavedCitizenRows::Clear() {
  onDisk_.clear();
  staged_.clear();
}
