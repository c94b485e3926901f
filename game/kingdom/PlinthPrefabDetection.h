#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

// A descriptor's surface check: a probe shape (0 none) whose line casts must all meet the ground.
// Kept as data; no shipped descriptor asks for the check.
class PlinthPrefabDetection : public engine::Component {
 public:
  int DetectionShape = 0;
  std::vector<engine::Vector3> DetectionCustomShapes;
  float DetectionSize = 1.0f;
  float SlopeLimit = 45.0f;
};
