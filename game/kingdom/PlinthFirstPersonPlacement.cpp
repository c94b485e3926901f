/*
 * Registers the component's fields and publishes the instance that woke last, leaving the frame
 * logic to the base class.
 */
#include "game/kingdom/PlinthFirstPersonPlacement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"

THORNVALE_COMPONENT(PlinthFirstPersonPlacement, RaycastLayers, RaycastType, RaycastOriginTransform, RaycastOffset,
                    HidePreviewIfOutOfRange, ActionDistance, OutOfRangeDistance, PreviewLerpColor, PreviewLerpTime,
                    PreviewMaterial, PreviewGreenColor, PreviewRedColor, PreviewAutoRotate, PreviewMovementType,
                    PreviewOffset, PreviewGridSize, PreviewGridOffset, PreviewSmoothTime, Audio, PlacementSounds,
                    DestructionSounds, UsePreviewCamera,
                    cam, PreviewCamera, PlacementModeActionKey, DestructionModeActionKey, UseCreativeMode, Index);

engine::Ref<PlinthFirstPersonPlacement> PlinthFirstPersonPlacement::Instance;

void PlinthFirstPersonPlacement::Awake() {
  Instance = this;
  // The base takes the manager from the scene's hub; without this call Manager() would have only
  // its fallback, PlinthManager::Instance.
  PlinthPlacement::Awake();
}
