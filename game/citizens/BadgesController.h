#pragma once

#include "engine/core/Component.h"

// One-time badges of the citizens.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class BadgesController : public engine::Component {};
