#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuildingStats;
namespace engine {
class Transform;
}

// The link between a building and its floating collect icon: where the icon floats and the icon it shows.
// Switched on while an icon shows. For now it keeps only what the buildings read and write; its drawing
// comes with the floating icons.
class VisibleHelpFor3DUILink : public engine::Component {
 public:
  engine::Ref<engine::Transform> GatheringButton;
  bool showingResourceButton = false;
  // The building's mesh is on screen.
  bool IsVisible = true;
  engine::Ref<BuildingStats> bstats;
  engine::Ref<engine::Transform> t;
};
