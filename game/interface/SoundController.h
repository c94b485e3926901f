#pragma once

#include "engine/core/Component.h"

// Music and the audio mixer.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class SoundController : public engine::Component {};
