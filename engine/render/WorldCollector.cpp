#include "engine/render/WorldCollector.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCatalogue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainMesher.h"
#include "engine/world/GameMap.h"
#include "engine/world/Terrain.h"

namespace engine {

namespace {

glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.data()); }

// The six planes of a view (x, y, z, w: inside where dot >= 0).
std::array<glm::vec4, 6> Planes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                     t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

// The model's box, moved by `world`, against the view's planes.
bool InView(const std::array<glm::vec4, 6>& planes, const glm::mat4& world, const Model& model) {
  const glm::vec3 centre = (model.boundsMin + model.boundsMax) * 0.5f;
  const glm::vec3 half = (model.boundsMax - model.boundsMin) * 0.5f;
  const glm::vec3 c = glm::vec3(world * glm::vec4(centre, 1.0f));
  const glm::mat3 axes(world);
  const glm::vec3 e = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
  for (const glm::vec4& p : planes) {
    const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
    if (glm::dot(glm::vec3(p), c) + p.w < -reach) return false;
  }
  return true;
}

// A world-space box against the view's planes.
bool BoxInView(const std::array<glm::vec4, 6>& planes, const glm::vec3& min, const glm::vec3& max) {
  const glm::vec3 c = (min + max) * 0.5f;
  const glm::vec3 e = (max - min) * 0.5f;
  for (const glm::vec4& p : planes) {
    const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
    if (glm::dot(glm::vec3(p), c) + p.w < -reach) return false;
  }
  return true;
}

glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

// The live particles of a system as drawn. Kept out of Collect, whose many values would otherwise crowd
// this loop out of the processor's registers.
[[gnu::noinline]] void WriteInstances(const ParticleSystem& system, ParticleInstance* out) {
  system.VisitLive([&](const Vector3& at, const Vector3& velocity, const Vector3& size, const Color& colour) {
    *out++ = {glm::vec4(at.x, at.y, at.z, size.x), glm::vec4(velocity.x, velocity.y, velocity.z, size.y), colour};
  });
}

}  // namespace

void WorldCollector::Fill(InstanceBatch& batch, const Model* model, const std::string& paletteName,
                          const std::vector<Color>* palette, std::uint32_t emissive) {
  batch.model = model;
  batch.emissive = emissive;
  // A batch in the place it had last frame, of the same palette, keeps its copy of the colours.
  if (batch.paletteFrom == palette && palette && batch.paletteName == paletteName) return;
  batch.paletteFrom = palette;
  batch.paletteName = paletteName;
  if (palette)
    batch.palette = *palette;
  else
    batch.palette.clear();
}

WorldCollector::WorldCollector() = default;
WorldCollector::~WorldCollector() = default;

void WorldCollector::Relist() {
  listed_ = World::structureVersion();
  allRenderers_.clear();
  allSystems_.clear();
  allCameras_.clear();
  allLights_.clear();
  waterMarks_.clear();
  // Inactive objects too, so that switching one on or off needs no new walk: the frame skips them.
  GameObject::VisitLoadedObjects(true, [&](const GameObject* o) {
    if (o->tag() == "AdvancedWater") waterMarks_.push_back(o);
    for (int i = 1; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (auto* r = dynamic_cast<MeshRenderer*>(c))
        allRenderers_.push_back({r, nullptr, {}, nullptr, 0});
      else if (auto* system = dynamic_cast<ParticleSystem*>(c))
        allSystems_.push_back(system);
      else if (auto* camera = dynamic_cast<Camera*>(c))
        allCameras_.push_back(camera);
      else if (auto* light = dynamic_cast<Light*>(c))
        allLights_.push_back(light);
    }
    return true;
  });
}

