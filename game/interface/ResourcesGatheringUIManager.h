#pragma once

#include "engine/core/Component.h"

// The floating gathering buttons over the buildings.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class ResourcesGatheringUIManager : public engine::Component {};
