#pragma once

#include "engine/core/Component.h"

// The difficulty multipliers.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class DifficultyController : public engine::Component {};
