#pragma once

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

// A perspective camera: it looks along its object's forward axis (+z), x to the right, y up, so
// Euler(60, 0, 0) looks 60 degrees down along +z. The aspect follows the screen. Screen points are
// pixels from the bottom-left corner; viewport points run 0..1 over the screen. The renderer draws
// with projectionMatrix() * worldToCameraMatrix().
class Camera : public Component {
 public:
  // Vertical field of view in degrees, and the clip planes in metres.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Enabled cameras draw in rising depth order, each over the last.
  float depth = 0.0f;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // World space to the camera's view space (OpenGL's: the camera looks down -z there).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The ray from the near plane through the screen pixel (x, y); z is not used.
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  // x, y in pixels from the bottom-left; z the distance in front of the camera along its forward
  // axis, below 0 for points behind it.
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  // The world point at screen (x, y) and z metres in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
};

}  // namespace engine
