/*
 * Each frame Update gathers the fingers still down, gives up if one of them began on the
 * interface, and otherwise hands a single finger to Pan, or a pair to Pinch and then to the turn.
 * Pan and Pinch both rely on Ground, which casts a screen point onto the plane y = 0, and both
 * move whatever Rig picks. blocked_ carries the interface fingers from one frame to the next.
 */
#include "engine/input/TouchCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

THORNVALE_COMPONENT(TouchCamera, rig, moveSpeed, minZoom, maxZoom);

namespace {

// Where the ray from that screen point meets the ground plane, if it does in front of the camera.
std::optional<Vector3> Ground(const Camera& camera, float x, float y) {
  const Ray ray = camera.ScreenPointToRay({x, y, 0.0f});
  // A level or rising ray has no ground ahead, and a nearly level one would divide by almost zero
  // and land immensely far away.
  if (ray.direction.y > -1e-4f) return std::nullopt;
  const float t = -ray.origin.y / ray.direction.y;
  if (t < 0.0f) return std::nullopt;
  return ray.origin + ray.direction * t;
}

bool Live(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

}  // namespace

Transform* TouchCamera::Rig() const {
  // A camera with neither a set rig nor a parent is its own rig.
  if (Transform* set = rig.get()) return set;
  return transform()->parent() ? transform()->parent() : transform();
}

Camera* TouchCamera::ViewCamera() const { return GetComponent<Camera>(); }

float TouchCamera::GroundDistance() const {
  const Camera* camera = ViewCamera();
  if (!camera) return -1.0f;
  const auto centre = Ground(*camera, Screen::width() * 0.5f, Screen::height() * 0.5f);
  return centre ? Vector3::Distance(transform()->position(), *centre) : -1.0f;
}

void TouchCamera::Update() {
  std::vector<Touch> live;
  for (const Touch& touch : Input::touches()) {
    if (touch.phase == TouchPhase::Began && overInterface && overInterface(touch.fingerId))
      blocked_.insert(touch.fingerId);
    if (Live(touch)) live.push_back(touch);
  }
  const bool anyBlocked =
      std::any_of(live.begin(), live.end(), [this](const Touch& t) { return blocked_.count(t.fingerId) > 0; });
  // Done ahead of the early returns, so a lifted finger is forgotten even on a frame that moves
  // nothing; finger ids are used again, and a stale one would block the next touch.
  for (const Touch& touch : Input::touches())
    if (!Live(touch)) blocked_.erase(touch.fingerId);

  Camera* camera = ViewCamera();
  if (!camera || anyBlocked) return;
  const auto moved = [](const Touch& t) { return t.phase != TouchPhase::Began; };
  if (live.size() == 1) {
    const Touch& t = live[0];
    if (!moved(t) || (t.deltaPosition.x == 0.0f && t.deltaPosition.y == 0.0f)) return;
    Pan(*camera, t.position.x - t.deltaPosition.x, t.position.y - t.deltaPosition.y, t.position.x, t.position.y);
    return;
  }
  if (live.size() != 2 || !moved(live[0]) || !moved(live[1])) return;
  const Touch& a = live[0];
  const Touch& b = live[1];
  // The previous positions are rebuilt by taking each finger's movement off its present position.
  const Vector2 before = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
  const Vector2 now = a.position - b.position;
  const float beforeDistance = std::hypot(before.x, before.y);
  const float nowDistance = std::hypot(now.x, now.y);
  // Fingers going from 200 to 250 pixels apart give 0.8, which brings a camera 100 from the ground
  // to 80.
  if (beforeDistance > 0.0f && nowDistance > 0.0f && beforeDistance != nowDistance)
    Pinch(*camera, beforeDistance / nowDistance);
  const float sideways = (a.deltaPosition.x + b.deltaPosition.x) * 0.5f;
  if (sideways != 0.0f && Screen::width() > 0) {
    // A mean movement of 320 pixels on a screen 1280 wide turns by 45 degrees.
    const float degrees = sideways * 180.0f / static_cast<float>(Screen::width());
    if (turn)
      turn(degrees);
    else
      Rig()->SetRotation(Quaternion::AngleAxis(degrees, Vector3::up()) * Rig()->rotation());
  }
}

void TouchCamera::Pan(Camera& camera, float fromX, float fromY, float toX, float toY) {
  const auto from = Ground(camera, fromX, fromY);
  const auto to = Ground(camera, toX, toY);
  if (!from || !to) return;
  // From minus to: the rig moves against the finger, so the ground appears to follow it.
  Vector3 offset = (*from - *to) * moveSpeed;
  offset.y = 0.0f;
  Rig()->Translate(offset);
}

void TouchCamera::Pinch(Camera& camera, float ratio) {
  const auto centre = Ground(camera, Screen::width() * 0.5f, Screen::height() * 0.5f);
  if (!centre) return;
  const Vector3 eye = transform()->position();
  const Vector3 toEye = eye - *centre;
  const float distance = toEye.magnitude();
  if (distance <= 0.0f) return;
  // std::clamp needs its upper bound no lower than its lower one, hence the inner max when maxZoom
  // is set below minZoom.
  const float wanted = std::clamp(distance * ratio, minZoom, std::max(minZoom, maxZoom));
  // The factor is the signed share of the present distance: going from 100 to 80 gives -0.2,
  // towards the ground.
  Rig()->Translate(toEye * ((wanted - distance) / distance));
}

}  // namespace engine
