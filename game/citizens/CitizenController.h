#pragma once

#include "engine/core/Component.h"

// The citizens' manager: roster, offers, pools and behaviour budget.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class CitizenController : public engine::Component {};
