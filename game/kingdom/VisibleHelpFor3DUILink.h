#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class BuildingStats;
class Screens;
namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

// The link between a producing building's model and its floating collect button: while the link is
// switched on (the building's production is ready), the button shows whenever the model is on screen
// and goes back to its pool when the model leaves the screen or the link is switched off. A button in
// flight to the resource bar is left to finish its flight.
class VisibleHelpFor3DUILink : public engine::Component {
 public:
  // The model's renderer, taken at start.
  engine::Ref<engine::MeshRenderer> checkMeshRenderer;
  // Where the button floats; the building sets it to its icon point when unset.
  engine::Ref<engine::Transform> t;
  engine::Ref<engine::Transform> GatheringButton;
  engine::Ref<BuildingStats> bstats;
  bool showingResourceButton = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The model is on screen (seen by a camera in the last frame drawn).
  bool IsVisible();
  void OnBecameVisible();
  void OnBecameInvisible();

 private:
  void Watch();
  void Unwatch();
  void ShowButton();
  void DropButton();
  // The gathering buttons, through the hub's door; nullptr when the scene has none.
  Screens* Manager() const;

  engine::EventToken visibleToken_ = 0;
  engine::EventToken invisibleToken_ = 0;
  engine::Ref<engine::MeshRenderer> watched_;
};
