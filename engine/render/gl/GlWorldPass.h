#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {
struct WorldFrame;
}

namespace engine::gl {

class GlParticlePass;

// Draws one camera's view of the world: every batch with one instanced call (the frame's matrices and
// tints uploaded in one buffer), lit by the sun and the ambient colour, with the sun's shadow map when
// the frame asks for one.
//
// The sun's shadow map is kept in two copies drawn in turn: a frame draws one and reads the other,
// drawn in the frame before for the same camera (with the sun's view it was drawn with). A software
// rasteriser (Mesa's llvmpipe) makes the calling thread wait until a map it has just been given is
// rasterised before anything may read it; the map of the frame before is long done. Shadows so trail
// the scene by one frame; the first frame of a camera, or after a change of resolution, reads the map
// it has just drawn.
class GlWorldPass {
 public:
  GlWorldPass();
  ~GlWorldPass();
  GlWorldPass(const GlWorldPass&) = delete;
  GlWorldPass& operator=(const GlWorldPass&) = delete;

  // `screenUncleared`: nothing has cleared the screen this frame yet (a camera that keeps what lies
  // beneath it then draws over black). `frameNumber` counts the renderer's frames (from 1).
  void Draw(const WorldFrame& frame, int screenWidth, int screenHeight, bool screenUncleared,
            unsigned long frameNumber);

 private:
  // One copy of the sun's shadow map.
  struct ShadowMap {
    unsigned int framebuffer = 0;
    unsigned int texture = 0;
    int resolution = 0;
    // The sun's view and projection it was drawn with.
    glm::mat4 sunView{1.0f};
    // The camera and the renderer's frame it was drawn for (0: not drawn yet).
    std::string camera;
    unsigned long frame = 0;
  };

  void EnsureShadowMap(ShadowMap& map, int resolution);
  // Draws the frame's casters into the copy whose turn it is, and returns the copy the frame reads:
  // the other one when its camera drew it in the frame before at this resolution, else the new one.
  const ShadowMap& CastShadows(const WorldFrame& frame, unsigned long frameNumber);
  void DrawBatches(const WorldFrame& frame, bool shadowPass);

  // The particles, drawn after the opaque batches.
  std::unique_ptr<GlParticlePass> particles_;
  // This pass's number among the passes made, so it knows the meshes its own context holds.
  unsigned int id_ = 0;
  // The lit shaders by [waves][shadows].
  unsigned int litPrograms_[2][2] = {};
  unsigned int depthProgram_ = 0;
  unsigned int instances_ = 0;
  ShadowMap shadowMaps_[2];
  // The copy the next shadowed frame draws into.
  int nextShadowMap_ = 0;
  std::vector<float> upload_;
  std::vector<std::size_t> batchStart_;
  // The batches in the order they draw.
  std::vector<std::size_t> order_;
};

}  // namespace engine::gl
