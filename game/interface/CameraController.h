#pragma once

#include "engine/core/Component.h"

// The camera rig; its `cam` does every screen and world conversion.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class CameraController : public engine::Component {};
