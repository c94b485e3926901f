#pragma once

#include "engine/core/Component.h"

// The connectivity check and the privacy-policy link.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class ConectionsManager : public engine::Component {};
