#pragma once

#include <vector>

#include "game/kingdom/PlinthEntity.h"
#include "game/kingdom/PlinthType.h"

// A placement area in the scene (its object tagged "PlinthArea"): within Radius it decides whether
// descriptors may be placed.
class PlinthArea : public PlinthEntity {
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

  void Start() override;
  void OnDestroy() override;
};
