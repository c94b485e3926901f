#pragma once

#include "engine/core/Component.h"

// Placement of new buildings on the map.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class PlinthManager : public engine::Component {};
