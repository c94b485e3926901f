#pragma once

#include "engine/core/Component.h"

// Owner of the open save slot, of every table's rows and of the loading chain.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class DataManager : public engine::Component {};
