#include "game/interface/MoveOnUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

THORNVALE_COMPONENT(MoveOnUI);

void MoveOnUI::MoveOnX(engine::Transform* target) {
  if (!target) return;
  engine::Vector3 at = transform()->position();
  at.x = target->position().x;
  transform()->SetPosition(at);
}
