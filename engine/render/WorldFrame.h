#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

class Model;
class TerrainMesh;

// Every visible copy of one model with one palette: drawn with one instanced call.
struct InstanceBatch {
  const Model* model = nullptr;
  // The palette's name and its colour for each of the model's slots.
  std::string paletteName;
  std::vector<Color> palette;
  std::vector<glm::mat4> matrices;
  std::vector<Color> tints;
  // The palette's slots that glow: drawn at their full colour whatever the light (bit i: slot i).
  std::uint32_t emissive = 0;
  // Where the colours were copied from (the collector's, so that a batch copies them only on change).
  const std::vector<Color>* paletteFrom = nullptr;
  // Water surfaces move when the frame's waves are on, and cast no shadow.
  bool water = false;
  // The map's ground: it takes shadows but casts none.
  bool ground = false;
};

// One particle as drawn: its world position and size across, its velocity and height, its colour.
struct ParticleInstance {
  glm::vec4 centre;
  glm::vec4 velocityHeight;
  Color colour;
};

// The live particles of one particle system in view: drawn with one instanced call after the opaque
// batches, depth-tested without writing depth, unsorted. Alpha-blended particles take the sun and the
// ambient light; additive ones glow unlit.
struct ParticleBatch {
  std::string system;
  bool additive = false;
  // Streaks stretch along their velocity; billboards face the camera.
  bool streaks = false;
  // Per particle, in the layout the back end uploads as it is.
  std::vector<ParticleInstance> instances;
};

// A point light as drawn: where it stands, its reach, its colour times its intensity.
struct PointLightInstance {
  glm::vec3 position{0.0f};
  float range = 10.0f;
  Color colour = Color::white();
};

// What one camera sees this frame, gathered and culled by the frame driver; the back end only draws it.
struct WorldFrame {
  std::string camera;
  float depth = 0.0f;
  // Pixels of the screen the camera draws into.
  Rect viewport;
  bool clearColour = true;
  Color background = Color{0.53f, 0.68f, 0.82f, 1.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};

  // The sun: the direction its light travels, its colour times its intensity, and its shadow map
  // (resolution 0: no shadows).
  glm::vec3 sunDirection{0.3f, -1.0f, 0.4f};
  Color sunColour = Color::white();
  float sunIntensity = 1.0f;
  int shadowResolution = 0;
  // The light every surface gets whatever the sun does; the lit surfaces take half of it.
  Color ambient = Color{0.35f, 0.38f, 0.45f, 1.0f};
  // The sky behind the world: the background under the ambient light (dark at night).
  Color sky = Color{0.53f, 0.68f, 0.82f, 1.0f};

  // The point lights nearest the view's centre (at most maxPointLights): every corner takes each of them.
  static constexpr std::size_t maxPointLights = 4;
  std::vector<PointLightInstance> pointLights;

  std::vector<InstanceBatch> batches;
  std::vector<ParticleBatch> particles;
  // Moving water ("AdvancedWater") and the seconds of real time that move it.
  bool waves = false;
  float time = 0.0f;
};

}  // namespace engine
