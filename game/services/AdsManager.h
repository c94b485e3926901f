#pragma once

#include "engine/core/Component.h"

// Rewarded video ads and what they pay.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class AdsManager : public engine::Component {};
