/*
 * Loads the placement preview on request, switches the building body's renderers on or off, and
 * keeps the descriptor in the manager's shared list from Start until OnDestroy. ShowPreviewPrefab
 * only starts the load; PreviewPrefab is filled by the completion callback, so callers must allow
 * for it being empty after the call returns.
 */
#include "game/kingdom/PlinthPrefab.h"

#include "engine/assets/Addressables.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/UnloadAssetOnDestroy.h"
#include "game/kingdom/PlinthAssetShelf.h"
#include "game/kingdom/PlinthAttachment.h"
#include "game/kingdom/PlinthManager.h"
#include "game/kingdom/PlinthPrefabDetection.h"
#include "game/kingdom/PlinthPrefabTerrain.h"

THORNVALE_COMPONENT(PlinthPrefab, EntityInstanceId, Id, Name, UseRotation, RotationAxis, BuildPrefab, PreviewPrefab,
                    PreviewReference, Type, Condition, LinkedAttachment);

namespace {

void SwitchRenderers(engine::GameObject* root, bool on) {
  // A descriptor with no body or template set is accepted, and the call then does nothing.
  if (!root) return;
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(on);
}

}  // namespace

PlinthPrefabTerrain* PlinthPrefab::Terrain() const { return GetComponent<PlinthPrefabTerrain>(); }

PlinthPrefabDetection* PlinthPrefab::Detection() const { return GetComponent<PlinthPrefabDetection>(); }

void PlinthPrefab::ShowPreviewPrefab(const engine::Vector3&, const engine::Quaternion&) {
  previewAsyncHandle = engine::Addressables::LoadAssetAsync<engine::GameObject>(PreviewReference);
  // The load can finish after this descriptor is gone, so the callback holds a Ref and tests it
  // before writing to the descriptor.
  engine::Ref<PlinthPrefab> self(this);
  previewAsyncHandle.Completed([self](engine::AsyncOperationHandle<engine::GameObject> handle) {
    engine::GameObject* preview = handle.Result();
    if (!self || !preview) return;
    self->PreviewPrefab = preview;
    auto* release = preview->GetComponent<UnloadAssetOnDestroy>();
    // A template that already carries the component keeps it and only its handle is replaced, so
    // repeated loads don't stack up components.
    if (!release) release = preview->AddComponent<UnloadAssetOnDestroy>();
    release->assetReferenceAsyncHandle = handle;
    preview->SetActive(true);
    SwitchRenderers(preview, true);
  });
}

void PlinthPrefab::HidePreviewPrefab() {
  if (previewAsyncHandle.IsValid()) engine::Addressables::Release(previewAsyncHandle);
}

void PlinthPrefab::UnloadPreviewPrefab() { engine::Addressables::Release(previewAsyncHandle); }

void PlinthPrefab::ShowBuildPrefab() { SwitchRenderers(BuildPrefab.get(), true); }

void PlinthPrefab::HideBuildPrefab() { SwitchRenderers(BuildPrefab.get(), false); }

void PlinthPrefab::OnEnable() {
  if (PreviewPrefab) HidePreviewPrefab();
}

void PlinthPrefab::Start() { PlinthManager::AddUnique(PlinthManager::AllPrefabsInScene, this); }

void PlinthPrefab::OnDestroy() { PlinthManager::RemoveFrom(PlinthManager::AllPrefabsInScene, this); }
