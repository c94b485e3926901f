#pragma once

#include "engine/core/Component.h"

// Named, pooled particle effects.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class ParticleManager : public engine::Component {};
