#pragma once

namespace engine {

// One corner of a model's triangle: where it is, which way its face looks, and which colour slot of
// the palette paints it.
struct ModelVertex {
  float position[3];
  float normal[3];
  float slot;
};

}  // namespace engine
