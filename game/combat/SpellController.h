#pragma once

#include "engine/core/Component.h"

// The spell book and casting.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class SpellController : public engine::Component {};
