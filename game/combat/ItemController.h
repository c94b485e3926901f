#pragma once

#include "engine/core/Component.h"

// The item catalogue and the owned items.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class ItemController : public engine::Component {};
