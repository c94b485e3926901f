#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class GameObject;
class RectTransform;

// A list taller than its window: on the window node (the "Viewport"), its first child the content. The
// content moves up by `offset` reference pixels; the content's children are drawn and take presses only
// while they lie wholly inside the window. A finger dragged over the window scrolls it (EventSystem).
class ScrollRect : public Widget {
 public:
  float offset = 0.0f;

  // Moves the content by `pixels` (reference pixels; up > 0 shows later rows), kept between the top and
  // the last row's showing.
  void Scroll(float pixels);
  // Back at the top.
  void ResetToTop() { Scroll(-offset); }
  // The most the content can move: how far its lowest child reaches below the window at offset 0.
  float MaxOffset() const;
  // The content node (the window's first child), or nullptr.
  GameObject* content() const;

  void DescribeState(std::string& line) const override;

 private:
  void Apply();
};

}  // namespace engine
