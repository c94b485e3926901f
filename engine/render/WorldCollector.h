#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/WorldFrame.h"

namespace engine {

class Camera;
class GameObject;
class MeshRenderer;
class Light;
class ParticleSystem;
class Model;
class Terrain;

// The CPU side of the world pass: finds the enabled cameras (in depth order), the sun, and every enabled
// mesh renderer on an active object; culls each renderer's box against each camera's view; groups the
// visible copies by model and palette. Renderers seen by no camera are told they are invisible. The
// loaded map's ground (in chunks) and water are drawn too, culled the same way. A copy too small on
// screen for its detail draws its model's far version, and a few pixels high that version's own.
class WorldCollector {
 public:
  // Below this height on screen, in pixels, a copy's box draws the far version of its model.
  static constexpr float farPixels = 24.0f;
  // Below this height a copy draws the far version's own far version, where there is one.
  static constexpr float tinyPixels = 10.0f;

  // One frame per enabled camera, in the order they draw. `seconds` moves the water.
  const std::vector<WorldFrame>& Collect(float seconds);
  WorldCollector();
  ~WorldCollector();

 private:
  // A renderer of the loaded scenes, with what its model and palette looked up to when last drawn.
  struct ListedRenderer {
    MeshRenderer* renderer;
    const Model* model;
    std::string paletteName;
    const std::vector<Color>* palette;
    std::uint32_t emissive;
  };
  // Lists the loaded scenes' renderers, particle systems, cameras, lights and water marks in walk order.
  void Relist();
  static void Fill(InstanceBatch& batch, const Model* model, const std::string& paletteName,
                   const std::vector<Color>* palette, std::uint32_t emissive);

  std::vector<WorldFrame> frames_;
  // What Relist found, and the scenes' structure it was found in (World::structureVersion).
  std::uint64_t listed_ = 0;
  std::vector<ListedRenderer> allRenderers_;
  std::vector<ParticleSystem*> allSystems_;
  std::vector<Camera*> allCameras_;
  std::vector<Light*> allLights_;
  std::vector<const GameObject*> waterMarks_;
  // This frame's: those enabled on active objects.
  std::vector<ListedRenderer*> renderers_;
  std::vector<const Model*> models_;
  std::vector<Camera*> cameras_;
  std::vector<ParticleSystem*> systems_;
  // The frame's point lights, and those by their distance to a view's centre.
  std::vector<Light*> points_;
  std::vector<std::pair<float, PointLightInstance>> nearest_;
  std::vector<glm::vec3> systemBounds_;
  std::vector<const Model*> systemModels_;
  std::vector<const std::vector<Color>*> systemPalettes_;
  const Terrain* terrain_ = nullptr;
  std::vector<std::unique_ptr<Model>> ground_;
  std::vector<std::unique_ptr<Model>> water_;
  std::vector<char> seen_;
  std::vector<glm::mat4> worlds_;
  std::unordered_map<const void*, std::unordered_map<const void*, std::size_t>> batchIndex_;
};

}  // namespace engine
