#pragma once

namespace engine {

// Four floats: a homogeneous point or a matrix column.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

}  // namespace engine
