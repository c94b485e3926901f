#pragma once

#include <glm/mat4x4.hpp>

namespace engine {
struct WorldFrame;
}

namespace engine::gl {

// Draws a camera's particle batches after its opaque pass: each batch with one instanced call of a
// camera-facing quad (a billboard, or a streak stretched along the particle's velocity), depth-tested
// without writing depth, unsorted; alpha-blended ones lit by the sun and the ambient light, additive
// ones unlit. No particle casts a shadow.
class GlParticlePass {
 public:
  GlParticlePass();
  ~GlParticlePass();
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;

  // Expects the frame's viewport and depth buffer bound.
  void Draw(const WorldFrame& frame);

 private:
  unsigned int program_ = 0;
  unsigned int quad_ = 0;
  unsigned int instances_ = 0;
  unsigned int vertexArray_ = 0;
};

}  // namespace engine::gl
