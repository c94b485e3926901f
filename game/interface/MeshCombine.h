#pragma once

#include "engine/core/Component.h"

// Scenery of many parts drawn as one: at start the models of every renderer on its object and below
// are merged, each part where it stood, into one model on its own renderer; the objects that held a
// part are hidden and its own object shown again.
class MeshCombine : public engine::Component {
 public:
  void Start() override;
};
