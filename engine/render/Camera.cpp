/*
 * Converts between world, viewport and screen points for a perspective camera, using the object's
 * transform and the current screen size afresh on each call. The screen methods only scale pixels
 * to or from the 0 to 1 range and leave the geometry to their viewport counterparts. Those share
 * one frustum measure taken a metre ahead, so a point at another depth is scaled by that depth.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

THORNVALE_COMPONENT(Camera, fieldOfView, nearClipPlane, farClipPlane, depth);

namespace {
// Half the view's height and width at one metre in front of the camera.
struct Frustum {
  float halfHeight;
  float halfWidth;
};

Frustum UnitFrustum(const Camera& camera) {
  // Dividing by 360 halves the angle and turns it into radians: 60 degrees gives tan(30°), about
  // 0.577, and at 16:9 a half width of about 1.026.
  const float halfHeight = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  return {halfHeight, halfHeight * camera.aspect()};
}
}  // namespace

Camera* Camera::main() {
  for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera"))
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->enabled()) return camera;
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& t = *transform();
  // The object looks along +z but view space looks along -z, so z is mirrored here; the inverse
  // carries the same flip.
  return Matrix4x4::TRS(t.position(), t.rotation(), {1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
  const Frustum f = UnitFrustum(*this);
  const Transform& t = *transform();
  // The direction in the camera's own axes (+z forward), at one metre.
  const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * f.halfWidth,
                      (viewportPoint.y * 2.0f - 1.0f) * f.halfHeight, 1.0f};
  const Vector3 direction = t.rotation() * local;
  // The direction has a forward part of exactly 1, so multiplying it by the near distance puts the
  // origin on the near plane, even for rays off the centre.
  return Ray(t.position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay({screenPoint.x / pixelWidth(), screenPoint.y / pixelHeight(), 0.0f});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  const Frustum f = UnitFrustum(*this);
  const Transform& t = *transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
  // Behind the camera the projection flips, as the renderer's would; depth says which side.
  const float depth = local.z;
  // A point level with the camera has no projection; zero here avoids the division and gives the
  // viewport centre, with depth 0.
  const float inverse = depth != 0.0f ? 1.0f / depth : 0.0f;
  // With a 90 degree view, a point 1 up and 2 ahead gives y = (0.5 + 1) * 0.5 = 0.75; 2 behind, it
  // gives 0.25.
  return {(local.x * inverse / f.halfWidth + 1.0f) * 0.5f, (local.y * inverse / f.halfHeight + 1.0f) * 0.5f,
          depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 v = WorldToViewportPoint(worldPoint);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
  const Frustum f = UnitFrustum(*this);
  const Transform& t = *transform();
  // Undoes WorldToViewportPoint by widening the offsets with depth, so z must be a real distance:
  // at 0 every point falls on the camera itself.
  const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * f.halfWidth * viewportPoint.z,
                      (viewportPoint.y * 2.0f - 1.0f) * f.halfHeight * viewportPoint.z, viewportPoint.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint({screenPoint.x / pixelWidth(), screenPoint.y / pixelHeight(), screenPoint.z});
}

}  // namespace engine
