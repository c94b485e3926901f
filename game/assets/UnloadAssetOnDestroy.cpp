/*
 * Gives back one thing when its object is destroyed: the load behind a valid handle, or otherwise
 * the object itself as an Addressables instance.
 */
#include "game/assets/UnloadAssetOnDestroy.h"

#include "engine/assets/Addressables.h"
#include "engine/assets/AsyncOperationHandleField.h"
#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(UnloadAssetOnDestroy, assetReferenceAsyncHandle);

void UnloadAssetOnDestroy::OnDestroy() {
  if (assetReferenceAsyncHandle.IsValid()) {
    engine::Addressables::Release(assetReferenceAsyncHandle);
    return;
  }
  engine::Addressables::ReleaseInstance(gameObject());
}
