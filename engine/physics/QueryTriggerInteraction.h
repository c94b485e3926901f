#pragma once

namespace engine {

// Whether a query finds trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
