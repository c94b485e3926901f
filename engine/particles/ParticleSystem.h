#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleRange.h"

namespace engine {

BOOST_DEFINE_ENUM_CLASS(ParticleShape, Point, Sphere, Cone, Box)
BOOST_DEFINE_ENUM_CLASS(ParticleRenderMode, Billboard, Streak, Mesh)
BOOST_DEFINE_ENUM_CLASS(ParticleSpace, Local, World)
BOOST_DEFINE_ENUM_CLASS(ParticleBlend, Alpha, Additive)

// A particle effect: particles born at a rate and in bursts from a shape, moving, ageing and fading
// with their lifetime, drawn as billboards, streaks or a model. Stepped once a frame after LateUpdate
// in game time (headless too). Its particles live in one array, made when it starts and made again
// only when `maxParticles` grows. Values drawn between two constants come from the system's own seeded
// draw, so a run repeats.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;  // in the system's space (local: relative to its object)
    Vector3 velocity;
    Vector3 size;
    float age = 0.0f;
    float lifetime = 1.0f;
    float perSecond = 1.0f;  // 1 / lifetime: the share of its life a second takes
  };

  // The main settings.
  int maxParticles = 1000;
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  ParticleRange startLifetime{1.0f, 1.0f};
  ParticleRange startSpeed{1.0f, 1.0f};
  ParticleRange3 startSize{{0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}};
  Color startColor = Color::white();
  float gravityModifier = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::World;
  // Emission: particles a second, and bursts.
  ParticleRange rateOverTime{10.0f, 10.0f};
  std::vector<ParticleBurst> bursts;
  // Where particles are born and the way they leave: from a point, a sphere, a cone (around the object's
  // up, `angle` degrees wide, from a disc of `radius`) or a box.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.5f;
  float angle = 25.0f;
  Vector3 boxSize{1.0f, 1.0f, 1.0f};
  // Where the shape stands from the object's origin, in the object's axes (rain born above its object).
  Vector3 shapePosition;
  // Added to each particle's velocity over its life (drawn once per particle).
  ParticleRange3 velocityOverLifetime;
  // Colour and size over the lifetime: from the start values to these multiples, linearly.
  Color endColor = Color::white();
  float endSize = 1.0f;
  // The way to draw.
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  ParticleBlend blend = ParticleBlend::Alpha;
  std::string model;
  std::string palette;
  // 0: drawn from the engine's random source when the system wakes.
  std::uint32_t seed = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void Pause();
  // Emission stops; the live particles run out their lives.
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  int particleCount() const { return count_; }

  // One step of `seconds`: ages, moves, ends and makes particles.
  void Simulate(float seconds);
  // The live particles (the first particleCount() of the array).
  const std::vector<Particle>& particles() const { return particles_; }
  // The particle's colour and size now: from the start values to the end multiples over its life.
  Color ColorOf(const Particle& p) const { return Mix(startColor, endColor, LifeFraction(p)); }
  Vector3 SizeOf(const Particle& p) const { return p.size * (1.0f + (endSize - 1.0f) * LifeFraction(p)); }
  // Calls `visit(worldPosition, velocity, size, colour)` for each live particle, the settings read once
  // (the drawing's gathering of thousands a frame).
  template <class Visit>
  void VisitLive(Visit&& visit) const {
    const Color from = startColor;
    const Color to = endColor;
    const float grow = endSize - 1.0f;
    const bool world = simulationSpace == ParticleSpace::World;
    const Particle* p = particles_.data();
    for (int i = 0; i < count_; ++i, ++p) {
      const float t = LifeFraction(*p);
      visit(world ? p->position : LocalToWorld(p->position), p->velocity, p->size * (1.0f + grow * t),
            Mix(from, to, t));
    }
  }
  // The box the live particles stand in, in world space (with their sizes), as the last step, emission
  // or clearing left it.
  void WorldBounds(Vector3& min, Vector3& max) const;
  // World position of a particle.
  Vector3 WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : LocalToWorld(p.position);
  }

 private:
  static float LifeFraction(const Particle& p) { return std::min(p.age * p.perSecond, 1.0f); }
  // The start colour times the end multiple, `t` of the way through a life.
  static Color Mix(const Color& from, const Color& to, float t) {
    return {from.r * (1.0f + (to.r - 1.0f) * t), from.g * (1.0f + (to.g - 1.0f) * t),
            from.b * (1.0f + (to.b - 1.0f) * t), from.a * (1.0f + (to.a - 1.0f) * t)};
  }
  Vector3 LocalToWorld(const Vector3& point) const;
  float Draw();
  void Reserve();
  void Spawn(int count);
  void Include(const Particle& p);

  std::vector<Particle> particles_;
  int count_ = 0;
  // The live particles' box in the system's space, and the largest start size across of those born since
  // the system was last empty.
  Vector3 boundsMin_;
  Vector3 boundsMax_;
  float largest_ = 0.0f;
  float time_ = 0.0f;
  float owed_ = 0.0f;
  std::size_t nextBurst_ = 0;
  std::uint32_t state_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool registered_ = false;
};

}  // namespace engine
