#pragma once

#include <vector>

#include "engine/core/TransformListener.h"
#include "engine/core/Vector3.h"
#include "game/kingdom/PlinthEntity.h"
#include "game/kingdom/PlinthType.h"

// A placement area in the scene (its object tagged "PlinthArea"): within Radius it decides whether
// descriptors may be placed.
class PlinthArea : public PlinthEntity, private engine::TransformListener {
 public:
  float Radius = 5.0f;
  bool AllowPlacement = true;
  // When not empty: only these types may be placed here.
  std::vector<const PlinthType*> AllowPlacementOnlyTypes;
  bool AllowDestruction = true;
  std::vector<const PlinthType*> AllowDestructionOnlyTypes;

  // Whether a descriptor of `type` may be placed here: an empty type list leaves it to AllowPlacement,
  // otherwise the type must be one of the list.
  bool AllowsPlacementOf(const PlinthType* type) const;

  // Whether `point` lies within Radius of the area's world position (kept from the last move, as
  // the placement asks every frame).
  bool Reaches(const engine::Vector3& point) const {
    if (moved_) {
      position_ = transform()->position();
      moved_ = false;
    }
    return (position_ - point).sqrMagnitude() <= Radius * Radius;
  }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnTransformChanged() override { moved_ = true; }

  mutable engine::Vector3 position_;
  mutable bool moved_ = true;
  bool listening_ = false;
};
