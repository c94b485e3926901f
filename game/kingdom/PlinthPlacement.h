#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/kingdom/PlinthModeEnum.h"
#include "game/kingdom/PlinthMovementEnum.h"
#include "game/kingdom/PlinthRaycastOriginEnum.h"

namespace engine {
class AudioSource;
class Camera;
class MeshRenderer;
}  // namespace engine
class GameController;
class PlinthArea;
class PlinthAttachment;
class PlinthManager;
class PlinthPrefab;

// The placement machine: while in Placement it casts the placement ray each frame, shows the
// selected descriptor's preview where the ray meets the ground, moves it (snapped to the grid when
// asked), tints it green where it may stand and red where it may not, and on confirm hands the
// place to the manager, which spawns the building.
class PlinthPlacement : public engine::Component {
 public:
  // Settings (the scene sets the values in use).
  int RaycastLayers = 1;
  PlinthRaycastOriginEnum RaycastType = PlinthRaycastOriginEnum::Camera;
  engine::Ref<engine::Transform> RaycastOriginTransform;
  float RaycastOffset = 1.0f;
  bool HidePreviewIfOutOfRange = false;
  // Farther than this from the ray's start the preview is out of range (red).
  float ActionDistance = 5.0f;
  // The ray's length.
  float OutOfRangeDistance = 20.0f;
  bool PreviewLerpColor = false;
  float PreviewLerpTime = 15.0f;
  // The palette the preview's first model is painted with (none: its own).
  std::string PreviewMaterial;
  engine::Color PreviewGreenColor{0.0f, 1.0f, 0.0f, 0.5f};
  engine::Color PreviewRedColor{1.0f, 0.0f, 0.0f, 0.5f};
  bool PreviewAutoRotate = true;
  PlinthMovementEnum PreviewMovementType = PlinthMovementEnum::Normal;
  engine::Vector3 PreviewOffset;
  float PreviewGridSize = 1.0f;
  float PreviewGridOffset = 0.0f;
  float PreviewSmoothTime = 5.0f;
  engine::Ref<engine::AudioSource> Audio;
  // Clip names: one placement sound, picked at random, for each building placed.
  std::vector<std::string> PlacementSounds;
  std::vector<std::string> DestructionSounds;
  bool UsePreviewCamera = false;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Camera> PreviewCamera;

  // State.
  bool OutOfRange = false;
  // Computed after the tint each frame, so the tint shows the last frame's answer.
  bool CanPlace = false;
  // Set while the preview touches a building or water (PlacementCollisionDetection).
  bool BuildingCollision = false;
  PlinthModeEnum CurrentMode = PlinthModeEnum::None;
  engine::Ref<PlinthPrefab> CurrentPrefab;
  engine::Ref<PlinthAttachment> CurrentAttachment;
  engine::Ref<engine::GameObject> CurrentPreview;
  engine::Ref<PlinthPrefab> CurrentRemovePreview;
  engine::RaycastHit Hit;
  engine::Ray Ray;
  bool placementActive = false;
  float delayInterval = 0.0f;
  engine::Ref<PlinthArea> Area;
  // The entrance marker the building flow took from the particle pool to follow this preview; the
  // cancel returns exactly it.
  engine::Ref<engine::GameObject> previewEntranceMarker;

  // An empty argument keeps the selection.
  void SelectPrefab(PlinthPrefab* prefab);
  // Nothing when `mode` is the current one; otherwise the preview goes and the mode is stored.
  void ChangeMode(PlinthModeEnum mode);
  // Confirms the placement: false, with nothing changed, unless the preview's present place is
  // valid, in range and free of buildings.
  bool PlacePrefab();
  // The preview's rotation becomes these Euler angles (absolute).
  void RotatePreview(const engine::Vector3& rotateAxis);
  void CancelPreview();
  // A preview of the descriptor at `position` (a present one is cancelled first), or nullptr while
  // the preview template has not loaded.
  engine::GameObject* CreatePreview(PlinthPrefab* prefab, const engine::Vector3& position);
  void MovePreview(PlinthPrefab* prefab, engine::GameObject* preview, const engine::Vector3& position,
                   const engine::Quaternion& rotation, PlinthMovementEnum movementType);
  // Each axis to the nearest grid line; exact halves go to the even neighbour.
  static engine::Vector3 PositionToGridPosition(float gridSize, float gridOffset, const engine::Vector3& position);

  void TakeHub(const GameController& hub);
  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  void PlacementStep();

 private:
  PlinthManager* Manager() const;
  void BuildRay();
  // Whether the descriptor may stand at the preview's present place, with the ray's last hit.
  bool PlacementAllowed(const engine::RaycastHit& hit);
  void Tint(const engine::Color& color, bool lerp);
  engine::Routine FindAreaOnceThePreviewIsThere();

  engine::Ref<PlinthManager> manager_;
  // Every renderer under the preview, gathered when it is made (the tint writes them each frame).
  std::vector<engine::Ref<engine::MeshRenderer>> previewRenderers_;
};
