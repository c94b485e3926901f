#pragma once

#include "engine/core/Component.h"

// The kingdom's stock, economy and saving.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class KingdomController : public engine::Component {};
