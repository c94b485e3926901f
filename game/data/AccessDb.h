#pragma once

#include "engine/core/Component.h"

// The facade over the game-data and save-slot databases.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class AccessDb : public engine::Component {};
