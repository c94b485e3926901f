/*
 * Looks up a slot's number by exact name, first match winning.
 */
#include "engine/render/Model.h"

namespace engine {

int Model::SlotIndex(const std::string& slot) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == slot) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
