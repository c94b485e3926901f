/*
 * Merges in one pass: each part's slot names are first mapped to the merged list, then its corners
 * are placed, renumbered and added to the box.
 */
#include "engine/render/MergedModel.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Vector3.h"
#include "engine/render/Model.h"

namespace engine {

std::shared_ptr<Model> MergedModel::Merge(const std::string& name, const std::vector<Part>& parts) {
  auto merged = std::make_shared<Model>();
  merged->name = name;
  bool first = true;
  for (const Part& part : parts) {
    if (!part.model) continue;
    // The part's slot numbers in the merged model.
    std::vector<float> slotOf;
    // With merged slots {wall, roof}, a part listing {roof, door} gets slotOf {1, 2}: roof is
    // shared and door is appended.
    for (const std::string& slot : part.model->slots) {
      auto found = std::find(merged->slots.begin(), merged->slots.end(), slot);
      if (found == merged->slots.end()) found = merged->slots.insert(merged->slots.end(), slot);
      slotOf.push_back(static_cast<float>(found - merged->slots.begin()));
    }
    for (const ModelVertex& corner : part.model->vertices) {
      const Vector3 at = part.placement.MultiplyPoint3x4({corner.position[0], corner.position[1], corner.position[2]});
      // Normalised again, since a placement that scales also changes the normal's length.
      const Vector3 normal =
          part.placement.MultiplyVector({corner.normal[0], corner.normal[1], corner.normal[2]}).normalized();
      ModelVertex placed{{at.x, at.y, at.z}, {normal.x, normal.y, normal.z}, corner.slot};
      const auto slot = static_cast<std::size_t>(corner.slot);
      if (slot < slotOf.size()) placed.slot = slotOf[slot];
      merged->vertices.push_back(placed);
      const glm::vec3 point(at.x, at.y, at.z);
      // The first corner sets the box; starting from the default zeros would stretch it to the
      // origin.
      merged->boundsMin = first ? point : glm::min(merged->boundsMin, point);
      merged->boundsMax = first ? point : glm::max(merged->boundsMax, point);
      first = false;
    }
  }
  return merged;
}

}  // namespace engine
