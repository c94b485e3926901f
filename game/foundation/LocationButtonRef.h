#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Points at a gathering button's transform; scene data only.
class LocationButtonRef : public engine::Component {
 public:
  engine::Ref<engine::Transform> GatheringButton;
};
