#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
class PoolingSystem;

// Named particle effects handed out from a pool of their own: an effect's name is its template's.
class ParticleManager : public engine::Component {
 public:
  engine::Ref<PoolingSystem> Particles;

  // An active copy of the named effect (the first free one, or a new one when all are in use and the
  // pool may grow), for the caller to place and turn; it goes back to the pool when switched off. Nothing
  // when the pool has no free copy and may not grow, or has no such entry (it then loads the template,
  // at the world origin): a caller given nothing places nothing.
  engine::GameObject* GetParticles(std::string_view name);
};
