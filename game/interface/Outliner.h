#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Outline;
}  // namespace engine

// The selection outline around the selected building, and the short pulse shown when a citizen is sent
// into one. It sits on a child of the building registry's object.
class Outliner : public engine::Component {
 public:
  // The object whose outline is shown, or none.
  engine::Ref<engine::GameObject> actualbuilding;
  int outlineWidth = 15;

  // The static outline on the building (the one shown before is taken away).
  void OutlineBuilding(engine::GameObject* building);
  void HideOutline();
  // Two grow-and-shrink beats and a fade on the building's mesh, then the outline off at width 15.
  void CitizenInBuilding(engine::GameObject* building);
  // The first active object under `root` (itself included, depth first) with a mesh renderer.
  static engine::GameObject* GetMeshObject(engine::GameObject* root);

 private:
  engine::Routine Pulse(engine::Ref<engine::GameObject> mesh);
  static engine::Outline* OutlineUnder(engine::GameObject* root);
};
