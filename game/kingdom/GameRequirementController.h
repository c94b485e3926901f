#pragma once

#include "engine/core/Component.h"

// Progress conditions and objectives.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class GameRequirementController : public engine::Component {};
