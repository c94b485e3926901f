#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// Keeps its interface element at the screen point of `target` every frame.
class RepositionText : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Camera> camera_;
};
