#pragma once

#include <vector>

namespace engine {
struct WorldFrame;
}

namespace engine::gl {

// Draws one camera's view of the world: every batch with one instanced call (the frame's matrices and
// tints uploaded in one buffer), lit by the sun and the ambient colour, with the sun's shadow map when
// the frame asks for one.
class GlWorldPass {
 public:
  GlWorldPass();
  ~GlWorldPass();
  GlWorldPass(const GlWorldPass&) = delete;
  GlWorldPass& operator=(const GlWorldPass&) = delete;

  // `screenUncleared`: nothing has cleared the screen this frame yet (a camera that keeps what lies
  // beneath it then draws over black).
  void Draw(const WorldFrame& frame, int screenWidth, int screenHeight, bool screenUncleared);

 private:
  void EnsureShadowMap(int resolution);
  void DrawBatches(const WorldFrame& frame, bool shadowPass);

  // This pass's number among the passes made, so it knows the meshes its own context holds.
  unsigned int id_ = 0;
  // The lit shaders by [waves][shadows].
  unsigned int litPrograms_[2][2] = {};
  unsigned int depthProgram_ = 0;
  unsigned int instances_ = 0;
  unsigned int shadowFramebuffer_ = 0;
  unsigned int shadowTexture_ = 0;
  int shadowResolution_ = 0;
  std::vector<float> upload_;
  std::vector<std::size_t> batchStart_;
  // The batches in the order they draw.
  std::vector<std::size_t> order_;
};

}  // namespace engine::gl
