#pragma once

#include "engine/core/Component.h"

// Touch input and the menu gate.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class InputController : public engine::Component {};
