/*
 * Prepares a snapping point at start and keeps it in the manager's list until destruction, so the
 * manager can switch attachments on and off by type.
 */
#include "game/kingdom/PlinthAttachment.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "game/kingdom/PlinthAssetShelf.h"
#include "game/kingdom/PlinthManager.h"

THORNVALE_COMPONENT(PlinthAttachment, EntityInstanceId, ConstantState, AllowPlacement, Center, Size, OffsetSize, Type);

void PlinthAttachment::Start() {
  gameObject()->SetLayer(engine::LayerMask::NameToLayer("Plinth Attachment"));
  // A collider already present is kept as it is, and Center and Size then have no effect.
  if (!GetComponent<engine::Collider>()) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = Center;
    box->size = Size;
  }
  PlinthManager::AddUnique(PlinthManager::AllAttachmentsInScene, this);
}

void PlinthAttachment::OnDestroy() { PlinthManager::RemoveFrom(PlinthManager::AllAttachmentsInScene, this); }
