#pragma once

#include "engine/core/Event.h"
#include "game/kingdom/PlinthModeEnum.h"

class PlinthAttachment;
class PlinthPrefab;

// The placement component's class-wide announcements. Each raise calls whoever subscribed; the
// game itself subscribes to none.
class PlinthEvents {
 public:
  static engine::Event<PlinthModeEnum> OnChangedMode;
  static engine::Event<> OnPreviewCreated;
  static engine::Event<> OnPreviewCanceled;
  // The descriptor placed, and the placed object's own descriptor.
  static engine::Event<PlinthPrefab*, PlinthPrefab*> OnBuildPrefabPlaced;
  static engine::Event<PlinthPrefab*> OnBuildPrefabDestroyed;
  static engine::Event<PlinthPrefab*, PlinthAttachment*> OnBuildPrefabPlacedOnAttachment;

  static void ChangedMode(PlinthModeEnum mode) { OnChangedMode.Invoke(mode); }
  static void PreviewCreated() { OnPreviewCreated.Invoke(); }
  static void PreviewCanceled() { OnPreviewCanceled.Invoke(); }
  static void BuildPrefabPlaced(PlinthPrefab* origin, PlinthPrefab* placed) { OnBuildPrefabPlaced.Invoke(origin, placed); }
  static void BuildPrefabDestroyed(PlinthPrefab* prefab) { OnBuildPrefabDestroyed.Invoke(prefab); }
  static void BuildPrefabPlacedOnAttachment(PlinthPrefab* prefab, PlinthAttachment* attachment) {
    OnBuildPrefabPlacedOnAttachment.Invoke(prefab, attachment);
  }
};
