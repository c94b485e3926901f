#pragma once

#include "engine/core/Component.h"

// Weather and ambience of the map.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class EnviromentController : public engine::Component {};
