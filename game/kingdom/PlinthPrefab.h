#pragma once

#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/kingdom/PlinthCondition.h"
#include "game/kingdom/PlinthEntity.h"
#include "game/kingdom/PlinthType.h"

class PlinthAttachment;
class PlinthPrefabDetection;
class PlinthPrefabTerrain;

// The placement descriptor on a building's object template: what is placed, its type and
// condition, and the see-through preview shown while the player places it.
class PlinthPrefab : public PlinthEntity {
 public:
  int Id = 0;
  // The placed object takes this as its object name.
  std::string Name;
  bool UseRotation = false;
  engine::Vector3 RotationAxis;
  // The visible body.
  engine::Ref<engine::GameObject> BuildPrefab;
  // The preview's template, set once its load completes.
  engine::Ref<engine::GameObject> PreviewPrefab;
  engine::AssetReference PreviewReference;
  const PlinthType* Type = nullptr;
  // May be none: then the place needs only to be in range and free of buildings.
  const PlinthCondition* Condition = nullptr;
  engine::Ref<PlinthAttachment> LinkedAttachment;
  engine::AsyncOperationHandle<engine::GameObject> previewAsyncHandle;

  // The descriptor object's terrain and surface-check settings, or nullptr.
  PlinthPrefabTerrain* Terrain() const;
  PlinthPrefabDetection* Detection() const;

  // Starts loading the preview template; when it arrives it becomes PreviewPrefab, carries the
  // component that gives the load back when a preview made of it goes, and is switched on with its
  // renderers. The arguments are not used.
  void ShowPreviewPrefab(const engine::Vector3& spawnPos = {}, const engine::Quaternion& spawnRotation = {});
  // Gives the preview load back when the handle is still valid; UnloadPreviewPrefab does it anyway.
  void HidePreviewPrefab();
  void UnloadPreviewPrefab();
  // Every renderer under the body on or off.
  void ShowBuildPrefab();
  void HideBuildPrefab();

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};
