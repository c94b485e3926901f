#pragma once

#include "engine/core/Component.h"

// A descriptor's terrain switches: a tree check around the preview and grass removal. Kept as data;
// the game's terrain has neither trees nor grass to check, so no placement reads them yet.
class PlinthPrefabTerrain : public engine::Component {
 public:
  bool TreeDetection = false;
  float TreeDetectionRadius = 1.0f;
  bool RemoveGrass = false;
  float RemoveGrassRadius = 1.0f;
};
