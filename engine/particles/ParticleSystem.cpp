/*
 * Simulates one effect's particles in a flat array whose first count_ slots are the live ones.
 * Play and Emit size the array; Simulate ages and moves what lives, then turns elapsed time into
 * births through Spawn, which fills the next slots and widens the bounds through Include.
 * WorldBounds reads those bounds back. The random values of a particle come from Draw, whose state
 * Awake sets, so Awake has to run before anything spawns.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleWorld.h"

namespace engine {

THORNVALE_COMPONENT(ParticleSystem, maxParticles, duration, looping, playOnAwake, startLifetime, startSpeed,
                    startSize, startColor, gravityModifier, simulationSpace, rateOverTime, bursts, shape, radius,
                    angle, boxSize, shapePosition, velocityOverLifetime, endColor, endSize, renderMode, blend, model, palette,
                    seed);

namespace {
constexpr float kGravity = -9.81f;
}  // namespace

void ParticleSystem::Awake() {
  // The state must not be 0: Draw's shifts and xors would then give 0 for ever.
  state_ = seed != 0 ? seed : static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff));
}

void ParticleSystem::OnEnable() {
  if (ParticleWorld* world = ParticleWorld::CurrentOrNull()) {
    world->Register(this);
    registered_ = true;
  }
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // A copy switched off (back to its pool) starts afresh when it is switched on again.
  Clear();
  playing_ = paused_ = emitting_ = false;
  if (registered_)
    if (ParticleWorld* world = ParticleWorld::CurrentOrNull()) world->Unregister(this);
  registered_ = false;
}

// The world holds a plain pointer to this system, so it has to be gone from the list before the
// object is. After OnDisable registered_ is already false and nothing is done twice.
void ParticleSystem::OnDestroy() {
  if (registered_)
    if (ParticleWorld* world = ParticleWorld::CurrentOrNull()) world->Unregister(this);
  registered_ = false;
}

// A xorshift step; the top 24 bits over 2^24 fit a float exactly, so the result stays below 1 (at
// most 16777215 / 16777216).
float ParticleSystem::Draw() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

// Only grows the array; a lowered maxParticles is enforced in Spawn. Growing may move the
// particles, so no pointer into the array may be kept across it.
void ParticleSystem::Reserve() {
  const std::size_t wanted = static_cast<std::size_t>(std::max(maxParticles, 0));
  if (particles_.size() >= wanted) return;
  particles_.resize(wanted);
  if (ParticleWorld* world = ParticleWorld::CurrentOrNull()) world->CountArray();
}

void ParticleSystem::Play() {
  Reserve();
  // A call while already emitting only lifts a pause. After Stop the turn starts again from 0, and
  // particles still alive stay.
  if (!playing_ || !emitting_) {
    time_ = 0.0f;
    owed_ = 0.0f;
    nextBurst_ = 0;
  }
  playing_ = true;
  paused_ = false;
  emitting_ = true;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

// playing_ stays true here; Simulate clears it once the last particle has died.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
  count_ = 0;
  largest_ = 0.0f;
}

// Expects count_ to include `p` already: a count of 1 means it is the first, so the box left from
// an empty system is replaced, not widened.
void ParticleSystem::Include(const Particle& p) {
  if (count_ == 1) {
    boundsMin_ = boundsMax_ = p.position;
    largest_ = 0.0f;
  }
  boundsMin_ = {std::min(boundsMin_.x, p.position.x), std::min(boundsMin_.y, p.position.y),
                std::min(boundsMin_.z, p.position.z)};
  boundsMax_ = {std::max(boundsMax_.x, p.position.x), std::max(boundsMax_.y, p.position.y),
                std::max(boundsMax_.z, p.position.z)};
  largest_ = std::max({largest_, p.size.x, p.size.y, p.size.z});
}

void ParticleSystem::Emit(int count) {
  Reserve();
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  // What does not fit is dropped, not owed: with a maximum of 100 and 98 alive, a request for 5
  // makes 2. Room goes negative when maxParticles falls below the live count, and then nothing is
  // born.
  const int room = std::min(maxParticles, static_cast<int>(particles_.size())) - count_;
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = simulationSpace == ParticleSpace::World;
  const Transform* at = transform();
  const Vector3 origin = world ? at->position() : Vector3{};
  const Quaternion turn = world ? at->rotation() : Quaternion::identity();
  const float spread = angle * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count; ++i) {
    Particle& p = particles_[static_cast<std::size_t>(count_++)];
    Vector3 from;
    Vector3 direction{0.0f, 1.0f, 0.0f};
    switch (shape) {
      case ParticleShape::Point:
        break;
      case ParticleShape::Sphere: {
        // An even height in [-1, 1) with an even turn spreads directions evenly over the sphere; a
        // height of 0.6 leaves a ring of radius 0.8.
        const float z = 2.0f * Draw() - 1.0f;
        const float a = 2.0f * std::numbers::pi_v<float> * Draw();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), z, r * std::sin(a)};
        from = direction * (radius * Draw());
        break;
      }
      case ParticleShape::Cone: {
        const float a = 2.0f * std::numbers::pi_v<float> * Draw();
        // The root keeps the disc evenly filled: a draw of 0.25 gives 0.5, so a quarter of the
        // births fall in the inner half radius, a quarter of the area. The tilt grows with it,
        // from straight up at the centre to `angle` at the rim.
        const float d = std::sqrt(Draw());
        from = {radius * d * std::cos(a), 0.0f, radius * d * std::sin(a)};
        const float tilt = spread * d;
        direction = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
        break;
      }
      case ParticleShape::Box:
        from = {boxSize.x * (Draw() - 0.5f), boxSize.y * (Draw() - 0.5f), boxSize.z * (Draw() - 0.5f)};
        break;
    }
    const float speed = startSpeed.At(Draw());
    p.position = origin + turn * (from + shapePosition);
    p.velocity = turn * direction * speed;
    const Vector3 extra = velocityOverLifetime.At(Draw(), Draw(), Draw());
    p.velocity = p.velocity + extra;
    p.size = startSize.At(Draw(), Draw(), Draw());
    p.age = 0.0f;
    // The floor keeps perSecond finite for a lifetime of 0.
    p.lifetime = std::max(startLifetime.At(Draw()), 1e-3f);
    p.perSecond = 1.0f / p.lifetime;
    Include(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_ || (!playing_ && count_ == 0)) return;
  // Age, move, end; the box of the ones left.
  const float fall = kGravity * gravityModifier * seconds;
  Vector3 low{1e30f, 1e30f, 1e30f};
  Vector3 high{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap and `i` stays, so the moved one is stepped too. Array
      // order is therefore not birth order.
      p = particles_[static_cast<std::size_t>(--count_)];
      continue;
    }
    p.velocity.y += fall;
    p.position = p.position + p.velocity * seconds;
    low = {std::min(low.x, p.position.x), std::min(low.y, p.position.y), std::min(low.z, p.position.z)};
    high = {std::max(high.x, p.position.x), std::max(high.y, p.position.y), std::max(high.z, p.position.z)};
    ++i;
  }
  boundsMin_ = low;
  boundsMax_ = high;
  if (!playing_ || !emitting_) {
    if (count_ == 0) playing_ = false;
    return;
  }
  // Births: the rate, then the bursts whose time came, turn after turn while the system loops.
  float left = seconds;
  while (left > 0.0f) {
    const float step = std::min(left, std::max(duration - time_, 0.0f));
    // The fraction is carried over: at 10 a second and steps of 0.016 s each adds 0.16, so the
    // seventh makes one particle and keeps 0.12.
    owed_ += rateOverTime.At(Draw()) * step;
    const int born = static_cast<int>(owed_);
    owed_ -= static_cast<float>(born);
    Spawn(born);
    // The clock moves before the bursts are checked, so one falling inside this step fires now.
    // The check stops at the first burst still to come, so the list has to be in time order.
    time_ += step;
    left -= step;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) Spawn(bursts[nextBurst_++].count);
    if (time_ < duration) break;
    // A duration of 0 must end here even when looping, since its step is 0 and `left` would never
    // shrink.
    if (!looping || duration <= 0.0f) {
      emitting_ = false;
      break;
    }
    time_ = 0.0f;
    nextBurst_ = 0;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0.0f) Spawn(bursts[nextBurst_++].count);
  }
}

Vector3 ParticleSystem::LocalToWorld(const Vector3& point) const { return transform()->TransformPoint(point); }

void ParticleSystem::WorldBounds(Vector3& min, Vector3& max) const {
  min = max = transform()->position();
  if (count_ == 0) return;
  // Sizes run from the start value to endSize times it, so the larger of the two covers a whole
  // life.
  const float reach = largest_ * std::max(1.0f, endSize);
  const Vector3 margin{reach, reach, reach};
  if (simulationSpace == ParticleSpace::World) {
    min = boundsMin_ - margin;
    max = boundsMax_ + margin;
    return;
  }
  // A local box: the world box around its eight corners.
  min = max = LocalToWorld(boundsMin_);
  // Each bit of `corner` picks an axis's high side: 5 (binary 101) is high x, low y, high z.
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? boundsMax_.x : boundsMin_.x, corner & 2 ? boundsMax_.y : boundsMin_.y,
                        corner & 4 ? boundsMax_.z : boundsMin_.z};
    const Vector3 w = LocalToWorld(local);
    min = {std::min(min.x, w.x), std::min(min.y, w.y), std::min(min.z, w.z)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y), std::max(max.z, w.z)};
  }
  const float scale = std::max({transform()->lossyScale().x, transform()->lossyScale().y, transform()->lossyScale().z});
  min = min - margin * scale;
  max = max + margin * scale;
}

}  // namespace engine
