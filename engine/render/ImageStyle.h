#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

// How an image's fill amount hides part of it: from one edge (Horizontal from the left when
// `fillOrigin` is 0, from the right when 1; Vertical from the bottom when 0, from the top when 1) or as
// a pie about the centre (Radial360, starting at the top and running clockwise unless told otherwise).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// The outline a picture has until art exists: a plain rectangle, one with rounded corners, or a disc
// filling the rectangle.
enum class SpriteShape { Rectangle, RoundedRectangle, Circle };

// One image on a canvas, as the UI hands it to the renderer: the colour is the image's own colour
// already multiplied by its sprite's.
struct ImageStyle {
  Color color = Color::white();
  // The sprite's name (for the recording and the log) and, when it has one, its picture file.
  std::string sprite;
  std::string texturePath;
  SpriteShape shape = SpriteShape::Rectangle;
  // Corner radius in pixels, for RoundedRectangle.
  float cornerRadius = 0.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // 0 (nothing drawn) to 1 (all of it).
  float fillAmount = 1.0f;
};

}  // namespace engine
