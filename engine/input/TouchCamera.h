#pragma once

#include <functional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Transform;

// The player's hands on the map, on the main camera; it moves the camera's rig (its parent):
//  - one finger pans: the ground point under it stays under it (times `moveSpeed`);
//  - two fingers pinch: the distance from the camera to the ground point at the screen's centre is
//    scaled by the ratio of the fingers' distances (spreading nears), kept within minZoom..maxZoom;
//  - two fingers moving together turn the rig about world up by their mean sideways movement times
//    180 / the screen's width, in degrees (through `turn` when set).
// A finger that went down on the interface moves nothing until it lifts; a finger's first frame
// moves nothing. The ground is the plane y = 0.
class TouchCamera : public Component {
 public:
  // The object moved; the camera's parent when unset.
  Ref<Transform> rig;
  float moveSpeed = 1.0f;
  // Metres from the camera to the ground point at the screen's centre.
  float minZoom = 30.0f;
  float maxZoom = 110.0f;
  // Whether a finger that just went down is on the interface; nothing is when unset.
  std::function<bool(int fingerId)> overInterface;
  // Turns the rig by so many degrees; the rig turns about world up when unset.
  std::function<void(float degrees)> turn;

  void Update() override;
  void OnDisable() override { blocked_.clear(); }

  Transform* Rig() const;
  // The distance from the camera to the ground point at the screen's centre, or a negative value when
  // the camera looks at no ground.
  float GroundDistance() const;

 private:
  Camera* ViewCamera() const;
  void Pan(Camera& camera, float fromX, float fromY, float toX, float toY);
  void Pinch(Camera& camera, float ratio);

  std::set<int> blocked_;
};

}  // namespace engine
