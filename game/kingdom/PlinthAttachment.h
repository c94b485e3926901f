#pragma once

#include "engine/core/Vector3.h"
#include "game/kingdom/PlinthEntity.h"
#include "game/kingdom/PlinthType.h"

// A snapping point on a placed object: a preview of the same type snaps onto it.
class PlinthAttachment : public PlinthEntity {
 public:
  bool ConstantState = false;
  bool AllowPlacement = true;
  engine::Vector3 Center;
  engine::Vector3 Size = engine::Vector3::one();
  float OffsetSize = 0.0f;
  const PlinthType* Type = nullptr;

  // Moves to the layer "Plinth Attachment" and gets a trigger box when it has no collider.
  void Start() override;
  void OnDestroy() override;
};
