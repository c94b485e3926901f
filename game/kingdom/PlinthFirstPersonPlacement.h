#pragma once

#include "engine/core/Component.h"

// The placement preview that follows the placement ray.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class PlinthFirstPersonPlacement : public engine::Component {};