const std::vector<WorldFrame>& WorldCollector::Collect(float seconds) {
  // The components of the loaded scenes in the order of a walk over them, listed again only when the
  // scenes' contents or order changed; each frame takes those enabled on active objects.
  if (listed_ != World::structureVersion()) Relist();
  const auto live = [](const Component* c) { return c->enabled() && c->gameObject()->activeInHierarchy(); };
  cameras_.clear();
  for (Camera* camera : allCameras_)
    if (live(camera)) cameras_.push_back(camera);
  std::vector<Camera*>& cameras = cameras_;
  Light* sun = nullptr;
  points_.clear();
  for (Light* light : allLights_) {
    if (!live(light)) continue;
    if (light->type == LightType::Point)
      points_.push_back(light);
    else if (!sun)
      sun = light;
  }
  renderers_.clear();
  for (ListedRenderer& r : allRenderers_)
    if (live(r.renderer)) renderers_.push_back(&r);
  systems_.clear();
  for (ParticleSystem* system : allSystems_)
    if (system->particleCount() > 0 && live(system)) systems_.push_back(system);
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The map's meshes are made once per map.
  const GameMap* map = GameMap::current();
  const Terrain* terrain = map && map->loaded() ? &map->terrain() : nullptr;
  if (terrain != terrain_) {
    terrain_ = terrain;
    ground_ = terrain ? TerrainMesher::Ground(*terrain) : std::vector<std::unique_ptr<Model>>{};
    water_ = terrain ? TerrainMesher::Water(*terrain) : std::vector<std::unique_ptr<Model>>{};
  }
  const bool waves = std::any_of(waterMarks_.begin(), waterMarks_.end(),
                                 [](const GameObject* o) { return o->activeInHierarchy(); });

  // Each renderer's model and world matrix once, whatever the number of cameras; its palette and glowing
  // slots looked up again only when its model or palette changed.
  worlds_.resize(renderers_.size());
  seen_.assign(renderers_.size(), 0);
  models_.resize(renderers_.size());
  const ModelCatalogue& catalogue = ModelCatalogue::Shipped();
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    ListedRenderer& listed = *renderers_[i];
    const Model* model = models_[i] = listed.renderer->ResolvedModel();
    if (!model) continue;
    worlds_[i] = ToGlm(listed.renderer->transform()->localToWorldMatrix());
    if (listed.model != model || listed.paletteName != listed.renderer->palette) {
      listed.model = model;
      listed.paletteName = listed.renderer->palette;
      listed.palette = catalogue.PaletteFor(*model, listed.paletteName);
      listed.emissive = catalogue.EmissiveFor(*model, listed.paletteName);
    }
  }

  // Each particle system's box once; mesh particles join the instance batches of their model.
  systemBounds_.resize(systems_.size() * 2);
  systemModels_.assign(systems_.size(), nullptr);
  systemPalettes_.assign(systems_.size(), nullptr);
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    Vector3 min, max;
    systems_[i]->WorldBounds(min, max);
    systemBounds_[2 * i] = ToGlm(min);
    systemBounds_[2 * i + 1] = ToGlm(max);
    if (systems_[i]->renderMode == ParticleRenderMode::Mesh && !systems_[i]->model.empty()) {
      systemModels_[i] = catalogue.FindModel(systems_[i]->model);
      if (systemModels_[i]) systemPalettes_[i] = catalogue.PaletteFor(*systemModels_[i], systems_[i]->palette);
    }
  }

  frames_.resize(cameras.size());
  for (std::size_t k = 0; k < cameras.size(); ++k) {
    Camera& camera = *cameras[k];
    WorldFrame& frame = frames_[k];
    frame.camera = camera.gameObject()->name();
    frame.depth = camera.depth;
    frame.viewport =
        Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    frame.clearColour = k == 0;
    frame.view = ToGlm(camera.worldToCameraMatrix());
    frame.projection = ToGlm(camera.projectionMatrix());
    const Vector3 eye = camera.transform()->position();
    frame.eye = glm::vec3(eye.x, eye.y, eye.z);
    if (sun) {
      const Vector3 f = sun->transform()->forward();
      frame.sunDirection = glm::vec3(f.x, f.y, f.z);
      frame.sunColour = sun->color;
      // A sun below the horizon (shining upward) lights nothing directly and casts no shadow.
      const bool up = f.y > 0.0f;
      frame.sunIntensity = up ? 0.0f : sun->intensity;
      frame.shadowResolution = up || sun->shadows == LightShadows::None ? 0 : sun->shadowResolution;
    } else {
      frame.sunIntensity = 0.0f;
      frame.shadowResolution = 0;
    }
    frame.ambient = RenderSettings::ambientLight();
    // The point lights nearest the view's centre: where the camera's line of sight meets the ground.
    frame.pointLights.clear();
    if (!points_.empty()) {
      const Vector3 look = camera.transform()->forward();
      glm::vec3 centre = frame.eye;
      if (look.y < -1e-3f) centre += glm::vec3(look.x, look.y, look.z) * (-frame.eye.y / look.y);
      nearest_.clear();
      for (Light* light : points_) {
        const Vector3 at = light->transform()->position();
        const glm::vec3 p(at.x, at.y, at.z);
        const glm::vec3 d = p - centre;
        nearest_.push_back({glm::dot(d, d), {p, light->range, light->color * Color(light->intensity, light->intensity, light->intensity, 1.0f)}});
      }
      const std::size_t kept = std::min(nearest_.size(), WorldFrame::maxPointLights);
      std::partial_sort(nearest_.begin(), nearest_.begin() + static_cast<std::ptrdiff_t>(kept), nearest_.end(),
                        [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 0; i < kept; ++i) frame.pointLights.push_back(nearest_[i].second);
    }
    frame.sky = frame.background * frame.ambient;
    frame.sky.a = 1.0f;
    frame.waves = waves;
    frame.time = seconds;

    for (InstanceBatch& batch : frame.batches) {
      batch.matrices.clear();
      batch.tints.clear();
    }
    std::size_t used = 0;
    batchIndex_.clear();
    const auto planes = Planes(frame.projection * frame.view);
    // The map's ground and water, each chunk or body its own model in world space.
    if (terrain_) {
      static const glm::mat4 identity(1.0f);
      for (const auto* models : {&ground_, &water_})
        for (const auto& model : *models) {
          if (!InView(planes, identity, *model)) continue;
          if (used == frame.batches.size()) frame.batches.emplace_back();
          InstanceBatch& batch = frame.batches[used++];
          const bool water = models == &water_;
          Fill(batch, model.get(), water ? "water" : "ground",
               water ? &TerrainMesher::WaterPalette() : &TerrainMesher::GroundPalette(), 0);
          batch.water = water;
          batch.ground = !water;
          batch.matrices.assign(1, identity);
          batch.tints.assign(1, Color::white());
        }
    }
    // A copy whose box spans fewer than farPixels of the screen's height draws its far version.
    // (An orthographic view shows a copy at one size whatever its distance.)
    const float pixelsPerUnit = frame.projection[1][1] * 0.5f * frame.viewport.height;
    const bool perspective = frame.projection[2][3] != 0.0f;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
      const Model* model = models_[i];
      if (!model || !InView(planes, worlds_[i], *model)) continue;
      seen_[i] = 1;
      if (model->far) {
        const glm::vec3 centre =
            glm::vec3(worlds_[i] * glm::vec4((model->boundsMin + model->boundsMax) * 0.5f, 1.0f));
        const float span = glm::length(glm::mat3(worlds_[i]) * (model->boundsMax - model->boundsMin));
        const float distance = perspective ? glm::length(centre - frame.eye) : 1.0f;
        if (span * pixelsPerUnit < farPixels * distance) model = model->far.get();
        if (model->far && span * pixelsPerUnit < tinyPixels * distance) model = model->far.get();
      }
      const ListedRenderer& listed = *renderers_[i];
      auto& byPalette = batchIndex_[model];
      auto [at, fresh] = byPalette.try_emplace(listed.palette, used);
      if (fresh) {
        if (used == frame.batches.size()) frame.batches.emplace_back();
        InstanceBatch& batch = frame.batches[used++];
        // A far or tiny version shares its model's slots, so the palette and glow hold for it too.
        const std::uint32_t emissive =
            model == listed.model ? listed.emissive : catalogue.EmissiveFor(*model, listed.paletteName);
        Fill(batch, model, listed.paletteName, listed.palette, emissive);
        batch.water = model->name.rfind("water", 0) == 0;
        batch.ground = false;
      }
      InstanceBatch& batch = frame.batches[at->second];
      batch.matrices.push_back(worlds_[i]);
      batch.tints.push_back(listed.renderer->color);
    }
    // The particles in view.
    std::size_t particleBatches = 0;
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      if (!BoxInView(planes, systemBounds_[2 * i], systemBounds_[2 * i + 1])) continue;
      const ParticleSystem& system = *systems_[i];
      const auto count = static_cast<std::size_t>(system.particleCount());
      if (const Model* model = systemModels_[i]) {
        auto& byPalette = batchIndex_[model];
        auto [at, fresh] = byPalette.try_emplace(systemPalettes_[i], used);
        if (fresh) {
          if (used == frame.batches.size()) frame.batches.emplace_back();
          InstanceBatch& batch = frame.batches[used++];
          Fill(batch, model, system.palette, systemPalettes_[i], catalogue.EmissiveFor(*model, system.palette));
          batch.water = batch.ground = false;
        }
        InstanceBatch& batch = frame.batches[at->second];
        system.VisitLive([&](const Vector3& at, const Vector3&, const Vector3& size, const Color& colour) {
          glm::mat4 world(1.0f);
          world[0][0] = size.x;
          world[1][1] = size.y;
          world[2][2] = size.z;
          world[3] = glm::vec4(at.x, at.y, at.z, 1.0f);
          batch.matrices.push_back(world);
          batch.tints.push_back(colour);
        });
        continue;
      }
      if (particleBatches == frame.particles.size()) frame.particles.emplace_back();
      ParticleBatch& batch = frame.particles[particleBatches++];
      batch.system = system.gameObject()->name();
      batch.additive = system.blend == ParticleBlend::Additive;
      batch.streaks = system.renderMode == ParticleRenderMode::Streak;
      batch.instances.resize(count);
      WriteInstances(system, batch.instances.data());
    }
    frame.particles.resize(particleBatches);
    frame.batches.resize(used);
  }
  for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderer->SetVisible(seen_[i] != 0);
  return frames_;
}

}  // namespace engine
