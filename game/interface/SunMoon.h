#pragma once

#include "engine/core/Component.h"

// The day and night cycle.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class SunMoon : public engine::Component {};
