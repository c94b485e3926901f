#pragma once

#include "engine/core/Component.h"

// Loads object templates shipped with the game by path.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class Loader : public engine::Component {};
