#pragma once

#include "engine/core/Component.h"

// The mount stable.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class MountController : public engine::Component {};
