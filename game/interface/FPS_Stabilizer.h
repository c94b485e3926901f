#pragma once

#include "engine/core/Component.h"

// The frame-rate guard on the hub's object. It stays switched off while a saved game loads; the loading's
// last step switches it on.
// For now only its switch; what it does to the frame rate comes with its subsystem.
class FPS_Stabilizer : public engine::Component {};
