/*
 * StartFollow stores the target, ends the running routine, places the element and starts a new
 * routine that calls Place after each frame's wait. Place checks target, camera and rectangle on
 * every call, so a missing one leaves the element where it is.
 */
#include "game/interface/Follow3dFromUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

THORNVALE_COMPONENT(Follow3dFromUI, cam, Object3d);

void Follow3dFromUI::Start() {
  if (!cam) cam = engine::Camera::main();
}

void Follow3dFromUI::StartFollow(engine::Transform* newTarget) {
  Object3d = newTarget;
  // Looked up here as well, since a follow may be asked for before Start has run.
  if (!cam) cam = engine::Camera::main();
  StopFollow();
  Place();
  // On a hidden object the element is placed once and no routine starts.
  if (gameObject()->activeInHierarchy()) StartCoroutine("Follow3d", Follow());
}

void Follow3dFromUI::StopFollow() { StopCoroutine("Follow3d"); }

void Follow3dFromUI::Place() {
  const engine::Transform* followed = Object3d.get();
  const engine::Camera* camera = cam.get();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!followed || !camera || !rect) return;
  rect->SetPosition(camera->WorldToScreenPoint(followed->position()));
}

engine::Routine Follow3dFromUI::Follow() {
  while (true) {
    co_await engine::NextFrame{};
    Place();
  }
}
