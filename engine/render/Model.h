#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/GpuMeshHandle.h"
#include "engine/render/ModelVertex.h"

namespace engine {

// A low-poly model built from primitives (see ModelBuilder): one triangle list whose corners name colour
// slots, so one model drawn with different palettes shows a unit's faction or a building's stone.
class Model {
 public:
  std::string name;
  // The slot names its primitives use, in slot-number order ("wall", "roof", ...).
  std::vector<std::string> slots;
  // Three corners per triangle.
  std::vector<ModelVertex> vertices;
  // The box that holds every corner, in the model's own space.
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  // The same model with less detail, for copies too small on screen to show it (round parts with four
  // faces around, the smallest parts left out); same slots and box. None where it would save nothing.
  // A far version has its own, coarser far version for copies a few pixels high (three faces around,
  // capsules as prisms, only the parts that fill a tenth of the box) where that saves corners.
  std::shared_ptr<const Model> far;
  // What the back end that draws it made on the GPU (nothing until then).
  mutable GpuMeshHandle gpu;

  int triangleCount() const { return static_cast<int>(vertices.size() / 3); }
  // The slot's number, or -1.
  int SlotIndex(const std::string& slot) const;
};

}  // namespace engine
