#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace combattest {

// A figure as the camera sees it: a body and its equipment (its first two children, made when missing),
// the equipment's renderer reported seen, as the frame renderer finds it on screen. The texts over a
// unit show only then.
inline void Seen(engine::Transform& figure) {
  while (figure.childCount() < 2) engine::GameObject::Create(figure.childCount() == 0 ? "Body" : "Equipment", &figure);
  engine::GameObject* equipment = figure.GetChild(1)->gameObject();
  auto* renderer = equipment->GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = equipment->AddComponent<engine::MeshRenderer>();
  renderer->SetVisible(true);
}

}  // namespace combattest
