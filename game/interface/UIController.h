#pragma once

#include "engine/core/Component.h"

// The HUD and menu hub.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class UIController : public engine::Component {};
