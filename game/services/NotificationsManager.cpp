#include "game/services/NotificationsManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(NotificationsManager);
