#pragma once

#include "engine/core/Component.h"

// The enemy invasions.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class EnemyController : public engine::Component {};
