#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Where a UI node sits inside its parent's rectangle. Every canvas is one space in screen pixels,
// origin bottom-left, y up; layouts are written for a 1280 x 720 screen and scaled to the real one
// (by the geometric mean of the width and height ratios, so neither the width nor the height
// alone decides).
//
// The anchors are fractions of the parent's rectangle (min = max: a point; apart: the node
// stretches with the parent); the pivot is the point of the node (fractions of its own size) that
// sits `anchoredPosition` (reference pixels) away from the anchors' point; `sizeDelta` is the size
// in reference pixels beyond the anchors' span. A node without one fills its parent; a canvas fills
// the screen.
class RectTransform : public Component {
 public:
  static constexpr float ReferenceWidth = 1280.0f;
  static constexpr float ReferenceHeight = 720.0f;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100.0f, 100.0f};

  // The node's rectangle in screen pixels.
  Rect rect() const;
  // The pivot in screen pixels (z 0): where the node "is" for code that moves UI about.
  Vector3 position() const;
  // Moves the node so that its pivot is at `screenPoint` (z is ignored).
  void SetPosition(const Vector3& screenPoint);

  // Reference pixels to screen pixels for the current screen.
  static float ScaleFactor();
  // The rectangle of any UI node in screen pixels (its parent's when it has no RectTransform; the
  // screen for a canvas or a node outside any canvas).
  static Rect ScreenRect(const GameObject* node);
  // The four corners of a UI node's rectangle in screen pixels (z 0): bottom-left, top-left, top-right,
  // bottom-right.
  static void GetWorldCorners(const GameObject* node, Vector3 corners[4]);
  // The node's rectangle inside `parent` (screen pixels), at `scale`, grown or shrunk about its pivot by
  // its transform's scale.
  Rect RectIn(const Rect& parent, float scale) const;
  // The scale the children of `node`, laid out at `scale`, are laid out at: times the mean of its own x
  // and y scale when it has a RectTransform.
  static float ScaleBelow(const GameObject& node, float scale);
};

}  // namespace engine
