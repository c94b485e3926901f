#include "game/combat/EnemyController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(EnemyController, autowaveInterval_minutes);
