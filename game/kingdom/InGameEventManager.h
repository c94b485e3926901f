#pragma once

#include "engine/core/Component.h"

// The random kingdom events.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class InGameEventManager : public engine::Component {};
