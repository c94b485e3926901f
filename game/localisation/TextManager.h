#pragma once

#include "engine/core/Component.h"

// The current language and every text lookup.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class TextManager : public engine::Component {};
