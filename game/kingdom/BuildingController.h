#pragma once

#include "engine/core/Component.h"

// The registry of placed buildings.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class BuildingController : public engine::Component {};
