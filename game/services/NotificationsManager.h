#pragma once

#include "engine/core/Component.h"

// The two daily reminder notifications.
// For now only its place in the game scene; its behaviour comes with its subsystem.
class NotificationsManager : public engine::Component {};
