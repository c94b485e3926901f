#pragma once

#include "engine/core/Component.h"

// The player's options of the current save slot.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class GameOptions : public engine::Component {};
