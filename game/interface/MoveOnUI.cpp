/*
 * Copies a single coordinate, through the rectangles when both objects have one and through the
 * plain transforms otherwise; a null target leaves the object where it is.
 */
#include "game/interface/MoveOnUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

THORNVALE_COMPONENT(MoveOnUI);

void MoveOnUI::MoveOnX(engine::Transform* target) {
  if (!target) return;
  // Interface nodes stand where their rectangles' pivots are.
  auto* own = GetComponent<engine::RectTransform>();
  auto* other = target->gameObject()->GetComponent<engine::RectTransform>();
  if (own && other) {
    engine::Vector3 at = own->position();
    at.x = other->position().x;
    own->SetPosition(at);
    return;
  }
  engine::Vector3 at = transform()->position();
  at.x = target->position().x;
  transform()->SetPosition(at);
}
