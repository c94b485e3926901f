/*
 * Looks up its rectangle and the main camera once at start, then projects the target's world
 * position each frame; with any of the three missing, the element stays put.
 */
#include "game/interface/RepositionText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

THORNVALE_COMPONENT(RepositionText, target);

void RepositionText::Start() {
  rect_ = GetComponent<engine::RectTransform>();
  camera_ = engine::Camera::main();
}

void RepositionText::Update() {
  if (!rect_ || !camera_ || !target) return;
  rect_->SetPosition(camera_->WorldToScreenPoint(target->position()));
}
