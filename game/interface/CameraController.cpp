#include "game/interface/CameraController.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

THORNVALE_COMPONENT(CameraController, cam, rotationInversion, turnSpeed, moveSpeed, minZoom);

void CameraController::Start() {
  engine::GameObject* start = engine::GameObject::Find("CameraStart");
  if (!start) return;
  const engine::Vector3 eye = start->transform()->position();
  engine::GameObject* castle = engine::GameObject::Find("Castle");
  if (!castle) {
    transform()->SetPositionAndRotation(eye, start->transform()->rotation());
    return;
  }
  // Looking at the castle's middle: yaw about y, then pitch down (positive x tilts the view down).
  const engine::Vector3 to = castle->transform()->position() + engine::Vector3(0, 4, 0) - eye;
  constexpr float degrees = 180.0f / std::numbers::pi_v<float>;
  const float yaw = std::atan2(to.x, to.z) * degrees;
  const float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * degrees;
  transform()->SetPositionAndRotation(eye, engine::Quaternion::Euler(pitch, yaw, 0.0f));
}
