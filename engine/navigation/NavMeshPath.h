#pragma once

#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// A planned path: its corners from start to end, and whether it reaches the target.
class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() { corners.clear(); }
};

}  // namespace engine
